// The general number format reads back, under the same settings, as the
// number it wrote: writing that number again gives the very same text, and
// the text is within 15-significant-digit rounding of the original double.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "conversiones.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    if (tamano < sizeof(double) + 1) return 0;
    double valor;
    std::memcpy(&valor, datos, sizeof valor);
    if (!std::isfinite(valor)) return 0;
    const pluvenco::ConfiguracionRegional ajustes[] = {{".", ""}, {",", "."}, {",", ""}};
    const auto& regional = ajustes[datos[sizeof(double)] % 3];

    const std::string texto = pluvenco::FormatoGeneral(valor, regional);
    const double leido = pluvenco::LeerNumeroInicial(texto, regional);
    const auto regionalLeido = pluvenco::LeerNumeroRegional(texto, regional);
    const bool bien = pluvenco::FormatoGeneral(leido, regional) == texto && regionalLeido &&
                      *regionalLeido == leido &&
                      (std::fabs(valor) < 1e-300 || std::fabs(leido - valor) <= std::fabs(valor) * 5e-14);
    if (!bien) {
        std::fprintf(stderr, "%.17g -> '%s' -> %.17g\n", valor, texto.c_str(), leido);
        std::abort();
    }
    return 0;
}
