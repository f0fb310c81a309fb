#pragma once
// The storm state record owned by the main window for the life of the process.

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace pluvenco {

// The window's limit: a storm of the window has at most this many blocks.
// The command-line tool passes a larger one to the computation.
inline constexpr int kMaxIntervalos = 150;

// Block depths indexed 1..n as the rest of the system counts them; entry 0
// is never used. The window's 150 blocks live inline, so a storm of the
// window costs no allocation and copies as the fixed array it always was;
// a longer storm of the command-line tool moves its blocks to a vector
// sized to it.
class Bloques {
public:
    Bloques() = default;
    // Entries 0, 1, ... as listed; the rest are zero.
    Bloques(std::initializer_list<double> valores) {
        std::size_t k = 0;
        for (double v : valores) {
            AsegurarCapacidad(static_cast<int>(k));
            (*this)[k++] = v;
        }
    }
    Bloques(const Bloques& otro) : fijos_(otro.fijos_), largos_(otro.largos_) { Apuntar(); }
    Bloques(Bloques&& otro) noexcept : fijos_(otro.fijos_), largos_(std::move(otro.largos_)) {
        Apuntar();
        otro.largos_.clear();
        otro.Apuntar();
    }
    Bloques& operator=(const Bloques& otro) {
        if (this != &otro) {
            fijos_ = otro.fijos_;
            largos_ = otro.largos_;
            Apuntar();
        }
        return *this;
    }
    Bloques& operator=(Bloques&& otro) noexcept {
        if (this != &otro) {
            fijos_ = otro.fijos_;
            largos_ = std::move(otro.largos_);
            Apuntar();
            otro.largos_.clear();
            otro.Apuntar();
        }
        return *this;
    }

    // No test on the path of every block: the entries are wherever `datos_` points.
    double& operator[](std::size_t k) { return datos_[k]; }
    const double& operator[](std::size_t k) const { return datos_[k]; }

    std::size_t size() const { return largos_.empty() ? kFijos : largos_.size(); }
    // Entries 1..Capacidad() exist.
    int Capacidad() const { return static_cast<int>(size()) - 1; }
    // Makes room for blocks 1..n; the entries already there are kept.
    void AsegurarCapacidad(int n) {
        const auto necesarias = static_cast<std::size_t>(n) + 1;
        if (necesarias <= size()) return;
        if (largos_.empty()) largos_.assign(fijos_.begin(), fijos_.end());
        largos_.resize(necesarias, 0.0);
        Apuntar();
    }
    void fill(double valor) { std::fill(datos_, datos_ + size(), valor); }

    // Index-based iterators over every entry, entry 0 included.
    template <class B, class R>
    class Iterador {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = R*;
        using reference = R&;
        Iterador(B* b, std::size_t k) : b_(b), k_(k) {}
        R& operator*() const { return (*b_)[k_]; }
        R& operator[](difference_type d) const { return (*b_)[k_ + static_cast<std::size_t>(d)]; }
        Iterador& operator++() { ++k_; return *this; }
        Iterador operator++(int) { Iterador r = *this; ++k_; return r; }
        Iterador& operator--() { --k_; return *this; }
        Iterador operator--(int) { Iterador r = *this; --k_; return r; }
        Iterador& operator+=(difference_type d) { k_ += static_cast<std::size_t>(d); return *this; }
        Iterador& operator-=(difference_type d) { k_ -= static_cast<std::size_t>(d); return *this; }
        Iterador operator+(difference_type d) const { return Iterador(b_, k_ + static_cast<std::size_t>(d)); }
        Iterador operator-(difference_type d) const { return Iterador(b_, k_ - static_cast<std::size_t>(d)); }
        difference_type operator-(const Iterador& o) const {
            return static_cast<difference_type>(k_) - static_cast<difference_type>(o.k_);
        }
        bool operator==(const Iterador& o) const { return k_ == o.k_; }
        auto operator<=>(const Iterador& o) const { return k_ <=> o.k_; }

    private:
        B* b_;
        std::size_t k_;
    };
    using iterator = Iterador<Bloques, double>;
    using const_iterator = Iterador<const Bloques, const double>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    bool operator==(const Bloques& otro) const {
        return size() == otro.size() && std::equal(datos_, datos_ + size(), otro.datos_);
    }

private:
    static constexpr std::size_t kFijos = kMaxIntervalos + 1;
    void Apuntar() { datos_ = largos_.empty() ? fijos_.data() : largos_.data(); }

    // The window's entries inline; a longer storm moves all of them to `largos_`.
    std::array<double, kFijos> fijos_{};
    std::vector<double> largos_;
    double* datos_ = fijos_.data();
};

// The deepest block a storm may carry: every figure made from a block (its
// intensity, 60 / DeltaT times its depth with DeltaT of at least one minute;
// the sum of two blocks in the means of Centrada and General Media; the
// chart's top and its intensity) then stays a finite double. Only absurd
// parameters of the typical equation come near it.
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
