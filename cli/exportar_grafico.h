#pragma once
// The chart of a storm as an SVG or PNG page, painted from the recorded
// chart with the same painter as the window. Needs a QGuiApplication.

#include <optional>
#include <string>

#include "salida_tormenta.h"

namespace pluvenco::cli {

// Creates the Qt application on the "offscreen" platform the first time a
// chart is asked for, so the tool runs without a display.
void PrepararQt();

// The chart page of a recorded chart and its labels.
std::optional<std::string> ExportarGrafico(const GraficoGrabado& grafico,
                                           const EtiquetasGrafico& etiquetas, FormatoGrafico formato);

}  // namespace pluvenco::cli
