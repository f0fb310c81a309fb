#include "curvas.h"

#include <cmath>

namespace pluvenco {

double ExponenteDGC(double th) {
    // K = 28^0.1 is taken afresh on every pass, in the order the relation is written.
    const double K = std::pow(28.0, 0.1);
    return (K - std::pow(th, 0.1)) / (K - 1.0);
}

double ProfundidadDGC(double th, double P24, double FR) { return ProfundidadDGC(th, P24, FR, ExponenteDGC(th)); }

double ProfundidadTipica(double t, double a, double b, double c, double d) {
    // t in minutes inside the equation; the depth factor in hours.
    const double th = t / 60.0;
    return th * (c / std::pow(std::pow(t, a) + b, d));
}

}  // namespace pluvenco

namespace pluvenco {

double Relacion::ExponenteEn(double t) { return ExponenteDGC(t / 60.0); }

double Relacion::Profundidad(double t) const {
    if (!(t > 0)) return 0;
    if (dgc) return Profundidad(t, ExponenteEn(t));
    const double p = ProfundidadTipica(t, a, b, c, d);
    return multiplicador == 1 ? p : p * multiplicador;
}

}  // namespace pluvenco
