/*
 * Folds letter case for comparing names. ASCII letters are folded by arithmetic, other characters
 * by a binary search in the sorted fold table, and strings by decoding UTF-8 one character at a
 * time.
 */
#include "mayusculas.h"

#include <algorithm>

#include "codificacion.h"

namespace pluvenco {

char32_t PlegarCaracter(char32_t caracter) {
    if (caracter < 0x80) {
        return caracter >= 'A' && caracter <= 'Z' ? caracter - 'A' + 'a' : caracter;
    }
    const ParPliegue* fin = kTablaPliegue + kTamanoTablaPliegue;
    // lower_bound relies on kTablaPliegue being sorted by caracter; a character missing from the
    // table folds to itself.
    const ParPliegue* it = std::lower_bound(kTablaPliegue, fin, caracter,
                                            [](const ParPliegue& p, char32_t c) { return p.caracter < c; });
    return it != fin && it->caracter == caracter ? it->pliegue : caracter;
}

std::string PlegarMayusculas(std::string_view utf8) {
    std::string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t antes = i;
        const char32_t c = LeerCaracterUtf8(utf8, i);
        if (c == kNoUtf8) {
            // The byte where decoding failed is copied as it is, so text that is not UTF-8 still
            // compares byte for byte.
            r += utf8[antes];
        } else {
            AnadirUtf8(r, PlegarCaracter(c));
        }
    }
    return r;
}

bool MismoNombreSinMayusculas(std::string_view a, std::string_view b) {
    return PlegarMayusculas(a) == PlegarMayusculas(b);
}

}  // namespace pluvenco
