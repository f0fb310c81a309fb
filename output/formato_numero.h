#pragma once
// The number patterns of the result files ("0", "0.00", "0.000") and the
// elapsed clock time of the SWMM file.

#include <string>
#include <string_view>

namespace pluvenco {

// The value with exactly `decimales` decimals: first taken to 15 significant
// digits, then that decimal form rounded half away from zero (1.125 -> 1.13,
// 2.675 -> 2.68, 28.5 -> 29 with no decimals). No digit grouping; a leading
// "-" only when the written number is not zero; `separador` between the
// integer and the fraction digits. A value that is not finite is written
// "inf", "-inf" or "nan".
std::string FormatoDecimales(double valor, int decimales, std::string_view separador);

// Elapsed time as "hh:mm": the minutes are taken to the nearest whole second,
// then hours (two digits at least, counting on past 23) and whole minutes are
// written; the seconds are cut, never rounded into the minutes.
// 42.857 min -> "00:42", 1440 -> "24:00", 4950 -> "82:30". A negative time
// gets a leading "-".
std::string HoraTranscurrida(double minutos);

}  // namespace pluvenco
