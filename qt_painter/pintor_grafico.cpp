#include "pintor_grafico.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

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

// The legend in the chart's upper right corner, on white over the bars: a
// sample of each storm's bars, then its line. Lines too wide for the chart
// are cut with "…"; lines past its height are left out.
void PintarLeyenda(QPainter& pintor, const std::vector<EntradaLeyenda>& leyenda, const QRectF& area,
                   double grosor) {
    if (leyenda.empty()) return;
    QFont fuente = pintor.font();
    fuente.setPixelSize(11);
    pintor.setFont(fuente);
    const QFontMetricsF medidas(fuente, pintor.device());
    constexpr double kMargen = 4, kMuestra = 14, kHueco = 4;
    const double alto = medidas.height();
    const double anchoTexto = std::max(0.0, area.width() - 2 * kMargen - kMuestra - 3 * kHueco);
    double ancho = 0;
    for (const EntradaLeyenda& e : leyenda) {
        ancho = std::max(ancho, medidas.horizontalAdvance(QString::fromStdString(e.texto)));
    }
    ancho = std::min(ancho, anchoTexto);
    const int lineas = std::min(static_cast<int>(leyenda.size()),
                                static_cast<int>((area.height() - 2 * kMargen) / alto));
    if (lineas <= 0) return;
    const QRectF caja(area.right() - kMargen - (kMuestra + 3 * kHueco + ancho), area.top() + kMargen,
                      kMuestra + 3 * kHueco + ancho, lineas * alto + 2 * kHueco);
    pintor.setPen(Pluma(QColor(128, 128, 128), EstiloLinea::Solida, grosor));
    // Mostly opaque: the text reads, the bars under it still show.
    pintor.setBrush(QColor(255, 255, 255, 220));
    pintor.drawRect(caja);
    for (int i = 0; i < lineas; ++i) {
        const EntradaLeyenda& e = leyenda[static_cast<std::size_t>(i)];
        const double y = caja.top() + kHueco + i * alto;
        const QRectF muestra(caja.left() + kHueco, y + alto * 0.2, kMuestra, alto * 0.6);
        const bool solida = e.relleno == EstiloRelleno::Solido;
        pintor.setBrush(solida ? QBrush(AColor(e.color)) : QBrush(Qt::NoBrush));
        pintor.setPen(Pluma(solida ? Qt::black : AColor(e.color), EstiloLinea::Solida, grosor));
        pintor.drawRect(muestra);
        pintor.setPen(Qt::black);
        const QRectF texto(muestra.right() + kHueco, y, ancho + kHueco, alto);
        pintor.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter,
                        medidas.elidedText(QString::fromStdString(e.texto), Qt::ElideRight, ancho + 1));
    }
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
    PintarLeyenda(pintor, grafico.Leyenda(), area, grosor);
    pintor.restore();
}

}  // namespace pluvenco
