#include "carpeta_inicial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pluvenco {

bool UsuarioPuedeEscribir(const QString& carpeta) {
    if (!QFileInfo(carpeta).isDir()) return false;
#if defined(Q_OS_UNIX)
    return faccessat(AT_FDCWD, QFile::encodeName(carpeta).constData(), W_OK, AT_EACCESS) == 0;
#else
    return QFileInfo(carpeta).isWritable();
#endif
}

QString CarpetaInicialGuardar(const QString& carpetaPrograma, const ComprobarEscritura& puedeEscribir) {
    if (puedeEscribir(carpetaPrograma)) return {};
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir()) return documentos;
    return QDir::homePath();
}

}  // namespace pluvenco
