#include "archivo_seguro.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace pluvenco {

namespace {

// Links followed in one save, as the kernel allows in one path.
constexpr int kEnlacesMaximos = 40;

// A path split into its folder ("." for a bare name) and its last name.
struct Partes {
    std::string carpeta;
    std::string nombre;
};
Partes Partir(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos) return {".", ruta};
    if (barra == 0) return {"/", ruta.substr(1)};
    return {ruta.substr(0, barra), ruta.substr(barra + 1)};
}

// The file a save replaces or creates: its folder, held open so that the
// name cannot be moved to another folder meanwhile, and its name there.
class Destino {
public:
    Destino() = default;
    Destino(const Destino&) = delete;
    Destino& operator=(const Destino&) = delete;
    ~Destino() {
        if (carpetaFd >= 0) ::close(carpetaFd);
    }

    int carpetaFd = -1;
    std::string nombre;
    bool existe = false;
    struct stat info {};
};

// Whether the kernel's rule for links in shared folders lets this user
// follow the link: a link in a folder that everybody may write and where
// only owners may remove (mode 1777, like /tmp) is followed only when it is
// the user's own or the folder owner's. Anyone may plant a link there, so
// following it would let them choose which file the save replaces.
bool PuedeSeguirse(const struct stat& carpeta, const struct stat& enlace) {
    const bool compartida = (carpeta.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !compartida || enlace.st_uid == ::geteuid() || enlace.st_uid == carpeta.st_uid;
}

// Finds the file `ruta` names, following links one by one where the rule
// above allows it. Fills `destino`, or gives the reason for refusing.
std::optional<std::string> BuscarDestino(const std::string& ruta, Destino& destino) {
    std::string camino = ruta;
    bool debeSerCarpeta = false;   // a link's text ended in '/'
    for (int enlaces = 0;; ++enlaces) {
        Partes partes = Partir(camino);
        if (partes.nombre.empty()) partes.nombre = ".";
        if (destino.carpetaFd >= 0) ::close(destino.carpetaFd);
        // O_PATH: the folder is only looked into, so it need not be readable.
        destino.carpetaFd = ::open(partes.carpeta.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (destino.carpetaFd < 0) {
            if (enlaces > 0 && errno == ENOENT) return std::string("es un enlace a un archivo que no existe");
            return MotivoDeError(errno);
        }
        destino.nombre = std::move(partes.nombre);

        struct stat& info = destino.info;
        if (::fstatat(destino.carpetaFd, destino.nombre.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return MotivoDeError(errno);
            // A new file; but a link that names nothing is not a new name
            // to write: it would be replaced by a file, or create one elsewhere.
            if (enlaces > 0) return std::string("es un enlace a un archivo que no existe");
            destino.existe = false;
            return std::nullopt;
        }
        if (S_ISLNK(info.st_mode)) {
            struct stat carpeta {};
            if (::fstat(destino.carpetaFd, &carpeta) != 0) return MotivoDeError(errno);
            if (!PuedeSeguirse(carpeta, info)) {
                if (enlaces == 0) return std::string("es un enlace de otro usuario en una carpeta compartida");
                return "lleva a " + camino + ", un enlace de otro usuario en una carpeta compartida";
            }
            if (enlaces + 1 >= kEnlacesMaximos) {
                return std::string("es una cadena de enlaces demasiado larga o que vuelve sobre sí misma");
            }
            std::vector<char> texto(PATH_MAX + 1);
            const ssize_t n = ::readlinkat(destino.carpetaFd, destino.nombre.c_str(), texto.data(), texto.size());
            if (n < 0) return MotivoDeError(errno);
            if (static_cast<std::size_t>(n) >= texto.size()) return MotivoDeError(ENAMETOOLONG);
            std::string siguiente(texto.data(), static_cast<std::size_t>(n));
            if (siguiente.empty()) return std::string("es un enlace a un archivo que no existe");
            while (siguiente.size() > 1 && siguiente.back() == '/') {
                siguiente.pop_back();
                debeSerCarpeta = true;
            }
            // A relative link names a file from the folder it lies in.
            if (siguiente.front() != '/') {
                const std::string carpetaDelEnlace = Partir(camino).carpeta;
                siguiente = carpetaDelEnlace + "/" + siguiente;
            }
            camino = std::move(siguiente);
            continue;
        }
        // Refused before anything is written: renaming over a folder
        // would fail at the very end or, if it is empty, replace it.
        if (S_ISDIR(info.st_mode)) {
            return std::string(enlaces > 0 ? "es un enlace a una carpeta" : "es una carpeta");
        }
        if (debeSerCarpeta) return MotivoDeError(ENOTDIR);
        if (!S_ISREG(info.st_mode)) return std::string("no es un archivo normal");
        destino.existe = true;
        return std::nullopt;
    }
}

// Creates a temporary file with a fresh name ".pluvenco-XXXXXX" in the open
// folder. Never follows a link, and the kernel applies the process's
// file-creation mask to `permisos`, which is only read, never changed.
int CrearTemporal(int carpetaFd, mode_t permisos, std::string& nombre) {
    static constexpr char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device azar;
    for (int intento = 0; intento < 100; ++intento) {
        nombre = ".pluvenco-";
        for (int i = 0; i < 6; ++i) nombre += kLetras[azar() % (sizeof(kLetras) - 1)];
        const int fd = ::openat(carpetaFd, nombre.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permisos);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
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

    // A link the user may follow is followed, so the file it names is the
    // one replaced; the link stays.
    Destino destino;
    if (auto motivo = BuscarDestino(ruta, destino)) return fallo(std::move(*motivo));
    const struct stat& info = destino.info;

    // The temporary file lies in the target's folder, so the rename that
    // replaces the target never crosses a file system. A new file gets the
    // permission bits of any file the program creates (0666 less the mask);
    // a replacement starts private and takes the replaced file's bits below.
    std::string temporal;
    const int fd = CrearTemporal(destino.carpetaFd, destino.existe ? 0600 : 0666, temporal);
    if (fd < 0) return fallo(MotivoDeError(errno));

    auto abandonar = [&](int error) {
        ::unlinkat(destino.carpetaFd, temporal.c_str(), 0);
        return fallo(MotivoDeError(error));
    };

    bool bien = true;
    if (destino.existe) {
        // The replaced file keeps its permission bits (and, where allowed,
        // its owner).
        if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
            // Only possible with privileges; without them the file is the user's own.
            [[maybe_unused]] const int ignorado = ::fchown(fd, info.st_uid, info.st_gid);
        }
        bien = ::fchmod(fd, info.st_mode & 07777) == 0;
    }
    if (!bien || !EscribirTodo(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandonar(error);
    }
    if (::close(fd) != 0) return abandonar(errno);
    // The rename replaces whatever has the name now and never follows a link.
    if (::renameat(destino.carpetaFd, temporal.c_str(), destino.carpetaFd, destino.nombre.c_str()) != 0) {
        return abandonar(errno);
    }

    // Make the new name itself durable; the file is complete either way.
    const int dfd = ::openat(destino.carpetaFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return std::nullopt;
}

}  // namespace pluvenco
