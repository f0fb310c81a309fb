#pragma once
// Runs a piece of work in a child process whose files may not grow past a
// limit, as on a disk that fills up part-way. SIGXFSZ is ignored there, so a
// write past the limit fails with EFBIG instead of killing the child.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

namespace pluvenco::prueba {

// Gives the text the work returned in the child, or nothing when the child
// could not run it to the end.
inline std::optional<std::string> EnDiscoLleno(rlim_t limite, const std::function<std::string()>& trabajo) {
    int tubo[2];
    if (::pipe(tubo) != 0) return std::nullopt;
    const pid_t hijo = ::fork();
    if (hijo < 0) return std::nullopt;
    if (hijo == 0) {
        ::close(tubo[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{limite, limite};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(2);
        const std::string salida = trabajo();
        const bool escrito =
            ::write(tubo[1], salida.data(), salida.size()) == static_cast<ssize_t>(salida.size());
        ::_exit(escrito ? 0 : 3);
    }
    ::close(tubo[1]);
    std::string salida;
    char buf[512];
    ssize_t n;
    while ((n = ::read(tubo[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) salida.append(buf, static_cast<std::size_t>(n));
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return std::nullopt;
    return salida;
}

}  // namespace pluvenco::prueba
