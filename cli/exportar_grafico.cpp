#include "exportar_grafico.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>
#include <clocale>
#include <cstdio>

#include "lamina_grafico.h"
#include "pintor_grafico.h"

namespace pluvenco::cli {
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

QString TextoEtiqueta(const ResultadoTormenta& r, Etiqueta e) {
    const auto it = r.etiquetas.find(e);
    return it == r.etiquetas.end() ? QString() : QString::fromStdString(it->second);
}

void PintarPagina(QPainter& pintor, const ResultadoTormenta& r) {
    pintor.fillRect(QRect(0, 0, kAncho, kAlto), Qt::white);

    const QRectF graf(kGrafX, kGrafY, kGrafAncho, kGrafAlto);
    PintarGrafico(pintor, r.grafico, graf, Qt::white);
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(QPen(QColor(128, 128, 128), 0));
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
    Texto(pintor, {61, 312}, TextoEtiqueta(r, Etiqueta::yy));
    Texto(pintor, {61, 351}, TextoEtiqueta(r, Etiqueta::y3));
    Texto(pintor, {61, 390}, TextoEtiqueta(r, Etiqueta::y2));
    Texto(pintor, {61, 429}, TextoEtiqueta(r, Etiqueta::y1));
    Texto(pintor, {60, 468}, QStringLiteral("0"));
    Texto(pintor, {512, 312}, TextoEtiqueta(r, Etiqueta::yint));
    Texto(pintor, {512, 352}, TextoEtiqueta(r, Etiqueta::y3i));
    Texto(pintor, {512, 392}, TextoEtiqueta(r, Etiqueta::y2i));
    Texto(pintor, {512, 432}, TextoEtiqueta(r, Etiqueta::y1i));
    Texto(pintor, {512, 472}, QStringLiteral("0"));
    Texto(pintor, {64, 488}, QStringLiteral("0"));
    Texto(pintor, {496, 488}, TextoEtiqueta(r, Etiqueta::xx));
    Texto(pintor, {223, 496}, QStringLiteral("Duración de lluvia (minutos)"));

    TituloVertical(pintor, QRect(24, 356, 20, 79), -90, QStringLiteral("Lluvia (mm)"));
    TituloVertical(pintor, QRect(540, 344, 20, 116), 90, QStringLiteral("Intensidad (mm/hr)"));
}

// Qt's own notices (no runtime folder, font cache) are not the user's concern
// on a command line whose standard error carries the program's messages.
void SoloErroresGraves(QtMsgType tipo, const QMessageLogContext&, const QString& mensaje) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) {
        std::fprintf(stderr, "pluvenco-cli: %s\n", mensaje.toLocal8Bit().constData());
    }
}

}  // namespace

void PrepararQt() {
    if (QGuiApplication::instance() != nullptr) return;
    qInstallMessageHandler(SoloErroresGraves);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nombre[] = "pluvenco-cli";
    static char* argv[] = {nombre, nullptr};
    // Lives until the process ends: destroying it during exit, after Qt's own
    // globals are gone, would crash.
    new QGuiApplication(argc, argv);
    // Qt takes the environment's locale; numbers stay in the "C" form.
    std::setlocale(LC_NUMERIC, "C");
}

std::optional<std::string> ExportarGrafico(const ResultadoTormenta& resultado,
                                           FormatoGrafico formato) {
    PrepararQt();
    QBuffer bufer;
    bufer.open(QIODevice::WriteOnly);
    if (formato == FormatoGrafico::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bufer);
        svg.setSize(QSize(kAncho, kAlto));
        svg.setViewBox(QRect(0, 0, kAncho, kAlto));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Hietograma"));
        svg.setDescription(QStringLiteral("Hietograma de la tormenta de diseño"));
        QPainter pintor;
        if (!pintor.begin(&svg)) return std::nullopt;
        PintarPagina(pintor, resultado);
        pintor.end();
    } else {
        QImage imagen(kAncho, kAlto, QImage::Format_RGB32);
        imagen.setDotsPerMeterX(3780);  // 96 dpi
        imagen.setDotsPerMeterY(3780);
        imagen.fill(Qt::white);
        QPainter pintor;
        if (!pintor.begin(&imagen)) return std::nullopt;
        PintarPagina(pintor, resultado);
        pintor.end();
        if (!imagen.save(&bufer, "PNG")) return std::nullopt;
    }
    const QByteArray& datos = bufer.data();
    return std::string(datos.constData(), static_cast<std::size_t>(datos.size()));
}

}  // namespace pluvenco::cli
