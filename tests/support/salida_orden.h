#pragma once
// What a shell command prints on standard output, and its exit status, for
// tests that check a file with a tool of the system (unzip).

#include <cstdio>
#include <string>
#include <utility>

namespace pluvenco::prueba {

inline std::pair<std::string, int> SalidaDeOrden(const std::string& orden) {
    std::string salida;
    FILE* tubo = popen(orden.c_str(), "r");
    if (tubo == nullptr) return {"", -1};
    char bufer[4096];
    std::size_t n;
    while ((n = std::fread(bufer, 1, sizeof bufer, tubo)) > 0) salida.append(bufer, n);
    return {salida, pclose(tubo)};
}

}  // namespace pluvenco::prueba
