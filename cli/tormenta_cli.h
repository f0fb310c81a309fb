#pragma once
// One storm from the command line: the option texts are read as a storms
// file's cells are (pedido_tormenta.h), up to the core's limit for scripts.

#include "limites.h"
#include "pedido_tormenta.h"

namespace pluvenco::cli {

using TipoCurva = Curva;

// The command-line tool holds storms of up to the core's limit for scripts;
// the window keeps its own (kMaxIntervalos).
inline constexpr int kMaxIntervalosCli = kMaxIntervalosGuiones;

}  // namespace pluvenco::cli
