#pragma once
// The ranges the core's checks hold every storm to, and the block limits of
// the front ends. Each front end passes its own block limit to the core
// (ParametrosTormenta::maxIntervalos); the window's is kMaxIntervalos
// (tormenta.h), whose blocks it keeps inline.

#include "tormenta.h"

namespace pluvenco {

inline constexpr double kDuracionMinima = 1;      // min
inline constexpr double kDuracionMaxima = 5000;   // min
inline constexpr double kPasoMinimo = 1;          // min
inline constexpr double kPasoMaximo = 1440;       // min
inline constexpr double kFactorRegionalMinimo = 0;
inline constexpr double kFactorRegionalMaximo = 13;
inline constexpr double kP24Minima = 0;           // mm
inline constexpr double kP24Maxima = 500;         // mm

// pluvenco-cli and Python hold storms of up to this many blocks: the
// shortest step over the longest duration the checks allow.
inline constexpr int kMaxIntervalosGuiones = static_cast<int>(kDuracionMaxima / kPasoMinimo);

}  // namespace pluvenco
