#include "chicago.h"

#include <algorithm>
#include <cmath>

namespace pluvenco {

double AcumuladaChicago(double t, double duracion, double r, const ProfundidadAcumulada& P) {
    // The ends are exact, so the blocks add up to the relation's full depth.
    if (!(t > 0)) return 0;
    if (t >= duracion) return P(duracion);
    if (r <= 0) return P(t);
    if (r >= 1) return P(duracion) - P(duracion - t);
    // Before the peak the storm is the relation run backwards, squeezed into
    // r of the time; after it, run forwards in the remaining 1 - r. The
    // stretched times never pass the duration, whatever the rounding.
    const double pico = r * duracion;
    if (t <= pico) return r * P(duracion) - r * P(std::min((pico - t) / r, duracion));
    return r * P(duracion) + (1 - r) * P(std::min((t - pico) / (1 - r), duracion));
}

std::optional<std::vector<double>> TormentaChicago(int n, double paso, double duracion, double r,
                                                   const ProfundidadAcumulada& P) {
    std::vector<double> bloques(static_cast<std::size_t>(n > 0 ? n : 0));
    double anterior = 0;
    for (int k = 1; k <= n; ++k) {
        // The last block ends at the duration itself, not at n * paso rounded.
        const double t = k == n ? duracion : k * paso;
        const double actual = AcumuladaChicago(t, duracion, r, P);
        double& bloque = bloques[static_cast<std::size_t>(k - 1)];
        bloque = actual - anterior;
        if (!std::isfinite(actual) || !(std::fabs(bloque) <= kProfundidadMaximaBloque)) {
            return std::nullopt;
        }
        anterior = actual;
    }
    return bloques;
}

}  // namespace pluvenco
