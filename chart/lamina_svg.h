#pragma once
// The chart page as SVG text without Qt: the same page as the Qt painter's
// (lamina_grafico.h), Graf's recorded figures with their one-pixel outlines,
// the nine labels, the zeros and the axis titles as real text. The browser
// page shows and saves it; any front end without Qt can write it.

#include <string>

#include "etiquetas.h"
#include "grafico_grabado.h"

namespace pluvenco {

// A standalone SVG document of lamina::kAncho by lamina::kAlto pixels, in UTF-8.
std::string LaminaSvg(const GraficoGrabado& grafico, const EtiquetasGrafico& etiquetas);

}  // namespace pluvenco
