/*
 * Paints the exported chart page and turns it into PNG or SVG bytes. PintarLamina fills the page
 * white, draws the recorded chart in Graf's rectangle through PintarGrafico, frames it, then
 * writes the labels of lamina::kRotulos and the rotated titles of lamina::kTitulos. Their
 * positions are window pixels, shifted to the page by EnPagina. ImagenGrafico points a QPainter at
 * an SVG generator or a scaled image over a buffer, calls PintarLamina, and returns the buffer's
 * bytes.
 */
#include "imagen_grafico.h"

#include <QBuffer>
#include <algorithm>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include "lamina_grafico.h"
#include "pintor_grafico.h"

namespace pluvenco {
namespace {

using namespace lamina;

// Subtracts the page's origin; for example, window x 80 becomes 80 - 16 = 64, which is kGrafX.
QPointF EnPagina(int x, int y) { return {double(x - kOrigenX), double(y - kOrigenY)}; }

void Texto(QPainter& pintor, const Rotulo& rotulo, const QString& texto) {
    const QPointF p = EnPagina(rotulo.x, rotulo.y);
    pintor.drawText(QRectF(p.x(), p.y(), kAnchoRotulo, kAltoRotulo), Qt::AlignLeft | Qt::AlignVCenter, texto);
}

// A vertical title centred in its picture's box; `giro` -90 reads bottom to top.
void TituloVertical(QPainter& pintor, QRect caja, double giro, const QString& texto) {
    const QPointF p = EnPagina(caja.x(), caja.y());
    pintor.save();
    pintor.translate(p.x() + caja.width() / 2.0, p.y() + caja.height() / 2.0);
    // Turns about the box's centre, so the rectangle below is the box with width and height
    // swapped.
    pintor.rotate(giro);
    // Twenty units past each end of the box give a title a little longer than its box room to stay
    // centred.
    const double largo = caja.height() + 40.0;
    pintor.drawText(QRectF(-largo / 2, -caja.width() / 2.0, largo, caja.width()),
                    Qt::AlignCenter, texto);
    pintor.restore();
}

QString Texto(std::string_view texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }

QString TextoRotulo(const EtiquetasGrafico& etiquetas, const Rotulo& rotulo) {
    // A label with a key takes its text from `etiquetas`; a key not found there gives an empty
    // string, so that label paints nothing.
    if (!rotulo.etiqueta) return Texto(rotulo.texto);
    const auto it = etiquetas.find(*rotulo.etiqueta);
    return it == etiquetas.end() ? QString() : QString::fromStdString(it->second);
}

}  // namespace

void PintarLamina(QPainter& pintor, const GraficoGrabado& grafico,
                  const EtiquetasGrafico& etiquetas, double grosor) {
    pintor.fillRect(QRect(0, 0, kAncho, kAlto), Qt::white);

    const QRectF graf(kGrafX, kGrafY, kGrafAncho, kGrafAlto);
    PintarGrafico(pintor, grafico, graf, Qt::white, grosor);
    pintor.save();
    // The frame is drawn without antialiasing, one unit outside Graf's rectangle, so it leaves the
    // chart's own edge pixels alone.
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(QPen(QColor(kColorMarco.r, kColorMarco.g, kColorMarco.b), grosor));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(QRect(kGrafX - 1, kGrafY - 1, kGrafAncho + 1, kGrafAlto + 1));
    pintor.restore();

    QFont fuente;
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setFamily(Texto(kFuente));
    fuente.setPixelSize(kTamanoFuente);
    pintor.setFont(fuente);
    pintor.setPen(Qt::black);

    for (const Rotulo& rotulo : kRotulos) Texto(pintor, rotulo, TextoRotulo(etiquetas, rotulo));
    for (const Titulo& titulo : kTitulos) {
        TituloVertical(pintor, QRect(titulo.x, titulo.y, titulo.ancho, titulo.alto), titulo.giro, Texto(titulo.texto));
    }
}

std::optional<std::string> ImagenGrafico(const GraficoGrabado& grafico,
                                         const EtiquetasGrafico& etiquetas,
                                         FormatoImagen formato, int escala) {
    // A scale below 1 counts as 1, so the image's size stays positive.
    escala = std::max(escala, 1);
    QBuffer bufer;
    bufer.open(QIODevice::WriteOnly);
    if (formato == FormatoImagen::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bufer);
        svg.setSize(QSize(kAncho, kAlto));
        svg.setViewBox(QRect(0, 0, kAncho, kAlto));
        // At 96 dpi, one SVG unit is one window pixel.
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Hietograma"));
        svg.setDescription(QStringLiteral("Hietograma de la tormenta de diseño"));
        QPainter pintor;
        if (!pintor.begin(&svg)) return std::nullopt;
        PintarLamina(pintor, grafico, etiquetas);
        pintor.end();
    } else {
        // Painted as on a screen of `escala` device pixels per pixel, so the
        // page keeps its proportions, pens and text at the larger size.
        QImage imagen(kAncho * escala, kAlto * escala, QImage::Format_RGB32);
        // With this ratio the painter still works in window pixels; with `escala` 2 the image is
        // 1104 by 426 and PintarLamina still draws 552 by 213.
        imagen.setDevicePixelRatio(escala);
        imagen.setDotsPerMeterX(3780 * escala);  // 96 dpi at the on-screen size
        imagen.setDotsPerMeterY(3780 * escala);
        imagen.fill(Qt::white);
        QPainter pintor;
        if (!pintor.begin(&imagen)) return std::nullopt;
        PintarLamina(pintor, grafico, etiquetas);
        pintor.end();
        // If encoding the PNG fails, the result is nothing rather than partial bytes.
        if (!imagen.save(&bufer, "PNG")) return std::nullopt;
    }
    const QByteArray& datos = bufer.data();
    return std::string(datos.constData(), static_cast<std::size_t>(datos.size()));
}

}  // namespace pluvenco
