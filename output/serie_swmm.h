#pragma once
// The SWMM rainfall time series (Windows-1252, CR LF). SWMM reads its numbers
// as plain C numbers, so this file always uses a full stop and ':' whatever
// the regional settings, and elapsed hours past 23 so times never go back.

#include <string>

#include "codificacion.h"
#include "error_archivo.h"
#include "calculo.h"

namespace pluvenco {

std::string ContenidoSerieSWMM(const TormentaCalculada& tormenta, Codificacion codificacion = Codificacion::Windows1252);

// The total of the blocks as the series file writes them, each to two
// decimals: what SWMM will add up, which many small blocks can take away
// from the storm's own total.
double TotalSerieSWMM(const TormentaCalculada& tormenta);

ResultadoEscritura EscribirSerieSWMM(const std::string& ruta, const TormentaCalculada& tormenta);

}  // namespace pluvenco
