/*
 * Gives each test its own folder from mkdtemp, builds paths inside it with operator/, lists its
 * names, and deletes it with the object; the free functions read, write and stat files there.
 */
#pragma once
// A fresh folder under /tmp for one test, removed with everything in it.

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace pluvenco::prueba {

class CarpetaTemporal {
public:
    CarpetaTemporal() {
        // mkdtemp fills in the six X's in place, so the template must be a writable array.
        char plantilla[] = "/tmp/pluvenco-prueba-XXXXXX";
        const char* creada = ::mkdtemp(plantilla);
        if (creada == nullptr) throw std::runtime_error("mkdtemp failed");
        ruta_ = creada;
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(ruta_, ec);
    }
    // A copy would remove the same folder a second time.
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::string& Ruta() const { return ruta_; }
    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }

    // The names in the folder, hidden ones included.
    std::set<std::string> Nombres() const {
        std::set<std::string> nombres;
        for (const auto& e : std::filesystem::directory_iterator(ruta_))
            nombres.insert(e.path().filename().string());
        return nombres;
    }

private:
    std::string ruta_;
};

inline std::string LeerBytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void EscribirBytes(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

inline mode_t Permisos(const std::string& ruta) {
    struct stat info {};
    // A failed stat gives all bits set; otherwise only the permission, setuid, setgid and sticky
    // bits remain, so 0100644 gives 0644.
    if (::stat(ruta.c_str(), &info) != 0) return static_cast<mode_t>(-1);
    return info.st_mode & 07777;
}

}  // namespace pluvenco::prueba
