#include "pintor_grafico.h"

#include <QPainter>
#include <QPen>

namespace pluvenco {
namespace {

QColor AColor(ColorRGB c) { return QColor(c.r, c.g, c.b); }

Qt::PenStyle AEstilo(EstiloLinea estilo) {
    return estilo == EstiloLinea::Punteada ? Qt::DotLine : Qt::SolidLine;
}

// Maps user coordinates onto the area as the recorded scale says.
struct Mapa {
    EscalaGrafico escala;
    QRectF area;
    QPointF operator()(double x, double y) const {
        const double px = area.left() + (x - escala.xa) / (escala.xb - escala.xa) * area.width();
        const double py = area.top() + (y - escala.ya) / (escala.yb - escala.ya) * area.height();
        return {px, py};
    }
};

// One device pixel wide at every scale, as the chart's outlines and lines are
// on the screen; or `grosor` wide in the painter's units.
QPen Pluma(QColor color, EstiloLinea estilo, double grosor) {
    QPen pluma(color);
    if (grosor > 0) {
        pluma.setWidthF(grosor);
    } else {
        pluma.setCosmetic(true);
        pluma.setWidth(1);
    }
    pluma.setStyle(AEstilo(estilo));
    return pluma;
}

}  // namespace

void PintarGrafico(QPainter& pintor, const GraficoGrabado& grafico, const QRectF& area,
                   const QColor& fondo, double grosor) {
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.fillRect(area, fondo);
    pintor.setClipRect(area);
    for (const auto& elemento : grafico.Elementos()) {
        if (!elemento.escala.Valida()) continue;
        const Mapa mapa{elemento.escala, area};
        if (const auto* caja = std::get_if<CajaGrabada>(&elemento.figura)) {
            const QRectF rect = QRectF(mapa(caja->x1, caja->y1), mapa(caja->x2, caja->y2)).normalized();
            if (caja->estiloRelleno == EstiloRelleno::Solido) {
                pintor.setBrush(AColor(caja->relleno));
            } else {
                pintor.setBrush(Qt::NoBrush);
            }
            pintor.setPen(Pluma(AColor(caja->contorno), caja->estiloLinea, grosor));
            pintor.drawRect(rect);
        } else if (const auto* trazo = std::get_if<TrazoGrabado>(&elemento.figura)) {
            pintor.setPen(Pluma(Qt::black, trazo->estiloLinea, grosor));
            pintor.drawLine(mapa(trazo->x1, trazo->y1), mapa(trazo->x2, trazo->y2));
        }
    }
    pintor.restore();
}

}  // namespace pluvenco
