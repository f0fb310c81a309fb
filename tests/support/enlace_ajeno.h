#pragma once
// Symbolic links as another user would plant them: made here, then handed
// with lchown to the unprivileged user "nobody", which only root may do.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace pluvenco::prueba {

struct Usuario {
    uid_t uid;
    gid_t gid;
};

// "nobody", when this process may give files to it (it runs as root).
inline std::optional<Usuario> OtroUsuario() {
    if (::geteuid() != 0) return std::nullopt;
    const passwd* p = ::getpwnam("nobody");
    if (p == nullptr || p->pw_uid == 0) return std::nullopt;
    return Usuario{p->pw_uid, p->pw_gid};
}

inline constexpr const char* kSinOtroUsuario =
    "only root can give a link to the user nobody (lchown); run the suite as root";

// Makes `enlace` a link to `texto`, owned by `dueno` when given.
inline bool PlantarEnlace(const std::string& texto, const std::string& enlace,
                          std::optional<Usuario> dueno = std::nullopt) {
    if (::symlink(texto.c_str(), enlace.c_str()) != 0) return false;
    return !dueno || ::lchown(enlace.c_str(), dueno->uid, dueno->gid) == 0;
}

// A folder with the given permission bits (umask aside), owned by `dueno`
// when given.
inline bool CrearCarpeta(const std::string& ruta, mode_t permisos,
                         std::optional<Usuario> dueno = std::nullopt) {
    if (::mkdir(ruta.c_str(), 0700) != 0 || ::chmod(ruta.c_str(), permisos) != 0) return false;
    return !dueno || ::chown(ruta.c_str(), dueno->uid, dueno->gid) == 0;
}

// The text of a link; empty when `ruta` is no link.
inline std::string TextoEnlace(const std::string& ruta) {
    char texto[4096];
    const ssize_t n = ::readlink(ruta.c_str(), texto, sizeof texto);
    return n > 0 ? std::string(texto, static_cast<std::size_t>(n)) : std::string();
}

// The owner of the file itself, not of what a link names.
inline uid_t DuenoDe(const std::string& ruta) {
    struct stat info {};
    return ::lstat(ruta.c_str(), &info) == 0 ? info.st_uid : static_cast<uid_t>(-1);
}

}  // namespace pluvenco::prueba
