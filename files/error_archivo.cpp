/*
 * Turns errno values into Spanish reasons and reasons back into errno values, and builds the
 * user's failure message. CodigoDeMotivo first matches the fixed refusal texts a save produces
 * itself. It then compares against MotivoDeError for a preferred list of codes, and finally scans
 * codes 1 to 255. Several codes share one text (ENOSPC and EDQUOT, EACCES and EPERM), so the
 * reverse lookup returns the first match.
 */
#include "error_archivo.h"

#include <cerrno>
#include <cstring>

namespace pluvenco {

std::string ErrorArchivo::Mensaje() const {
    return "No se pudo guardar el archivo " + ruta + ": " + motivo;
}

int CodigoDeMotivo(const std::string& motivo) {
    if (motivo == "es una carpeta" || motivo == "es un enlace a una carpeta") return EISDIR;
    if (motivo == "es un enlace a un archivo que no existe" ||
        motivo == "no se ha indicado ningún nombre de archivo") {
        return ENOENT;
    }
    // Any reason that contains the phrase about another user's link counts as EACCES, whatever
    // text surrounds it.
    if (motivo == "es de solo lectura" || motivo.find("un enlace de otro usuario") != std::string::npos) {
        return EACCES;
    }
    if (motivo == "no es un archivo normal") return EINVAL;
    // The system's reasons, the usual error first where several share one.
    for (const int error : {ENOENT, ENOTDIR, EISDIR, ENOSPC, EACCES, EROFS, ENAMETOOLONG, EIO, EPIPE, EBUSY,
                            ELOOP, EMFILE, ENOMEM}) {
        if (MotivoDeError(error) == motivo) return error;
    }
    // Catches reasons that came from strerror in MotivoDeError's default case. Text matching no
    // code in 1 to 255 gives 0.
    for (int error = 1; error < 256; ++error) {
        if (MotivoDeError(error) == motivo) return error;
    }
    return 0;
}

std::string MotivoDeError(int error) {
    switch (error) {
    case ENOENT:
        return "la carpeta no existe";
    case ENOTDIR:
        return "una parte de la ruta no es una carpeta";
    case EISDIR:
        return "es una carpeta";
    case ENOSPC:
    case EDQUOT:
        return "no queda espacio en el disco";
    case EFBIG:
        // A limit on the size of one file (ulimit -f), not a full disk.
        return "supera el tamaño máximo de archivo permitido a este programa";
    case EACCES:
    case EPERM:
        return "permiso denegado";
    case EROFS:
        return "el disco es de solo lectura";
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case EIO:
        return "error de entrada o salida en el disco";
    case EPIPE:
        return "quien leía la salida la ha cerrado";
    case EBUSY:
    case ETXTBSY:
        return "el archivo está en uso";
    case ELOOP:
        return "es una cadena de enlaces demasiado larga o que vuelve sobre sí misma";
    case EMFILE:
    case ENFILE:
        return "hay demasiados archivos abiertos";
    case ENOMEM:
        return "no queda memoria";
    default:
        return std::strerror(error);
    }
}

}  // namespace pluvenco
