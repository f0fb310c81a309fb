#include "exportar_grafico.h"

#include <QGuiApplication>
#include <QString>
#include <clocale>
#include <cstdio>

#include "imagen_grafico.h"

namespace pluvenco::cli {
namespace {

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

std::optional<std::string> ExportarGrafico(const GraficoGrabado& grafico,
                                           const EtiquetasGrafico& etiquetas, FormatoGrafico formato) {
    PrepararQt();
    return ImagenGrafico(grafico, etiquetas,
                         formato == FormatoGrafico::Png ? FormatoImagen::Png : FormatoImagen::Svg);
}

}  // namespace pluvenco::cli
