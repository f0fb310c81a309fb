#pragma once
// The storm in one line, as the titles of the table of blocks and of the
// printed sheet name it: relation, order or shape, duration and step.
// "5.2-IC, General, 60 min cada 10 min"; "Ecuación típica, Chicago, pico
// 0,375, 1440 min cada 6 min".

#include <string>

#include "aceptada.h"
#include "configuracion_regional.h"

namespace pluvenco {

std::string NombreTormenta(const TormentaAceptada& aceptada, const ConfiguracionRegional& regional);

}  // namespace pluvenco
