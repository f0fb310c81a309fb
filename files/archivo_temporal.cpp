#include "archivo_temporal.h"

#include <fcntl.h>
#include <unistd.h>

namespace pluvenco {

int CrearArchivoTemporal(int carpetaFd, const std::string& nombre, bool reemplaza) {
    return ::openat(carpetaFd, nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    reemplaza ? 0600 : 0666);
}

bool HeredarDuenoYPermisos(int fd, const struct stat& reemplazado) {
    if (reemplazado.st_uid != ::geteuid() || reemplazado.st_gid != ::getegid()) {
        // Only possible with privileges; without them the file is the user's own.
        [[maybe_unused]] const int ignorado = ::fchown(fd, reemplazado.st_uid, reemplazado.st_gid);
    }
    return ::fchmod(fd, reemplazado.st_mode & 07777) == 0;
}

}  // namespace pluvenco
