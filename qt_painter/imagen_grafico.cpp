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

// A self-sizing label of the window: one line of 13 pixels from its left edge.
struct Rotulo {
    int x, y;  // window pixels
};

QPointF EnPagina(int x, int y) { return {double(x - kOrigenX), double(y - kOrigenY)}; }

void Texto(QPainter& pintor, Rotulo rotulo, const QString& texto) {
    const QPointF p = EnPagina(rotulo.x, rotulo.y);
    pintor.drawText(QRectF(p.x(), p.y(), 200, 13), Qt::AlignLeft | Qt::AlignVCenter, texto);
}

// A vertical title centred in its picture's box; `giro` -90 reads bottom to top.
void TituloVertical(QPainter& pintor, QRect caja, double giro, const QString& texto) {
    const QPointF p = EnPagina(caja.x(), caja.y());
    pintor.save();
    pintor.translate(p.x() + caja.width() / 2.0, p.y() + caja.height() / 2.0);
    pintor.rotate(giro);
    const double largo = caja.height() + 40.0;
    pintor.drawText(QRectF(-largo / 2, -caja.width() / 2.0, largo, caja.width()),
                    Qt::AlignCenter, texto);
    pintor.restore();
}

QString TextoEtiqueta(const EtiquetasGrafico& etiquetas, Etiqueta e) {
    const auto it = etiquetas.find(e);
    return it == etiquetas.end() ? QString() : QString::fromStdString(it->second);
}

}  // namespace

void PintarLamina(QPainter& pintor, const GraficoGrabado& grafico,
                  const EtiquetasGrafico& etiquetas, double grosor) {
    pintor.fillRect(QRect(0, 0, kAncho, kAlto), Qt::white);

    const QRectF graf(kGrafX, kGrafY, kGrafAncho, kGrafAlto);
    PintarGrafico(pintor, grafico, graf, Qt::white, grosor);
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(QPen(QColor(128, 128, 128), grosor));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(QRect(kGrafX - 1, kGrafY - 1, kGrafAncho + 1, kGrafAlto + 1));
    pintor.restore();

    QFont fuente;
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setFamily(QStringLiteral("DejaVu Sans"));
    fuente.setPixelSize(11);
    pintor.setFont(fuente);
    pintor.setPen(Qt::black);

    // Depth labels on the left, intensity labels on the right, as in Form1.
    Texto(pintor, {61, 312}, TextoEtiqueta(etiquetas, Etiqueta::topeProfundidad));
    Texto(pintor, {61, 351}, TextoEtiqueta(etiquetas, Etiqueta::tresCuartosProfundidad));
    Texto(pintor, {61, 390}, TextoEtiqueta(etiquetas, Etiqueta::mitadProfundidad));
    Texto(pintor, {61, 429}, TextoEtiqueta(etiquetas, Etiqueta::cuartoProfundidad));
    Texto(pintor, {60, 468}, QStringLiteral("0"));
    Texto(pintor, {512, 312}, TextoEtiqueta(etiquetas, Etiqueta::topeIntensidad));
    Texto(pintor, {512, 352}, TextoEtiqueta(etiquetas, Etiqueta::tresCuartosIntensidad));
    Texto(pintor, {512, 392}, TextoEtiqueta(etiquetas, Etiqueta::mitadIntensidad));
    Texto(pintor, {512, 432}, TextoEtiqueta(etiquetas, Etiqueta::cuartoIntensidad));
    Texto(pintor, {512, 472}, QStringLiteral("0"));
    Texto(pintor, {64, 488}, QStringLiteral("0"));
    Texto(pintor, {496, 488}, TextoEtiqueta(etiquetas, Etiqueta::duracion));
    Texto(pintor, {223, 496}, QStringLiteral("Duración de lluvia (minutos)"));

    TituloVertical(pintor, QRect(24, 356, 20, 79), -90, QStringLiteral("Lluvia (mm)"));
    TituloVertical(pintor, QRect(540, 344, 20, 116), 90, QStringLiteral("Intensidad (mm/h)"));
}

std::optional<std::string> ImagenGrafico(const GraficoGrabado& grafico,
                                         const EtiquetasGrafico& etiquetas,
                                         FormatoImagen formato, int escala) {
    escala = std::max(escala, 1);
    QBuffer bufer;
    bufer.open(QIODevice::WriteOnly);
    if (formato == FormatoImagen::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bufer);
        svg.setSize(QSize(kAncho, kAlto));
        svg.setViewBox(QRect(0, 0, kAncho, kAlto));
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
        imagen.setDevicePixelRatio(escala);
        imagen.setDotsPerMeterX(3780 * escala);  // 96 dpi at the on-screen size
        imagen.setDotsPerMeterY(3780 * escala);
        imagen.fill(Qt::white);
        QPainter pintor;
        if (!pintor.begin(&imagen)) return std::nullopt;
        PintarLamina(pintor, grafico, etiquetas);
        pintor.end();
        if (!imagen.save(&bufer, "PNG")) return std::nullopt;
    }
    const QByteArray& datos = bufer.data();
    return std::string(datos.constData(), static_cast<std::size_t>(datos.size()));
}

}  // namespace pluvenco
