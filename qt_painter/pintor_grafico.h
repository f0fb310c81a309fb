#pragma once
// Replays a recorded chart with a QPainter: on the window on every repaint,
// and into SVG or PNG for the command-line tool. Vector-sharp at any scale.

#include <QColor>
#include <QRectF>

#include "grafico_grabado.h"

class QPainter;

namespace pluvenco {

// Paints the background of `area` in `fondo`, then every recorded figure,
// mapped from user coordinates onto `area` and cut off at its edges. Outlines
// and lines are one device pixel wide, as on the screen; with a `grosor`
// above 0 they are that wide in the painter's units instead and scale with
// it, as on paper, where one device pixel is a hair and dots run together.
void PintarGrafico(QPainter& pintor, const GraficoGrabado& grafico, const QRectF& area,
                   const QColor& fondo, double grosor = 0);

}  // namespace pluvenco
