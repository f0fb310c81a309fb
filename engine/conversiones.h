#pragma once
// The engine's two text conversions, and the regional reading of numbers
// that the general number format writes.

#include <optional>
#include <string>
#include <string_view>

#include "configuracion_regional.h"

namespace pluvenco {

// The leading-number parse: any text to a double, never failing.
// Blanks, tabs and line feeds are ignored wherever they stand; an optional
// sign, digits with at most one decimal point, an optional exponent; the rest
// of the text is ignored; &H / &O read hexadecimal / octal integers; a text
// without a leading number reads as 0. The decimal point is the full stop and,
// where the regional decimal separator is another character, that separator
// too, so the program reads back what it writes. A magnitude beyond the range
// of a double reads as the largest finite double of its sign.
double LeerNumeroInicial(std::string_view texto, const ConfiguracionRegional& regional);

// The same parse, with what it left unread: the text after the number with
// the ignored blanks taken out ("10 min" leaves "min", "9,5" under a full
// stop leaves ",5"; a text with no leading number leaves all of itself).
struct LecturaInicial {
    double valor = 0;
    std::string resto;
};
LecturaInicial LeerNumeroInicialConResto(std::string_view texto, const ConfiguracionRegional& regional);

// The general number format: 15 significant digits, no trailing zeros, the
// regional decimal separator, no grouping; exponent form ("1.5E+20",
// "1E-05") below 1E-04 and from 1E+15 on.
std::string FormatoGeneral(double valor, const ConfiguracionRegional& regional);

// Reads a whole text as a number under the regional settings (decimal and
// grouping separators, optional exponent, blanks around it), as a text that
// the general number format wrote. Nothing when the text is not a number.
std::optional<double> LeerNumeroRegional(std::string_view texto,
                                         const ConfiguracionRegional& regional);

// The duration as a 16-bit field holds it: the nearest integer, halves to even.
double RedondearAlPar(double valor);

}  // namespace pluvenco
