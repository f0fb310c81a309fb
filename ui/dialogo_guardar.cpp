#include "dialogo_guardar.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace pluvenco {

namespace {

// The extension a filter names first: "Imagen SVG (*.svg)" gives "svg".
QString SufijoDeFiltro(const QString& filtro) {
    const auto inicio = filtro.indexOf(QStringLiteral("*."));
    if (inicio < 0) return {};
    QString sufijo;
    for (auto i = inicio + 2; i < filtro.size() && filtro[i].isLetterOrNumber(); ++i) sufijo += filtro[i];
    return sufijo;
}

}  // namespace

QString PropuestaGuardar(const QString& propia, const QString& otra, const QString& extension) {
    if (!propia.isEmpty()) return propia;
    if (otra.isEmpty()) return {};
    const QFileInfo info(otra);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QLatin1Char('.') + extension);
}

ArchivoDialogo::ArchivoDialogo(QWidget* padre, const QString& nombre) : QFileDialog(padre) {
    setObjectName(nombre);
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::DontConfirmOverwrite, false);
    setOption(QFileDialog::ReadOnly, false);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setWindowTitle(tr("Guardar como"));
    avisarCarpetaInexistente = [this](const QString& carpeta) {
        QMessageBox caja(QMessageBox::Warning, windowTitle(),
                         QStringLiteral("La carpeta no existe:\n%1\nCompruebe la ruta.")
                             .arg(QDir::toNativeSeparators(carpeta)),
                         QMessageBox::Ok, this);
        caja.exec();
    };
}

void ArchivoDialogo::accept() {
    const QStringList rutas = selectedFiles();
    if (!rutas.isEmpty()) {
        const QFileInfo info(rutas.first());
        const QDir carpeta = info.absoluteDir();
        if (!carpeta.exists()) {
            if (avisarCarpetaInexistente) avisarCarpetaInexistente(carpeta.absolutePath());
            return;  // the dialog stays open for another name
        }
    }
    QFileDialog::accept();
}

ArchivoDialogo& DialogoGuardarQt::Dialogo() {
    if (!dialogo_) {
        dialogo_ = new ArchivoDialogo(padre_, nombre_);
        // Named outright: left alone, Qt opens the folder visited last, which
        // Qt programs share through the user's settings.
        const QString inicial = CarpetaInicialGuardar(carpetaPrograma_, puedeEscribir_);
        dialogo_->setDirectory(inicial.isEmpty() ? QDir::currentPath() : inicial);
        // With no extension of its own, a name typed without one takes the
        // filter the user selects, so the overwrite question names the real file.
        QObject::connect(dialogo_, &QFileDialog::filterSelected, dialogo_, [this](const QString& f) {
            if (sufijoDelFiltro_) dialogo_->setDefaultSuffix(SufijoDeFiltro(f));
        });
    }
    return *dialogo_;
}

QString DialogoGuardarQt::FiltroElegido() const {
    return filtroElegido_.isEmpty() ? DialogoGuardar::FiltroElegido() : filtroElegido_;
}

std::optional<QString> DialogoGuardarQt::Elegir(const QString& filtro, const QString& extension,
                                                const QString& propuesta) {
    Dialogo();
    dialogo_->setNameFilter(filtro);
    // The filter chosen last stays selected while it is offered.
    if (!filtroElegido_.isEmpty() && dialogo_->nameFilters().contains(filtroElegido_)) {
        dialogo_->selectNameFilter(filtroElegido_);
    }
    sufijoDelFiltro_ = extension.isEmpty();
    dialogo_->setDefaultSuffix(sufijoDelFiltro_ ? SufijoDeFiltro(dialogo_->selectedNameFilter())
                                                : extension);
    if (propuesta.isEmpty()) {
        dialogo_->selectFile(QString());
    } else {
        dialogo_->selectFile(propuesta);
    }
    if (dialogo_->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList rutas = dialogo_->selectedFiles();
    if (rutas.isEmpty()) return std::nullopt;
    filtroElegido_ = dialogo_->selectedNameFilter();
    // A name is saved in the folder the dialog shows, whatever the working
    // folder of the program is.
    return QDir(dialogo_->directory()).absoluteFilePath(rutas.first());
}

}  // namespace pluvenco
