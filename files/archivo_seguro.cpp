#include "archivo_seguro.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <random>
#include <utility>
#include <variant>
#include <vector>

#include "archivo_temporal.h"
#include "escritura_directa.h"
#include "sin_cambios.h"
#include "temporales.h"

#if !defined(RENAME_EXCHANGE)
// A system without renameat2, such as the browser's, where the page saves
// through the browser and never here: every rename fails as unsupported,
// so a save there is refused whole and nothing is half replaced.
#define RENAME_NOREPLACE 1u
#define RENAME_EXCHANGE 2u
static int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif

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
    // A pipe or a character device: written straight through, not replaced.
    bool directo = false;
    // Reached through a link of the system's own (/dev/stdout on a pipe),
    // which only opening the name itself follows.
    bool magico = false;
    struct stat info {};
};

// What can be written straight through: a pipe and a character device
// (a terminal, /dev/null). A disk's block device never is.
bool EsDirecto(mode_t modo) { return S_ISFIFO(modo) || S_ISCHR(modo); }

// Whether the kernel's rule for links in shared folders lets this user
// follow the link: a link in a folder that everybody may write and where
// only owners may remove (mode 1777, like /tmp) is followed only when it is
// the user's own or the folder owner's. Anyone may plant a link there, so
// following it would let them choose which file the save replaces.
bool PuedeSeguirse(const struct stat& carpeta, const struct stat& enlace) {
    const bool compartida = (carpeta.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !compartida || enlace.st_uid == ::geteuid() || enlace.st_uid == carpeta.st_uid;
}

// The names of a path, in order; "." and empty names left out.
std::deque<std::string> Nombres(const std::string& ruta) {
    std::deque<std::string> nombres;
    std::size_t inicio = 0;
    while (inicio <= ruta.size()) {
        const auto barra = ruta.find('/', inicio);
        const std::string nombre = ruta.substr(inicio, barra == std::string::npos ? barra : barra - inicio);
        if (!nombre.empty() && nombre != ".") nombres.push_back(nombre);
        if (barra == std::string::npos) break;
        inicio = barra + 1;
    }
    return nombres;
}

// What a file that is neither a folder nor a plain file is, in words.
std::string Clase(mode_t modo) {
    if (S_ISFIFO(modo)) return "una tubería";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "un dispositivo";
    if (S_ISSOCK(modo)) return "un socket";
    return "un archivo especial";
}

// Opens the folder `ruta` one name at a time, so that the rule for links
// in shared folders holds for every folder of the path, not only the last
// name: a link on the way is followed only where PuedeSeguirse allows. With
// `crear`, the folders missing are made. Gives an O_PATH descriptor, or the
// reason; `sinCarpeta` tells when a folder on the way does not exist.
std::variant<int, std::string> RecorrerCarpeta(const std::string& ruta, bool crear, int& enlaces,
                                               bool* sinCarpeta = nullptr) {
    std::deque<std::string> quedan = Nombres(ruta);
    const bool absoluta = !ruta.empty() && ruta.front() == '/';
    int fd = ::open(absoluta ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return MotivoDeError(errno);
    std::string camino = absoluta ? "" : ".";   // the folders walked, for messages
    const auto fallo = [&](std::string motivo) -> std::variant<int, std::string> {
        ::close(fd);
        return motivo;
    };
    while (!quedan.empty()) {
        const std::string nombre = std::move(quedan.front());
        quedan.pop_front();
        struct stat info {};
        if (::fstatat(fd, nombre.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && crear && nombre != "..") {
                if (::mkdirat(fd, nombre.c_str(), 0777) != 0 && errno != EEXIST) return fallo(MotivoDeError(errno));
                quedan.push_front(nombre);
                continue;
            }
            if (errno == ENOENT && sinCarpeta != nullptr) *sinCarpeta = true;
            return fallo(MotivoDeError(errno));
        }
        const std::string aqui = camino + "/" + nombre;
        if (S_ISLNK(info.st_mode)) {
            struct stat carpeta {};
            if (::fstat(fd, &carpeta) != 0) return fallo(MotivoDeError(errno));
            if (!PuedeSeguirse(carpeta, info)) {
                return fallo("pasa por " + aqui + ", un enlace de otro usuario en una carpeta compartida");
            }
            if (++enlaces >= kEnlacesMaximos) return fallo(MotivoDeError(ELOOP));
            std::vector<char> texto(PATH_MAX + 1);
            const ssize_t n = ::readlinkat(fd, nombre.c_str(), texto.data(), texto.size());
            if (n < 0) return fallo(MotivoDeError(errno));
            if (static_cast<std::size_t>(n) >= texto.size()) return fallo(MotivoDeError(ENAMETOOLONG));
            const std::string siguiente(texto.data(), static_cast<std::size_t>(n));
            std::deque<std::string> suyos = Nombres(siguiente);
            quedan.insert(quedan.begin(), suyos.begin(), suyos.end());
            // An absolute link starts again at the root; a relative one goes
            // on from the folder it lies in.
            if (!siguiente.empty() && siguiente.front() == '/') {
                ::close(fd);
                fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (fd < 0) return MotivoDeError(errno);
                camino.clear();
            }
            continue;
        }
        if (!S_ISDIR(info.st_mode)) return fallo(MotivoDeError(ENOTDIR));
        // O_NOFOLLOW: a link put at the name since it was looked at is not followed.
        const int siguiente = ::openat(fd, nombre.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (siguiente < 0) return fallo(MotivoDeError(errno));
        ::close(fd);
        fd = siguiente;
        camino = aqui;
    }
    return fd;
}

// Finds the file `ruta` names, following links one by one where the rule
// above allows it. Fills `destino`, or gives the reason for refusing.
std::optional<std::string> BuscarDestino(const std::string& ruta, Destino& destino) {
    std::string camino = ruta;
    bool debeSerCarpeta = false;   // a link's text ended in '/'
    int enCarpetas = 0;            // links followed on the way to the folders
    for (int enlaces = 0;; ++enlaces) {
        Partes partes = Partir(camino);
        if (partes.nombre.empty()) partes.nombre = ".";
        if (destino.carpetaFd >= 0) ::close(destino.carpetaFd);
        destino.carpetaFd = -1;
        // O_PATH: the folder is only looked into, so it need not be readable.
        bool sinCarpeta = false;
        auto abierta = RecorrerCarpeta(partes.carpeta, false, enCarpetas, &sinCarpeta);
        if (auto* motivo = std::get_if<std::string>(&abierta)) {
            if (enlaces > 0 && sinCarpeta) return std::string("es un enlace a un archivo que no existe");
            return std::move(*motivo);
        }
        destino.carpetaFd = std::get<int>(abierta);
        if (enlaces + enCarpetas >= kEnlacesMaximos) {
            return std::string("es una cadena de enlaces demasiado larga o que vuelve sobre sí misma");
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
            // A link of the system's own (/dev/stdout, /proc/self/fd/1) may
            // name a pipe or a terminal by a text that is no path: say what it is.
            struct stat nombrado {};
            if (siguiente.empty() || (siguiente.front() != '/' && siguiente.find(":[") != std::string::npos)) {
                if (::fstatat(destino.carpetaFd, destino.nombre.c_str(), &nombrado, 0) == 0 &&
                    EsDirecto(nombrado.st_mode)) {
                    destino.info = nombrado;
                    destino.existe = destino.directo = destino.magico = true;
                    return std::nullopt;
                }
                if (::fstatat(destino.carpetaFd, destino.nombre.c_str(), &nombrado, 0) == 0 &&
                    !S_ISREG(nombrado.st_mode) && !S_ISDIR(nombrado.st_mode)) {
                    return "es un enlace a " + Clase(nombrado.st_mode) + ", no a un archivo normal";
                }
                if (siguiente.empty()) return std::string("es un enlace a un archivo que no existe");
            }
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
        if (EsDirecto(info.st_mode)) {
            destino.existe = destino.directo = true;
            return std::nullopt;
        }
        if (!S_ISREG(info.st_mode)) {
            if (enlaces > 0) return "es un enlace a " + Clase(info.st_mode) + ", no a un archivo normal";
            return std::string("no es un archivo normal");
        }
        destino.existe = true;
        return std::nullopt;
    }
}

}  // namespace

// Only the outermost of nested holds changes the thread's signal mask.
thread_local int SinInterrupciones::anidadas_ = 0;

SinInterrupciones::SinInterrupciones() {
    if (anidadas_++ > 0) return;
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &senales, &antes_);
}

SinInterrupciones::~SinInterrupciones() {
    if (--anidadas_ > 0) return;
    ::pthread_sigmask(SIG_SETMASK, &antes_, nullptr);
}

namespace {

// Creates a temporary file with a fresh name ".pluvenco-XXXXXX" in the open
// folder, as CrearArchivoTemporal makes it.
int CrearTemporal(int carpetaFd, bool reemplaza, std::string& nombre) {
    static constexpr char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device azar;
    for (int intento = 0; intento < 100; ++intento) {
        nombre = ".pluvenco-";
        for (int i = 0; i < 6; ++i) nombre += kLetras[azar() % (sizeof(kLetras) - 1)];
        // Made and noted with no signal between: a handler removes every file made.
        const SinInterrupciones bloqueo;
        const int fd = CrearArchivoTemporal(carpetaFd, nombre, reemplaza);
        const int error = errno;
        if (fd >= 0) AnotarTemporal(carpetaFd, nombre);
        errno = error;
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::optional<IdentidadArchivo> IdentidadDestino(const std::string& ruta) {
    if (ruta.empty() || ruta.back() == '/') return std::nullopt;
    Destino destino;
    if (BuscarDestino(ruta, destino)) return std::nullopt;
    if (destino.existe) return IdentidadArchivo{destino.info.st_dev, destino.info.st_ino, {}};
    struct stat carpeta {};
    if (::fstat(destino.carpetaFd, &carpeta) != 0) return std::nullopt;
    return IdentidadArchivo{carpeta.st_dev, carpeta.st_ino, destino.nombre};
}

std::variant<int, std::string> AbrirCarpetaSegura(const std::string& ruta, bool crear) {
    int enlaces = 0;
    auto abierta = RecorrerCarpeta(ruta, crear, enlaces);
    if (auto* motivo = std::get_if<std::string>(&abierta)) return std::move(*motivo);
    const int camino = std::get<int>(abierta);
    const int fd = ::openat(camino, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    ::close(camino);
    if (fd < 0) return MotivoDeError(error);
    return fd;
}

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

bool ProtegidoContraEscritura(int carpetaFd, const std::string& nombre, unsigned permisos) {
    if ((permisos & 0222) == 0) return true;
    if (::faccessat(carpetaFd, nombre.c_str(), W_OK, AT_EACCESS) == 0) return false;
    // A read-only disk is not the user's protection: the save says so itself.
    return errno == EACCES || errno == EPERM;
}

namespace {

// Renames within the open folder; `flags` as for renameat2. A file system
// that knows no such flags gets a plain rename only where that does the same
// (nothing has the name); the caller learns which happened.
enum class Hecho { Intercambiado, Nuevo, Sustituido };

std::optional<Hecho> Poner(const Cambio& c) {
    const char* temporal = c.temporal.c_str();
    const char* nombre = c.nombre.c_str();
    const auto sinBanderas = [] { return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP; };
    // A name that was free when looked at is taken with one call; only a
    // file put there meanwhile makes it a replacement.
    if (c.sinNombre >= 0) {
        if (DarNombre(c.sinNombre, c.carpetaFd, c.nombre)) return Hecho::Nuevo;
        if (errno != EEXIST || !DarNombre(c.sinNombre, c.carpetaFd, c.temporal)) return std::nullopt;
    } else if (!c.existia) {
        if (::renameat2(c.carpetaFd, temporal, c.carpetaFd, nombre, RENAME_NOREPLACE) == 0) return Hecho::Nuevo;
        if (sinBanderas()) {
            if (::renameat(c.carpetaFd, temporal, c.carpetaFd, nombre) == 0) return Hecho::Nuevo;
            return std::nullopt;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    if (::renameat2(c.carpetaFd, temporal, c.carpetaFd, nombre, RENAME_EXCHANGE) == 0) {
        // A folder put at the name meanwhile goes back: a save never
        // replaces one; nor a link, where the caller refuses links.
        struct stat info {};
        if (::fstatat(c.carpetaFd, temporal, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISDIR(info.st_mode) || (c.sinEnlaces && S_ISLNK(info.st_mode)))) {
            ::renameat2(c.carpetaFd, temporal, c.carpetaFd, nombre, RENAME_EXCHANGE);
            errno = S_ISDIR(info.st_mode) ? EISDIR : ELOOP;
            return std::nullopt;
        }
        return Hecho::Intercambiado;
    }
    if (errno == ENOENT) {
        if (::renameat2(c.carpetaFd, temporal, c.carpetaFd, nombre, RENAME_NOREPLACE) == 0) return Hecho::Nuevo;
        if (!sinBanderas()) return std::nullopt;
        if (::renameat(c.carpetaFd, temporal, c.carpetaFd, nombre) == 0) return Hecho::Nuevo;
        return std::nullopt;
    }
    if (!sinBanderas()) return std::nullopt;
    // No swap on this file system: the replaced file cannot be put back.
    if (::renameat(c.carpetaFd, temporal, c.carpetaFd, nombre) == 0) return Hecho::Sustituido;
    return std::nullopt;
}

}  // namespace

std::optional<FalloCambio> CambiarJuntos(const std::vector<Cambio>& cambios) {
    // A signal that ends the program waits until the files are all in
    // place or all back: its handler removes only temporary files.
    const SinInterrupciones bloqueo;
    std::vector<Hecho> hechos;
    std::optional<FalloCambio> fallo;
    for (std::size_t i = 0; i < cambios.size(); ++i) {
        const auto hecho = Poner(cambios[i]);
        if (!hecho) {
            fallo = FalloCambio{i, errno};
            break;
        }
        hechos.push_back(*hecho);
    }
    if (fallo) {
        // Back as it was, the last change first: a file saved twice in the
        // set gets its first old bytes back.
        for (std::size_t j = hechos.size(); j-- > 0;) {
            const Cambio& c = cambios[j];
            if (hechos[j] == Hecho::Intercambiado) {
                ::renameat2(c.carpetaFd, c.temporal.c_str(), c.carpetaFd, c.nombre.c_str(), RENAME_EXCHANGE);
            } else if (hechos[j] == Hecho::Nuevo) {
                ::renameat(c.carpetaFd, c.nombre.c_str(), c.carpetaFd, c.temporal.c_str());
            }
        }
    }
    // Left under the temporary names: the swapped-out files after success,
    // every new one after a failure. A name already free is not removed again.
    for (std::size_t i = 0; i < cambios.size(); ++i) {
        const Cambio& c = cambios[i];
        const bool queda = fallo ? (i >= hechos.size() || hechos[i] != Hecho::Sustituido)
                                 : hechos[i] == Hecho::Intercambiado;
        if (queda) ::unlinkat(c.carpetaFd, c.temporal.c_str(), 0);
        OlvidarTemporal(c.carpetaFd, c.temporal);
    }
    return fallo;
}

GuardadoConjunto::~GuardadoConjunto() { Descartar(); }

void GuardadoConjunto::Descartar() {
    for (const Preparado& p : preparados_) {
        ::unlinkat(p.carpetaFd, p.temporal.c_str(), 0);
        OlvidarTemporal(p.carpetaFd, p.temporal);
        ::close(p.carpetaFd);
    }
    preparados_.clear();
    for (const Directo& d : directos_) {
        if (d.fd >= 0) ::close(d.fd);
    }
    directos_.clear();
}

ResultadoEscritura GuardadoConjunto::Anadir(const std::string& ruta, std::string_view bytes) {
    if (error_) return error_;
    auto fallo = [&](std::string motivo) {
        Descartar();
        const int codigo = CodigoDeMotivo(motivo);
        error_ = ErrorArchivo{ruta, std::move(motivo), codigo};
        return error_;
    };
    if (ruta.empty()) return fallo("no se ha indicado ningún nombre de archivo");
    if (ruta.back() == '/') return fallo("es una carpeta");

    // A link the user may follow is followed, so the file it names is the
    // one replaced; the link stays.
    Destino destino;
    if (auto motivo = BuscarDestino(ruta, destino)) return fallo(std::move(*motivo));
    const struct stat& info = destino.info;
    if (destino.directo) {
        auto abierto = AbrirDirecto(destino.carpetaFd, destino.nombre, destino.magico);
        if (auto* motivo = std::get_if<std::string>(&abierto)) return fallo(std::move(*motivo));
        directos_.push_back({std::get<int>(abierto), ruta, std::string(bytes)});
        return std::nullopt;
    }
    if (destino.existe && ProtegidoContraEscritura(destino.carpetaFd, destino.nombre, info.st_mode)) {
        return fallo(std::string(kMotivoSoloLectura));
    }
    if (destino.existe && !reescribir_ &&
        MismoContenido(destino.carpetaFd, destino.nombre, info.st_size, bytes)) {
        return std::nullopt;
    }

    // What saves into this folder that never ended left behind.
    RetirarTemporalesAbandonados(destino.carpetaFd);

    // The temporary file lies in the target's folder, so the rename that
    // replaces the target never crosses a file system.
    std::string temporal;
    const int fd = CrearTemporal(destino.carpetaFd, destino.existe, temporal);
    if (fd < 0) return fallo(errno == ENOENT ? std::string(kMotivoSinArchivosNuevos) : MotivoDeError(errno));

    auto abandonar = [&](int error) {
        ::unlinkat(destino.carpetaFd, temporal.c_str(), 0);
        OlvidarTemporal(destino.carpetaFd, temporal);
        return fallo(MotivoDeError(error));
    };

    const bool bien = !destino.existe || HeredarDuenoYPermisos(fd, info);
    if (!bien || !EscribirTodo(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandonar(error);
    }
    if (::close(fd) != 0) return abandonar(errno);

    preparados_.push_back({destino.carpetaFd, std::move(temporal), std::move(destino.nombre), ruta, destino.existe});
    destino.carpetaFd = -1;   // the set holds the folder now
    return std::nullopt;
}

ResultadoEscritura GuardadoConjunto::Confirmar() {
    if (error_) return error_;
    for (Directo& d : directos_) {
        bool bien = EscribirTodo(d.fd, d.bytes);
        int error = errno;
        if (::close(d.fd) != 0 && bien) {
            bien = false;
            error = errno;
        }
        d.fd = -1;
        if (!bien) {
            error_ = ErrorArchivo{d.ruta, MotivoDeError(error), error};
            Descartar();
            return error_;
        }
    }
    directos_.clear();
    std::vector<Cambio> cambios;
    for (const Preparado& p : preparados_) cambios.push_back({p.carpetaFd, p.temporal, p.nombre, p.existia});
    if (const auto fallo = CambiarJuntos(cambios)) {
        error_ = ErrorArchivo{preparados_[fallo->indice].ruta, MotivoDeError(fallo->error), fallo->error};
    } else {
        // Make the new names themselves durable; the files are complete either way.
        for (const Preparado& p : preparados_) {
            const int dfd = ::openat(p.carpetaFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dfd >= 0) {
                ::fsync(dfd);
                ::close(dfd);
            }
        }
    }
    for (const Preparado& p : preparados_) ::close(p.carpetaFd);
    preparados_.clear();
    return error_;
}

ResultadoEscritura EscribirArchivoCompleto(const std::string& ruta, std::string_view bytes, bool reescribir) {
    GuardadoConjunto guardado(reescribir);
    if (auto error = guardado.Anadir(ruta, bytes)) return error;
    return guardado.Confirmar();
}

}  // namespace pluvenco
