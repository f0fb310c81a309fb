#pragma once
// DibujarHietograma: the bar chart of the arranged blocks with its guide lines
// and the nine value labels; it also releases the three option buttons.

#include "configuracion_regional.h"
#include "servicios_ventana.h"
#include "superficie_dibujo.h"
#include "tormenta.h"

namespace pluvenco {

// The depth top: the smallest multiple of 5 strictly above the deepest block
// (truncating towards zero, so -3 gives 5 and 10 gives 15).
double TopeProfundidad(double maximo);

// Draws Hietograma[1..NumIntervalos] and leaves the depth top in Maximo.
void DibujarHietograma(Tormenta& tormenta, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                       const ConfiguracionRegional& regional);

}  // namespace pluvenco
