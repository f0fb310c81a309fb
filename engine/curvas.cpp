#include "curvas.h"

#include <bit>
#include <cmath>

namespace pluvenco {

double ExponenteDGC(double th) {
    // K = 28^0.1 is taken afresh on every pass, in the order the relation is written.
    const double K = std::pow(28.0, 0.1);
    return (K - std::pow(th, 0.1)) / (K - 1.0);
}

double ProfundidadDGC(double th, double P24, double FR, double exponente) {
    const double base = (th * P24) / 24.0;
    return base * std::pow(FR, exponente);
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

double Relacion::Profundidad(double t, double exponente) const {
    if (!(t > 0)) return 0;
    const double p = ProfundidadDGC(t / 60.0, P24, FR, exponente);
    return multiplicador == 1 ? p : p * multiplicador;
}

std::span<const double> ExponentesCompartidos::De(int n, double paso) {
    const std::pair<int, std::uint64_t> clave{n, std::bit_cast<std::uint64_t>(paso)};
    if (ultimo_ != nullptr && clave == claveUltima_) return *ultimo_;
    auto hallado = conjuntos_.find(clave);
    if (hallado == conjuntos_.end()) {
        if (conjuntos_.size() >= kConjuntos) conjuntos_.clear();
        std::vector<double> exponentes(static_cast<std::size_t>(n > 0 ? n : 0));
        for (int k = 1; k <= n; ++k) exponentes[k - 1] = Relacion::ExponenteEn(k * paso);
        hallado = conjuntos_.emplace(clave, std::move(exponentes)).first;
    }
    ultimo_ = &hallado->second;
    claveUltima_ = clave;
    return *ultimo_;
}

}  // namespace pluvenco
