#include "escritura_directa.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "error_archivo.h"

namespace pluvenco {

std::variant<int, std::string> AbrirDirecto(int carpetaFd, const std::string& nombre, bool seguirNombre,
                                            std::chrono::milliseconds espera) {
    // O_NONBLOCK: opening a pipe with no reader fails at once (ENXIO)
    // instead of waiting for one that may never come.
    const int banderas = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (seguirNombre ? 0 : O_NOFOLLOW);
    const auto limite = std::chrono::steady_clock::now() + espera;
    int fd = -1;
    for (;;) {
        fd = ::openat(carpetaFd, nombre.c_str(), banderas);
        if (fd >= 0 || errno == EINTR) {
            if (fd >= 0) break;
            continue;
        }
        if (errno != ENXIO) return MotivoDeError(errno);
        if (std::chrono::steady_clock::now() >= limite) return std::string(kMotivoSinLector);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What was opened is checked, not what was looked at before: a plain
    // file put at the name meanwhile would be written over in place.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
        ::close(fd);
        return std::string("ha cambiado mientras se guardaba y ya no es una tubería ni un dispositivo");
    }
    const int estado = ::fcntl(fd, F_GETFL);
    if (estado < 0 || ::fcntl(fd, F_SETFL, estado & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return MotivoDeError(error);
    }
    return fd;
}

}  // namespace pluvenco
