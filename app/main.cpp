// Pluvenco: design-storm hyetographs by the alternating block method.

#include <QApplication>

#include "arranque.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    // The desktop entry pluvenco.desktop names the windows' class and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("pluvenco"));
    pluvenco::PrepararAplicacion(aplicacion);

    // The regional settings are read before anything else could change them.
    pluvenco::Form1 ventana(pluvenco::ConfiguracionDelSistema());
    ventana.show();
    return QApplication::exec();
}
