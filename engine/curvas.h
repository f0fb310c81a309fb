#pragma once
// The two depth-duration relations: cumulative depth in mm at a time.

namespace pluvenco {

// Road-drainage relation of the 5.2-IC instruction: depth after th hours.
double ProfundidadDGC(double th, double P24, double FR);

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
};

}  // namespace pluvenco
