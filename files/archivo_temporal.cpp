/*
 * Sets up the temporary file that a save writes before it takes its target's name. Either a fresh
 * named file is made beside the target, or a nameless file is made that gets its name later
 * through the process's /proc descriptor entry. ConArchivosSinNombre checks whether the folder
 * supports nameless files. The file-creation mask is parsed from /proc/self/status, so the
 * process's mask is never changed to learn it. A replacement then takes the old file's owner and
 * permission bits.
 */
#include "archivo_temporal.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

namespace pluvenco {

int CrearArchivoTemporal(int carpetaFd, const std::string& nombre, bool reemplaza, mode_t permisosReemplazo) {
    // O_EXCL together with O_NOFOLLOW fails when anything is already at the name, a link included.
    // The 0666 mode is reduced by the mask.
    return ::openat(carpetaFd, nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    reemplaza ? permisosReemplazo : 0666);
}

std::optional<mode_t> MascaraDelProceso() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char texto[4096];
    std::size_t total = 0;
    // Stops at end of file, on an error, or when the 4096 bytes are full. A Umask line beyond that
    // point is not found.
    for (ssize_t n; total < sizeof(texto) && (n = ::read(fd, texto + total, sizeof(texto) - total)) > 0;) {
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // The line reads "Umask:\t0022".
    const std::string_view estado(texto, total);
    const auto linea = estado.find("\nUmask:");
    if (linea == std::string_view::npos) return std::nullopt;
    // 7 is the length of "\nUmask:". For "Umask:\t0022" the tab is skipped and the digits 0, 0, 2,
    // 2 give octal 022.
    std::size_t i = linea + 7;
    while (i < estado.size() && (estado[i] == '\t' || estado[i] == ' ')) ++i;
    mode_t mascara = 0;
    std::size_t cifras = 0;
    for (; i < estado.size() && estado[i] >= '0' && estado[i] <= '7'; ++i, ++cifras) {
        mascara = static_cast<mode_t>(mascara * 8 + static_cast<mode_t>(estado[i] - '0'));
    }
    // No octal digit, or more than four, means the format was not the one expected.
    if (cifras == 0 || cifras > 4) return std::nullopt;
    return mascara;
}

int CrearArchivoSinNombre(int carpetaFd) {
    return ::openat(carpetaFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool DarNombre(int fd, int carpetaFd, const std::string& nombre) {
    // Through the process's own entry for the descriptor, which needs no
    // privilege where naming the descriptor itself would.
    char ruta[32] = "/proc/self/fd/";
    // 14 is the length of "/proc/self/fd/". 32 bytes hold any int's digits plus the terminator.
    const auto fin = std::to_chars(ruta + 14, ruta + sizeof(ruta) - 1, fd).ptr;
    *fin = '\0';
    // AT_SYMLINK_FOLLOW makes linkat go through the /proc entry to the open nameless file.
    return ::linkat(AT_FDCWD, ruta, carpetaFd, nombre.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool ConArchivosSinNombre(int carpetaFd, const std::string& prueba) {
    const int fd = CrearArchivoSinNombre(carpetaFd);
    if (fd < 0) return false;
    const bool nombrado = DarNombre(fd, carpetaFd, prueba);
    if (nombrado) ::unlinkat(carpetaFd, prueba.c_str(), 0);
    ::close(fd);
    return nombrado;
}

bool HeredarDuenoYPermisos(int fd, const struct stat& reemplazado) {
    // 07777 keeps the setuid, setgid, sticky and permission bits and drops the file-type bits. A
    // failed fchown is ignored; only fchmod decides the result.
    if (reemplazado.st_uid != ::geteuid() || reemplazado.st_gid != ::getegid()) {
        // Only possible with privileges; without them the file is the user's own.
        [[maybe_unused]] const int ignorado = ::fchown(fd, reemplazado.st_uid, reemplazado.st_gid);
    }
    return ::fchmod(fd, reemplazado.st_mode & 07777) == 0;
}

}  // namespace pluvenco
