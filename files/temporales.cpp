#include "temporales.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

namespace pluvenco {
namespace {

// One save writes a few files at a time; more than this at once are not
// noted, and only the next save's sweep removes them.
constexpr int kHuecos = 64;
constexpr std::size_t kLargoNombre = 32;

// 0 free, 1 being filled, 2 noted: the handler reads only noted ones.
struct Hueco {
    std::atomic<int> estado{0};
    int carpetaFd = -1;
    char nombre[kLargoNombre] = {};
};
Hueco huecos[kHuecos];

constexpr std::string_view kPrefijo = ".pluvenco-";
constexpr std::size_t kLetras = 6;

}  // namespace

void AnotarTemporal(int carpetaFd, const std::string& nombre) {
    if (nombre.size() >= kLargoNombre) return;
    for (Hueco& h : huecos) {
        int libre = 0;
        if (!h.estado.compare_exchange_strong(libre, 1)) continue;
        h.carpetaFd = carpetaFd;
        std::memcpy(h.nombre, nombre.c_str(), nombre.size() + 1);
        h.estado.store(2);
        return;
    }
}

void OlvidarTemporal(int carpetaFd, const std::string& nombre) {
    for (Hueco& h : huecos) {
        if (h.estado.load() == 2 && h.carpetaFd == carpetaFd && nombre == h.nombre) {
            h.estado.store(0);
            return;
        }
    }
}

void BorrarTemporalesEnCurso() {
    for (Hueco& h : huecos) {
        if (h.estado.load() == 2) ::unlinkat(h.carpetaFd, h.nombre, 0);
    }
}

bool EsTemporal(const std::string& nombre) {
    if (nombre.size() != kPrefijo.size() + kLetras || nombre.compare(0, kPrefijo.size(), kPrefijo) != 0) {
        return false;
    }
    for (std::size_t i = kPrefijo.size(); i < nombre.size(); ++i) {
        const char c = nombre[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

void RetirarTemporalesAbandonados(int carpetaFd) {
    const int fd = ::openat(carpetaFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;   // a folder that cannot be listed keeps them
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    std::vector<std::string> viejos;
    const std::time_t ahora = std::time(nullptr);
    while (const dirent* entrada = ::readdir(dir)) {
        const std::string nombre = entrada->d_name;
        if (!EsTemporal(nombre)) continue;
        struct stat info {};
        if (::fstatat(carpetaFd, nombre.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Only this user's own plain files: never another's, never a link.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        if (ahora - info.st_mtime < kEdadAbandonado) continue;
        viejos.push_back(nombre);
    }
    ::closedir(dir);
    for (const std::string& nombre : viejos) ::unlinkat(carpetaFd, nombre.c_str(), 0);
}

}  // namespace pluvenco
