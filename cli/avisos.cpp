/*
 * Writes each warning to standard error on its own line as "aviso: ", then the prefix, then the
 * text; it writes nothing when callado is set.
 */
#include "avisos.h"

#include <cstdio>

namespace pluvenco::cli {

void EmitirAvisos(const std::vector<std::string>& avisos, bool callado, std::string_view prefijo) {
    if (callado) return;
    for (const auto& aviso : avisos) {
        std::fprintf(stderr, "aviso: %.*s%s\n", static_cast<int>(prefijo.size()), prefijo.data(),
                     aviso.c_str());
    }
}

}  // namespace pluvenco::cli
