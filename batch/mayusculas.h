#pragma once
// Names compared without letter case, in every alphabet: each character is
// replaced by its simple Unicode case fold ('Ñ' and 'ñ', 'Σ', 'σ' and 'ς',
// 'Ж' and 'ж' fold alike), one character for one.

#include <cstddef>
#include <string>
#include <string_view>

namespace pluvenco {

struct ParPliegue {
    char32_t caracter;
    char32_t pliegue;
};
// The generated table (tabla_mayusculas.cpp), sorted by `caracter`.
extern const ParPliegue kTablaPliegue[];
extern const std::size_t kTamanoTablaPliegue;

char32_t PlegarCaracter(char32_t caracter);

// The text with every character folded. Bytes that are not UTF-8 stay as they are.
std::string PlegarMayusculas(std::string_view utf8);

// Whether two names are the same but for letter case.
bool MismoNombreSinMayusculas(std::string_view a, std::string_view b);

}  // namespace pluvenco
