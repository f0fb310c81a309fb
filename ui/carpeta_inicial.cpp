/*
 * Picks where the first save dialog opens: empty, meaning the working folder, when the program's
 * folder is writable and not a system program folder; otherwise documents, otherwise home.
 */
#include "carpeta_inicial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pluvenco {

bool UsuarioPuedeEscribir(const QString& carpeta) {
    if (!QFileInfo(carpeta).isDir()) return false;
#if defined(Q_OS_UNIX)
    // AT_EACCESS checks with the effective user and group, and faccessat reports a read-only file
    // system as not writable.
    return faccessat(AT_FDCWD, QFile::encodeName(carpeta).constData(), W_OK, AT_EACCESS) == 0;
#else
    return QFileInfo(carpeta).isWritable();
#endif
}

bool CarpetaDeProgramasInstalados(const QString& carpeta) {
    // Canonical paths make symbolic links and relative forms compare equal; a missing folder gives
    // an empty path and never matches.
    const QString canonica = QFileInfo(carpeta).canonicalFilePath();
    if (canonica.isEmpty()) return false;
    QStringList sistema{QStringLiteral("/bin"),       QStringLiteral("/sbin"),
                        QStringLiteral("/usr/bin"),   QStringLiteral("/usr/sbin"),
                        QStringLiteral("/usr/games"), QStringLiteral("/usr/local/bin"),
                        QStringLiteral("/usr/local/sbin")};
#ifdef PLUVENCO_CARPETA_BINARIOS
    sistema << QStringLiteral(PLUVENCO_CARPETA_BINARIOS);
#endif
    for (const QString& c : sistema) {
        const QString otra = QFileInfo(c).canonicalFilePath();
        if (!otra.isEmpty() && otra == canonica) return true;
    }
    return false;
}

QString CarpetaInicialGuardar(const QString& carpetaPrograma, const ComprobarEscritura& puedeEscribir) {
    if (!CarpetaDeProgramasInstalados(carpetaPrograma) && puedeEscribir(carpetaPrograma)) return {};
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents path that is not an existing folder falls back to home.
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir()) return documentos;
    return QDir::homePath();
}

}  // namespace pluvenco
