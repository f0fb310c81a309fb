// Pluvenco: design-storm hyetographs by the alternating block method.

#include <QApplication>

#include "arranque.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    pluvenco::PrepararAplicacion(aplicacion);

    // The regional settings are read before anything else could change them.
    pluvenco::Form1 ventana(pluvenco::ConfiguracionDelSistema());
    // The last session's fields, shape and place; nothing is computed.
    ventana.Recordar(pluvenco::ArchivoPreferencias());
    ventana.show();
    return QApplication::exec();
}
