#pragma once
// DibujarHietograma: the bar chart of the arranged blocks with its guide lines
// and the nine value labels; it also releases the three option buttons.

#include "configuracion_regional.h"
#include "servicios_ventana.h"
#include "superficie_dibujo.h"
#include "tormenta.h"

namespace pluvenco {

// The depth top: the smallest multiple of 5 strictly above the deepest block
// (truncating towards zero, so -3 gives 5 and 10 gives 15); for depths too
// large for whole steps of 5, the nearest double above the deepest block.
double TopeProfundidad(double maximo);

// The depth the chart's top must stand above: the deeper of the deepest block
// computed (Maximo as the computation leaves it) and the deepest arranged
// block, so no bar is cut off whatever the shape of the storm.
double ProfundidadMasHonda(const Tormenta& tormenta);

// Draws Hietograma[1..NumIntervalos] and leaves the depth top in Maximo.
void DibujarHietograma(Tormenta& tormenta, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                       const ConfiguracionRegional& regional);

}  // namespace pluvenco
