#include "arranque.h"

#include "estilo_programa.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTranslator>
#include <QtGlobal>

static void RegistrarRecursosPluvenco() { Q_INIT_RESOURCE(pluvenco); }

namespace pluvenco {

void CargarRecursos() {
    static const bool cargados = (RegistrarRecursosPluvenco(), true);
    (void)cargados;
}

void PrepararAplicacion(QApplication& aplicacion) {
    CargarRecursos();
    // The program paints on its own thread: its drawings are small, and Qt
    // would otherwise start worker threads to fill the logo's gradients in
    // the first paint and make the window wait until they are scheduled.
    // The pixels are the same.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kEntradaEscritorio));
    QApplication::setFont(QFont(QString::fromLatin1(kFuentePrograma), kPuntosFuente));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/imagenes/rana.svg")));
    QApplication::setStyle(new EstiloPrograma(QApplication::style()->name()));

    // Qt's own texts (the buttons of the save dialog and of the message box)
    // in Spanish. The numbers keep the user's regional settings: the program
    // takes those from QLocale::system(), which this does not change.
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(espanol);
    auto* traductor = new QTranslator(&aplicacion);
    if (traductor->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(traductor);
    } else {
        delete traductor;
    }
    // The program's own catalog fills what Qt's leaves in English (the
    // file-type names of the save dialog). Installed last, it is asked first.
    auto* propio = new QTranslator(&aplicacion);
    if (propio->load(QStringLiteral(":/traducciones/pluvenco_es.qm"))) {
        QApplication::installTranslator(propio);
    } else {
        delete propio;
    }
}

}  // namespace pluvenco
