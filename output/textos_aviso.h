#pragma once
// The texts of the core's warnings, as the command-line tool prints them
// after "aviso: " and Python lists them.

#include <optional>
#include <string>

#include "aceptada.h"
#include "calculo.h"
#include "configuracion_regional.h"

namespace pluvenco {

std::string TextoAviso(const Aviso& aviso, const TormentaAceptada& tormenta,
                       const ConfiguracionRegional& regional);

// When the series file's two decimals change the storm's total by more than
// half a percent: both totals, and the way to keep it (--swmm-inp).
std::optional<std::string> AvisoRedondeoSWMM(const TormentaAceptada& tormenta,
                                             const ConfiguracionRegional& regional);

}  // namespace pluvenco
