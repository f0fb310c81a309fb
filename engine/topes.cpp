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

double ProfundidadMasHonda(double masHondoCalculado, std::span<const double> hietograma) {
    double maximo = masHondoCalculado;
    for (const double bloque : hietograma) {
        if (bloque > maximo) maximo = bloque;
    }
    return maximo;
}

double LluviaTotal(std::span<const double> hietograma) {
    double total = 0;
    for (const double bloque : hietograma) total += bloque;
    return total;
}

double LluviaCalculada(std::span<const double> calculados) {
    double total = 0;
    for (const double bloque : calculados) total += bloque;
    return total;
}

}  // namespace pluvenco
