#pragma once
// The storm state record owned by the main window for the life of the process.

#include <array>
#include <cstdint>
#include <limits>

namespace pluvenco {

// Capacity of both block arrays: a storm has at most this many blocks.
inline constexpr int kMaxIntervalos = 150;

// The deepest block a storm may carry: every figure made from a block (its
// intensity, the sum of two blocks, the chart's top) then stays finite.
inline constexpr double kProfundidadMaximaBloque = std::numeric_limits<double>::max() / 1024;

// Block arrays are indexed 1..150 as the rest of the system counts them;
// entry 0 is never used.
using Bloques = std::array<double, kMaxIntervalos + 1>;

struct Tormenta {
    std::int16_t Duracion = 0;   // minutes
    bool CurvaDGC = false;       // true: road-drainage relation (P24, FR)
    double DeltaT = 0;           // minutes, possibly shortened
    double P24 = 0;              // mm
    double FR = 0;
    Bloques Incremento{};        // mm, in order of elapsed time
    Bloques Hietograma{};        // mm, in arranged time order
    double Maximo = 0;           // deepest block; then the chart's depth top
    std::int16_t NumIntervalos = 0;
    std::int16_t HayError = 0;   // 1 when the last computation was rejected
    double Cociente = 0;         // Duracion / DeltaT with the step as typed
};

}  // namespace pluvenco
