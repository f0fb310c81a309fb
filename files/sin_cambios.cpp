#include "sin_cambios.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace pluvenco {

bool MismoContenido(int carpetaFd, const std::string& nombre, off_t tamano, std::string_view bytes) {
    if (tamano < 0 || static_cast<std::size_t>(tamano) != bytes.size()) return false;
    const int fd = ::openat(carpetaFd, nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // One byte more than expected is asked for, so that a file that grew
    // since its stat is seen as different.
    std::vector<char> leido(bytes.size() + 1);
    std::size_t total = 0;
    bool igual = true;
    while (igual) {
        const ssize_t n = ::read(fd, leido.data() + total, leido.size() - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) igual = false;
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
        if (total == leido.size()) break;
    }
    ::close(fd);
    return igual && total == bytes.size() && std::memcmp(leido.data(), bytes.data(), total) == 0;
}

}  // namespace pluvenco
