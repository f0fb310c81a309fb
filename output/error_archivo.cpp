/*
 * Turns a failed save into words for the user: Mensaje joins the chosen path and reason into one
 * sentence, and MotivoDeError maps common errno values to short Spanish phrases.
 */
#include "error_archivo.h"

#include <cerrno>
#include <cstring>

namespace pluvenco {

std::string ErrorArchivo::Mensaje() const {
    return "No se pudo guardar el archivo " + ruta + ": " + motivo;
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
    case EFBIG:
    case EDQUOT:
        return "no queda espacio en el disco";
    case EACCES:
    case EPERM:
        return "permiso denegado";
    case EROFS:
        return "el disco es de solo lectura";
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    default:
        // Any other code falls back to the C library's description.
        return std::strerror(error);
    }
}

}  // namespace pluvenco
