#pragma once
// The NRCS (SCS) 24-hour storms, types I, IA, II and III: the blocks are the
// relation's 24-hour depth shared by the type's dimensionless curve.

#include "arreglos.h"

namespace pluvenco {

inline constexpr int kPuntosScs = 241;                  // 0.0 .. 24.0 h every 0.1 h
inline constexpr double kMinutosEntrePuntosScs = 6;
inline constexpr double kDuracionScs = 1440;            // minutes

// The four SCS orders.
bool EsScs(Orden orden);

// Whether a storm of that order may last `minutos`, rounded to the minute as
// the window rounds the duration: an SCS storm lasts kDuracionScs, any other
// shape any duration the checks allow.
bool DuracionAdmitida(Orden orden, double minutos);

// The share of the 24-hour depth fallen after `minutos` of an SCS storm of
// that type: the tabulated curve, linear between its points; 0 at or before
// the start, 1 at or after 24 hours.
double FraccionScs(Orden orden, double minutos);

}  // namespace pluvenco
