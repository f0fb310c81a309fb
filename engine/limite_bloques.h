#pragma once
// The longest storms: one-minute steps over the longest duration the checks
// allow. The command-line tool and the window's shape dialog take them; the
// window's order buttons keep kMaxIntervalos (tormenta.h).

namespace pluvenco {

inline constexpr int kMaxIntervalosLargos = 5000;

}  // namespace pluvenco
