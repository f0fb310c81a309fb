// Starts like the pluvenco program and ends as soon as its window has been
// painted for the first time, writing "pintada" on standard output.
//   bench_arranque_ventana form1 [archivo]   the real main window, restoring
//                                  the settings in `archivo` (else the user's)
//   bench_arranque_ventana vacia   a bare QWidget of the same size, title and icon
//   bench_arranque_ventana texto   the bare QWidget with one label, so the
//                                  fonts are loaded as in any window with text

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

#include "arranque.h"
#include "form1.h"
#include "preferencias.h"

namespace {

// Ends the program right after the first paint of the watched window has
// been handled (and so flushed to the screen).
class PrimerPintado : public QObject {
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !visto_) {
            visto_ = true;
            QTimer::singleShot(0, [] {
                std::fputs("pintada\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    bool visto_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    const bool texto = argc > 1 && std::strcmp(argv[1], "texto") == 0;
    const bool vacia = texto || (argc > 1 && std::strcmp(argv[1], "vacia") == 0);
    QApplication aplicacion(argc, argv);
    pluvenco::PrepararAplicacion(aplicacion);

    std::unique_ptr<QWidget> ventana;
    if (vacia) {
        ventana = std::make_unique<QWidget>();
        ventana->setWindowTitle(
            QStringLiteral("Programa de distribución de lluvia por Pluvenco Alternados"));
        ventana->setFixedSize(591, 574 + 20);
        if (texto) new QLabel(QStringLiteral("Duración de lluvia (minutos)"), ventana.get());
    } else {
        auto form1 = std::make_unique<pluvenco::Form1>(pluvenco::ConfiguracionDelSistema());
        form1->Recordar(argc > 2 ? QString::fromLocal8Bit(argv[2]) : pluvenco::ArchivoPreferencias());
        ventana = std::move(form1);
    }
    PrimerPintado vigia;
    ventana->installEventFilter(&vigia);
    ventana->show();
    return QApplication::exec();
}
