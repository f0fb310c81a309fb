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

double TopeIntensidad(double topeProfundidad, double paso) { return (topeProfundidad * 60) / paso; }

double ProfundidadMasHonda(double masHondoCalculado, std::span<const double> hietograma) {
    double maximo = masHondoCalculado;
    for (const double bloque : hietograma) {
        if (bloque > maximo) maximo = bloque;
    }
    return maximo;
}

}  // namespace pluvenco
