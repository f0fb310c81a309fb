#pragma once
// The limits every storm's blocks keep.

#include <limits>

namespace pluvenco {

// The window's limit: a storm of the window has at most this many blocks.
// The command-line tool passes a larger one to the computation.
inline constexpr int kMaxIntervalos = 150;

// The deepest block a storm may carry: every figure made from a block (its
// intensity, 60 / paso times its depth with a step of at least one minute;
// the sum of two blocks in the means of Centrada and General Media; the
// chart's top and its intensity) then stays a finite double. Only absurd
// parameters of the typical equation come near it.
inline constexpr double kProfundidadMaximaBloque = std::numeric_limits<double>::max() / 1024;

}  // namespace pluvenco
