#pragma once
// DibujarHietograma: the bar chart of the arranged blocks with its guide lines
// and the nine value labels.

#include "configuracion_regional.h"
#include "etiquetas.h"
#include "superficie_dibujo.h"
#include "topes.h"
#include "tormenta.h"

namespace pluvenco {

// Draws Hietograma[1..NumIntervalos] under the depth top the storm holds in
// Maximo (as a computed storm leaves it) and returns the nine labels.
EtiquetasGrafico DibujarHietograma(const Tormenta& tormenta, SuperficieDibujo& grafico,
                                   const ConfiguracionRegional& regional);

}  // namespace pluvenco
