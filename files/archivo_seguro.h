#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file in the
// same folder, which replaces the target only once every byte is on disk.
// A symbolic link is followed only where the kernel's rule for shared
// folders would follow it (not another user's link in a folder of mode
// 1777); a link that names nothing or names a folder is refused. A file the
// user protected against writing is never replaced.

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "error_archivo.h"

namespace pluvenco {

// A file that already holds exactly `bytes` is left as it is (same
// contents, same time), unless `reescribir`. A pipe or a character device
// (/dev/stdout, /dev/null, a FIFO) is written straight through.
ResultadoEscritura EscribirArchivoCompleto(const std::string& ruta, std::string_view bytes,
                                           bool reescribir = false);

// Which file a save to `ruta` writes, after the links it may follow: an
// existing file's device and inode, or a new file's folder (device and
// inode) and name. Two spellings of one file ("x.json", "./x.json", a link
// to it) give the same; nothing when the save would be refused.
struct IdentidadArchivo {
    dev_t dispositivo;
    ino_t nodo;
    std::string nombre;   // empty for an existing file
    bool operator==(const IdentidadArchivo&) const = default;
};
std::optional<IdentidadArchivo> IdentidadDestino(const std::string& ruta);

// Opens the folder `ruta` for reading, and with `crear` makes the folders of
// it that are missing. Every link on the way is followed only where the
// rule for shared folders lets a save follow one; the descriptor, or the reason.
std::variant<int, std::string> AbrirCarpetaSegura(const std::string& ruta, bool crear);

// The reason a file cannot be made in a folder that exists but takes no new
// files (a file system of the system's own, such as /proc).
inline constexpr std::string_view kMotivoSinArchivosNuevos =
    "la carpeta existe pero no admite archivos nuevos (es del propio sistema, como /proc)";

// Writes every byte to the open file, going on after an interrupted write;
// false (with errno set) when the disk refuses some.
bool EscribirTodo(int fd, std::string_view bytes);

// The reason a save over a protected file is refused.
inline constexpr std::string_view kMotivoSoloLectura = "es de solo lectura";

// Whether the existing file `nombre` of the open folder, with these
// permission bits, is protected against writing: no write bit for anyone
// (which holds even for the administrator, whom the system lets write
// anything), or a file this user may not write.
bool ProtegidoContraEscritura(int carpetaFd, const std::string& nombre, unsigned permisos);

// A temporary file already written, and the name it takes in its folder.
struct Cambio {
    int carpetaFd;
    std::string temporal;
    std::string nombre;
    // Whether the name held a file when it was looked at: a new name is
    // taken with one rename, a replaced file is swapped.
    bool existia = true;
    // A link found at the name is put back and the change fails with ELOOP.
    bool sinEnlaces = false;
    // A file with no name yet (CrearArchivoSinNombre), open here: it takes
    // the free name with one call, or `temporal` first when the name was
    // taken meanwhile and it replaces the file there.
    int sinNombre = -1;
};
struct FalloCambio {
    std::size_t indice;   // the change that could not be made
    int error;            // its errno
};

// SIGINT and SIGTERM wait while one lives: a program's handler that removes
// the temporary files then finds them all noted, and a set of files is put
// in place all or none. Holds nest within a thread at no cost, so a caller
// that puts many sets in place holds them once around all of them.
class SinInterrupciones {
public:
    SinInterrupciones();
    ~SinInterrupciones();
    SinInterrupciones(const SinInterrupciones&) = delete;
    SinInterrupciones& operator=(const SinInterrupciones&) = delete;

private:
    static thread_local int anidadas_;
    sigset_t antes_{};
};

// Gives each temporary file its name, all or none. A replaced file is swapped
// with its temporary file, so that it can be put back when a later change
// fails. Every temporary file is gone afterwards; the folders are not synced.
std::optional<FalloCambio> CambiarJuntos(const std::vector<Cambio>& cambios);

// Several files saved together: Anadir writes each one whole to a temporary
// file beside its target, with every check of a single save; Confirmar puts
// them all in place, or none. A set not confirmed removes its temporary
// files, and after a failure the set only gives that failure again.
// A file whose bytes would not change is left alone unless `reescribir`.
// A pipe or a character device is opened by Anadir (so a pipe nobody reads
// fails before anything is written) and written by Confirmar once every
// file is ready and before any takes its name: like standard output, its
// bytes cannot be taken back.
class GuardadoConjunto {
public:
    explicit GuardadoConjunto(bool reescribir = false) : reescribir_(reescribir) {}
    GuardadoConjunto(const GuardadoConjunto&) = delete;
    GuardadoConjunto& operator=(const GuardadoConjunto&) = delete;
    ~GuardadoConjunto();

    ResultadoEscritura Anadir(const std::string& ruta, std::string_view bytes);
    ResultadoEscritura Confirmar();

private:
    struct Preparado {
        int carpetaFd;
        std::string temporal;
        std::string nombre;
        std::string ruta;   // as the user gave it, for messages
        bool existia;
    };
    struct Directo {
        int fd;
        std::string ruta;
        std::string bytes;
    };
    void Descartar();

    bool reescribir_ = false;
    std::vector<Preparado> preparados_;
    std::vector<Directo> directos_;
    ResultadoEscritura error_;
};

}  // namespace pluvenco
