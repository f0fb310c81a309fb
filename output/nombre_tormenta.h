#pragma once
// The storm in one line, as the titles of the table of blocks and of the
// printed sheet name it: relation, order or shape, duration and step.
// "5.2-IC, General, 60 min cada 10 min"; "Ecuación típica, Chicago, pico
// 0,375, 1440 min cada 6 min".

#include <string>

#include "aceptada.h"
#include "comparacion.h"
#include "configuracion_regional.h"

namespace pluvenco {

std::string NombreTormenta(const TormentaAceptada& aceptada, const ConfiguracionRegional& regional);

// The relation alone: "5.2-IC" or "Ecuación típica".
std::string NombreRelacion(const TormentaCalculada& tormenta);
// The rest of the name: "General, 60 min cada 10 min".
std::string DescripcionTormenta(const TormentaCalculada& tormenta, const ConfiguracionRegional& regional);

// The storm as the comparison keeps it: its name in two parts, its blocks in
// time order, its deepest block and its total.
TormentaComparada ComparadaDe(const TormentaCalculada& tormenta, const ConfiguracionRegional& regional);

}  // namespace pluvenco
