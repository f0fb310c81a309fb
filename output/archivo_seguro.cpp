#include "archivo_seguro.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pluvenco {

namespace {

// The folder part of a path ("." for a bare name).
std::string Carpeta(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos) return ".";
    if (barra == 0) return "/";
    return ruta.substr(0, barra);
}

// The bits a new file gets from the process's file-creation mask.
mode_t PermisosNuevos() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

}  // namespace

bool EscribirTodo(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t quedan = bytes.size();
    while (quedan > 0) {
        const ssize_t n = ::write(fd, p, quedan);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        quedan -= static_cast<std::size_t>(n);
    }
    return true;
}

ResultadoEscritura EscribirArchivoCompleto(const std::string& ruta, std::string_view bytes) {
    auto fallo = [&ruta](std::string motivo) {
        return ResultadoEscritura{ErrorArchivo{ruta, std::move(motivo)}};
    };
    if (ruta.empty()) return fallo("no se ha indicado ningún nombre de archivo");
    if (ruta.back() == '/') return fallo("es una carpeta");

    // A link is followed, so the file it names is the one replaced.
    std::string destino = ruta;
    struct stat info {};
    bool existe = false;
    if (::lstat(ruta.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = ::realpath(ruta.c_str(), nullptr)) {
            destino = real;
            std::free(real);
        }
    }
    if (::stat(destino.c_str(), &info) == 0) {
        existe = true;
        // Refused before anything is written: renaming over a folder
        // would fail at the very end or, if it is empty, replace it.
        if (S_ISDIR(info.st_mode)) return fallo("es una carpeta");
        if (!S_ISREG(info.st_mode)) return fallo("no es un archivo normal");
    } else if (errno != ENOENT) {
        return fallo(MotivoDeError(errno));
    }

    // The temporary file lies in the target's folder, so the rename that
    // replaces the target never crosses a file system.
    const std::string carpeta = Carpeta(destino);
    std::string plantilla = carpeta + "/.pluvenco-XXXXXX";
    std::vector<char> nombre(plantilla.begin(), plantilla.end());
    nombre.push_back('\0');
    const int fd = ::mkostemp(nombre.data(), O_CLOEXEC);
    if (fd < 0) return fallo(MotivoDeError(errno));
    const std::string temporal(nombre.data());

    auto abandonar = [&](int error) {
        ::unlink(temporal.c_str());
        return fallo(MotivoDeError(error));
    };

    // The replaced file keeps its permission bits (and, where allowed, its
    // owner); a new file gets those of any file the program creates.
    const mode_t permisos = existe ? (info.st_mode & 07777) : PermisosNuevos();
    if (existe && (info.st_uid != ::geteuid() || info.st_gid != ::getegid())) {
        // Only possible with privileges; without them the file is the user's own.
        [[maybe_unused]] const int ignorado = ::fchown(fd, info.st_uid, info.st_gid);
    }
    if (::fchmod(fd, permisos) != 0 || !EscribirTodo(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandonar(error);
    }
    if (::close(fd) != 0) return abandonar(errno);
    if (::rename(temporal.c_str(), destino.c_str()) != 0) return abandonar(errno);

    // Make the new name itself durable; the file is complete either way.
    const int dfd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return std::nullopt;
}

}  // namespace pluvenco
