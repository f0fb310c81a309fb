#pragma once
// Runs a piece of work in a child process set up by `preparar` (a limit, or
// another user), and brings back the text the work returned.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

namespace pluvenco::prueba {

// The text `trabajo` returned in the child, or nothing when `preparar`
// failed there or the child could not run the work to the end.
inline std::optional<std::string> EnProcesoHijo(const std::function<bool()>& preparar,
                                                const std::function<std::string()>& trabajo) {
    int tubo[2];
    if (::pipe(tubo) != 0) return std::nullopt;
    const pid_t hijo = ::fork();
    if (hijo < 0) return std::nullopt;
    if (hijo == 0) {
        ::close(tubo[0]);
        if (!preparar()) ::_exit(2);
        const std::string salida = trabajo();
        const bool escrito =
            ::write(tubo[1], salida.data(), salida.size()) == static_cast<ssize_t>(salida.size());
        ::_exit(escrito ? 0 : 3);
    }
    ::close(tubo[1]);
    std::string salida;
    char buf[512];
    ssize_t n;
    while ((n = ::read(tubo[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) salida.append(buf, static_cast<std::size_t>(n));
    }
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return std::nullopt;
    return salida;
}

}  // namespace pluvenco::prueba
