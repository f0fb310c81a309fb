#pragma once
// The two depth-duration relations: cumulative depth in mm at a time.

namespace pluvenco {

// Road-drainage relation of the 5.2-IC instruction: depth after th hours.
double ProfundidadDGC(double th, double P24, double FR);

// Typical IDF equation I = c / (t^a + b)^d with t in minutes: depth after t minutes.
double ProfundidadTipica(double t, double a, double b, double c, double d);

}  // namespace pluvenco
