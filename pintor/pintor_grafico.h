#pragma once
// Replays a recorded chart with a QPainter: on the window on every repaint,
// and into SVG or PNG for the command-line tool. Vector-sharp at any scale.

#include <QColor>
#include <QRectF>

#include "grafico_grabado.h"

class QPainter;

namespace pluvenco {

// Paints the background of `area` in `fondo`, then every recorded figure,
// mapped from user coordinates onto `area` and cut off at its edges.
void PintarGrafico(QPainter& pintor, const GraficoGrabado& grafico, const QRectF& area,
                   const QColor& fondo);

}  // namespace pluvenco
