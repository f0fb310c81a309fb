#pragma once
// The marks of the chart's time axis between its two ends (0 and the
// duration, which the chart always labels), at a step a reader expects:
// 1, 2, 5, 10, 15, 20 or 30 minutes, or 1, 2, 3, 4, 6 or 12 hours, the
// smallest that leaves each label its room.

#include <vector>

namespace pluvenco {

// Minutes between marks for an axis of `duracion` minutes drawn `ancho`
// pixels wide, with marks at least `separacion` pixels apart; 0 when not
// even the longest step leaves that room.
double PasoMarcasTiempo(double duracion, double ancho, double separacion);

// The marks strictly between 0 and the duration, multiples of the step,
// each at least `separacion` pixels from both ends so that no label runs
// over the ends' labels. None when the step is 0.
std::vector<double> MarcasTiempo(double duracion, double ancho, double separacion);

}  // namespace pluvenco
