#pragma once
// The storm state record owned by the main window for the life of the process.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

namespace pluvenco {

// The window's limit: a storm of the window has at most this many blocks.
// The command-line tool passes a larger one to the computation.
inline constexpr int kMaxIntervalos = 150;

// Block depths indexed 1..n as the rest of the system counts them; entry 0
// is never used. Room for the window's 150 blocks from the start, so a
// longer earlier storm or a shorter new one never moves an index; grows only
// for a longer storm.
class Bloques {
public:
    Bloques() : v_(kMaxIntervalos + 1, 0.0) {}
    // Entries 0, 1, ... as listed; the rest of the window's 150 are zero.
    Bloques(std::initializer_list<double> valores) : v_(valores) {
        if (v_.size() < kMaxIntervalos + 1) v_.resize(kMaxIntervalos + 1, 0.0);
    }

    double& operator[](std::size_t k) { return v_[k]; }
    double operator[](std::size_t k) const { return v_[k]; }

    std::size_t size() const { return v_.size(); }
    // Entries 1..Capacidad() exist.
    int Capacidad() const { return static_cast<int>(v_.size()) - 1; }
    // Makes room for blocks 1..n; the entries already there are kept.
    void AsegurarCapacidad(int n) {
        if (n > Capacidad()) v_.resize(static_cast<std::size_t>(n) + 1, 0.0);
    }
    void fill(double valor) { v_.assign(v_.size(), valor); }

    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }
    bool operator==(const Bloques&) const = default;

private:
    std::vector<double> v_;
};

// The deepest block a storm may carry: every figure made from a block (its
// intensity, the sum of two blocks, the chart's top) then stays finite.
inline constexpr double kProfundidadMaximaBloque = std::numeric_limits<double>::max() / 1024;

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
