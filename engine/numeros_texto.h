#pragma once

#include <charconv>

// The text of a double and a double from text, without the locale and without
// the floating-point std::to_chars/std::from_chars, which the browser build's
// C++ library lacks. Every number the core writes or reads goes through here,
// so the native and the browser builds give the same bytes. Each function
// gives exactly what the matching std::to_chars/std::from_chars overload gives
// natively (digits, layout, "inf"/"nan", errors).
namespace pluvenco {

// The largest precision TextoCientifico takes.
inline constexpr int kMaximoDecimales = 100;

// The shortest text that reads back as the same double, fixed or scientific,
// whichever is shorter (fixed on a tie): std::to_chars(first, last, valor).
// With room to spare it works in [inicio, fin): bytes past the text may change.
std::to_chars_result TextoMasCorto(char* inicio, char* fin, double valor);

// The shortest digits in scientific form: "1.5e+00",
// std::to_chars(first, last, valor, std::chars_format::scientific).
std::to_chars_result TextoCientificoMasCorto(char* inicio, char* fin, double valor);

// Scientific form with `decimales` digits after the point, correctly rounded
// from the exact binary value (ties to even):
// std::to_chars(first, last, valor, std::chars_format::scientific, decimales).
// A precision outside 0..kMaximoDecimales gives errc::value_too_large.
std::to_chars_result TextoCientifico(char* inicio, char* fin, double valor, int decimales);

// A double from its decimal text as std::from_chars(first, last, valor) reads
// it: no leading blanks or '+', "inf"/"nan" accepted; a finite text beyond
// the range of a double, or a non-zero one below it, gives
// errc::result_out_of_range and leaves `valor` as it was.
std::from_chars_result LeerDouble(const char* inicio, const char* fin, double& valor);

}  // namespace pluvenco
