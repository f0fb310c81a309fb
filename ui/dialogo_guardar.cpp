#include "dialogo_guardar.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace pluvenco {

ArchivoDialogo::ArchivoDialogo(QWidget* padre) : QFileDialog(padre) {
    setObjectName("CommonDialog1");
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
        dialogo_ = new ArchivoDialogo(padre_);
        // Named outright: left alone, Qt opens the folder visited last, which
        // Qt programs share through the user's settings.
        const QString inicial = CarpetaInicialGuardar(carpetaPrograma_, puedeEscribir_);
        dialogo_->setDirectory(inicial.isEmpty() ? QDir::currentPath() : inicial);
    }
    return *dialogo_;
}

std::optional<QString> DialogoGuardarQt::Elegir(const QString& filtro, const QString& extension,
                                                const QString& propuesta) {
    Dialogo();
    dialogo_->setNameFilter(filtro);
    dialogo_->setDefaultSuffix(extension);
    if (propuesta.isEmpty()) {
        dialogo_->selectFile(QString());
    } else {
        dialogo_->selectFile(propuesta);
    }
    if (dialogo_->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList rutas = dialogo_->selectedFiles();
    if (rutas.isEmpty()) return std::nullopt;
    // A name is saved in the folder the dialog shows, whatever the working
    // folder of the program is.
    return QDir(dialogo_->directory()).absoluteFilePath(rutas.first());
}

}  // namespace pluvenco
