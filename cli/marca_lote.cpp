#include "marca_lote.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace pluvenco::cli {
namespace {

constexpr std::string_view kMarca = ".marca";
constexpr std::size_t kLargoId = 16;

std::string NuevoId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device azar;
    std::string id;
    for (std::size_t i = 0; i < kLargoId; ++i) id += kHex[azar() & 0xF];
    return id;
}

bool EsId(std::string_view texto) {
    if (texto.size() != kLargoId) return false;
    for (const char c : texto) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool SoloCifras(std::string_view texto) {
    if (texto.empty()) return false;
    for (const char c : texto) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The batch a file of the folder belongs to: its id, and whether it is the
// mark; nothing for any other file.
struct NombreDeLote {
    std::string id;
    bool marca;
};
std::optional<NombreDeLote> DeLote(std::string_view nombre) {
    if (nombre.substr(0, kPrefijoLote.size()) != kPrefijoLote) return std::nullopt;
    nombre.remove_prefix(kPrefijoLote.size());
    if (nombre.size() <= kLargoId || !EsId(nombre.substr(0, kLargoId))) return std::nullopt;
    const std::string id(nombre.substr(0, kLargoId));
    const std::string_view resto = nombre.substr(kLargoId);
    if (resto == kMarca) return NombreDeLote{id, true};
    if (resto[0] == '-' && SoloCifras(resto.substr(1))) return NombreDeLote{id, false};
    return std::nullopt;
}

// Whether the open file is still the one the folder names.
bool SigueEnlazado(int carpetaFd, const std::string& nombre, int fd) {
    struct stat abierto {}, enlazado {};
    return ::fstat(fd, &abierto) == 0 &&
           ::fstatat(carpetaFd, nombre.c_str(), &enlazado, AT_SYMLINK_NOFOLLOW) == 0 &&
           abierto.st_dev == enlazado.st_dev && abierto.st_ino == enlazado.st_ino;
}

// The temporary files of the folder's other batches, by batch id; a mark
// alone gives its id an empty list.
std::map<std::string, std::vector<std::string>> TemporalesAjenos(int carpetaFd, std::string_view propio) {
    std::map<std::string, std::vector<std::string>> temporales;
    const int copia = ::dup(carpetaFd);
    DIR* dir = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (dir == nullptr) {
        if (copia >= 0) ::close(copia);
        return temporales;
    }
    while (const dirent* entrada = ::readdir(dir)) {
        const auto lote = DeLote(entrada->d_name);
        if (!lote || lote->id == propio) continue;
        auto& lista = temporales[lote->id];
        if (!lote->marca) lista.push_back(entrada->d_name);
    }
    ::closedir(dir);
    return temporales;
}

}  // namespace

std::string NombreMarca(std::string_view id) {
    return std::string(kPrefijoLote) + std::string(id) + std::string(kMarca);
}

std::string NombreTemporalLote(std::string_view id, std::size_t n) {
    return std::string(kPrefijoLote) + std::string(id) + "-" + std::to_string(n);
}

std::variant<MarcaLote, int> TomarMarca(int carpetaFd) {
    // The mark is locked for as long as the batch runs. A batch cleaning up
    // may take a fresh mark in the instant before it is locked, so the lock
    // only counts if the mark is still there afterwards.
    for (;;) {
        std::string id = NuevoId();
        const std::string nombre = NombreMarca(id);
        const int fd = ::openat(carpetaFd, nombre.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (!SigueEnlazado(carpetaFd, nombre, fd)) {
            ::close(fd);
            continue;
        }
        return MarcaLote{fd, std::move(id)};
    }
}

void RetirarRestos(int carpetaFd, std::string_view propio) {
    for (const auto& [id, lista] : TemporalesAjenos(carpetaFd, propio)) {
        // A batch makes its mark before its first temporary file and removes
        // it after its last, so temporary files without a mark are a dead
        // batch's; with a mark, they are only if nobody holds it.
        const std::string marca = NombreMarca(id);
        const int fd = ::openat(carpetaFd, marca.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno != ENOENT) continue;
        if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SigueEnlazado(carpetaFd, marca, fd))) {
            ::close(fd);
            continue;
        }
        for (const std::string& nombre : lista) ::unlinkat(carpetaFd, nombre.c_str(), 0);
        if (fd >= 0) {
            ::unlinkat(carpetaFd, marca.c_str(), 0);
            ::close(fd);
        }
    }
}

}  // namespace pluvenco::cli
