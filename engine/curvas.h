#pragma once
// The two depth-duration relations: cumulative depth in mm at a time.

#include <cmath>

namespace pluvenco {

// Road-drainage relation of the 5.2-IC instruction: depth after th hours.
double ProfundidadDGC(double th, double P24, double FR);

// The same relation in its two parts: the exponent of FR, which depends on
// the time alone, and the depth from that exponent. ProfundidadDGC is the
// second applied to the first; storms that end blocks at the same times share
// the exponents and so take one power per block instead of two.
double ExponenteDGC(double th);
inline double ProfundidadDGC(double th, double P24, double FR, double exponente) {
    const double base = (th * P24) / 24.0;
    return base * std::pow(FR, exponente);
}

// Typical IDF equation I = c / (t^a + b)^d with t in minutes: depth after t minutes.
double ProfundidadTipica(double t, double a, double b, double c, double d);

// One of the two relations with its parameters, as the blocks are computed
// from it: the depth after t minutes, the road-drainage relation taking
// th = t / 60 hours. No time has passed at t <= 0, so the depth there is 0.
struct Relacion {
    bool dgc = false;
    double P24 = 0, FR = 0;        // road-drainage relation
    double a = 0, b = 0, c = 0, d = 0;  // typical equation
    double multiplicador = 1;      // areal reduction times rainfall factor

    double Profundidad(double t) const;
    // The road-drainage relation at t minutes with the exponent ExponenteEn(t)
    // already taken: the same number as Profundidad(t).
    double Profundidad(double t, double exponente) const {
        if (!(t > 0)) return 0;
        const double p = ProfundidadDGC(t / 60.0, P24, FR, exponente);
        return multiplicador == 1 ? p : p * multiplicador;
    }
    static double ExponenteEn(double t);
};

}  // namespace pluvenco
