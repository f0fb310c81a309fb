#pragma once
// Runs a piece of work in a child process whose files may not grow past a
// limit, as on a disk that fills up part-way. SIGXFSZ is ignored there, so a
// write past the limit fails with EFBIG instead of killing the child.

#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <optional>
#include <string>

#include "proceso_hijo.h"

namespace pluvenco::prueba {

// Gives the text the work returned in the child, or nothing when the child
// could not run it to the end.
inline std::optional<std::string> EnDiscoLleno(rlim_t limite, const std::function<std::string()>& trabajo) {
    return EnProcesoHijo(
        [limite] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit lim{limite, limite};
            return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
        },
        trabajo);
}

}  // namespace pluvenco::prueba
