#pragma once
// The summary of a batch: one CSV row per storm written, for a project's
// annex. The row holds the storm's name, every input it was made from (as
// the JSON's "inputs"), its total, its peak intensity, when the peak comes
// and how many blocks it has.

#include <string>

#include "aceptada.h"
#include "configuracion_regional.h"

namespace pluvenco {

// The header line: name, curve, order, duration, step, p24, fr, a, b, c, d,
// peak, area, factor, total_mm, peak_intensity_mm_h, time_to_peak_min,
// block_count. With a decimal comma the fields are separated by ';', as
// the blocks' CSV.
std::string CabeceraResumen(const ConfiguracionRegional& regional);

// One storm's line. An input the curve does not use (p24 and fr of an idf
// storm, a..d of a dgc one) and a peak, area or factor not given are empty.
// The time to peak is the start of the deepest block (the first of equals),
// in minutes; the peak intensity is that block's depth over the step. A
// name holding the separator, a quote or a line end is quoted.
std::string FilaResumen(const std::string& nombre, const TormentaAceptada& tormenta,
                        const ConfiguracionRegional& regional);

}  // namespace pluvenco
