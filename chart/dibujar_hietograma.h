#pragma once
// DibujarHietograma: the bar chart of the arranged blocks with its guide lines
// and the nine value labels.

#include <span>

#include "calculo.h"
#include "configuracion_regional.h"
#include "etiquetas.h"
#include "superficie_dibujo.h"
#include "topes.h"

namespace pluvenco {

// What the chart shows: the arranged blocks of `paso` minutes each, a storm
// of `duracion` minutes, and the depth top the chart stands to.
struct DatosGrafico {
    std::span<const double> hietograma;
    double paso = 0;
    int duracion = 0;
    double topeProfundidad = 0;
};

// Draws the blocks under the depth top and returns the nine labels.
EtiquetasGrafico DibujarHietograma(const DatosGrafico& datos, SuperficieDibujo& grafico,
                                   const ConfiguracionRegional& regional);

// The chart of a computed storm, under its depth top.
EtiquetasGrafico DibujarHietograma(const TormentaCalculada& tormenta, SuperficieDibujo& grafico,
                                   const ConfiguracionRegional& regional);

}  // namespace pluvenco
