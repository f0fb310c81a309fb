#include "topes.h"

#include <cmath>
#include <limits>

namespace pluvenco {

double TopeProfundidad(double maximo) {
    double tope = 5 * (std::trunc(maximo / 5) + 1);
    // Beyond 2^53 the step of 5 can be lost to rounding and leave the top a
    // hair below the deepest block; the next doubles up are then the top.
    while (tope <= maximo && std::isfinite(tope)) {
        tope = std::nextafter(tope, std::numeric_limits<double>::infinity());
    }
    return tope;
}

double ProfundidadMasHonda(const Tormenta& tormenta) {
    double maximo = tormenta.Maximo;
    for (int k = 1; k <= tormenta.NumIntervalos; ++k) {
        if (tormenta.Hietograma[k] > maximo) maximo = tormenta.Hietograma[k];
    }
    return maximo;
}

double LluviaTotal(const Tormenta& tormenta) {
    double total = 0;
    for (int k = 1; k <= tormenta.NumIntervalos; ++k) total += tormenta.Hietograma[k];
    return total;
}

double LluviaCalculada(const Tormenta& tormenta) {
    double total = 0;
    for (int k = 1; k <= tormenta.NumIntervalos; ++k) total += tormenta.Incremento[k];
    return total;
}

}  // namespace pluvenco
