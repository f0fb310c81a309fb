#pragma once
// The storm's shape as the documents name it in Spanish: the report, the
// printed sheet and the block table's window, in the words of the table of
// shapes (formas.h).

#include <optional>
#include <string>
#include <string_view>

#include "configuracion_regional.h"
#include "parametros.h"

namespace pluvenco {

// "General", "Centrada", "General Media", "Alternados, pico 0,375",
// "Chicago, pico 0,5" or "SCS tipo II": the peak in the general number format with the
// regional decimal separator.
std::string TextoForma(const Forma& forma, const ConfiguracionRegional& regional);

// The shape in a sentence, as the report states it: "Bloques alternados con
// el pico en 0,375", "Tormenta de Chicago, pico en 0,5", "Tormenta SCS de
// 24 horas, tipo II"; the three orders of
// the window by their names.
std::string DescripcionForma(const Forma& forma, const ConfiguracionRegional& regional);

// The shapes the window's three order buttons do not make (Chicago, the SCS
// storms and alternating blocks around a chosen peak): the report states these.
bool FormaPropia(const Forma& forma);

}  // namespace pluvenco
