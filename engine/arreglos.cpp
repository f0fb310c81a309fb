#include "arreglos.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pluvenco {
namespace {

// The methods are stated with blocks counted from 1: I(1) the deepest
// computed block, H(1) the first place in time.
struct Bloques1 {
    std::span<const double> calculados;
    std::span<double> hietograma;
    int n() const { return static_cast<int>(calculados.size()); }
    double I(int k) const { return calculados[static_cast<std::size_t>(k - 1)]; }
    double& H(int k) const { return hietograma[static_cast<std::size_t>(k - 1)]; }
};

}  // namespace

void OrdenGeneral(std::span<const double> calculados, std::span<double> hietograma) {
    const Bloques1 b{calculados, hietograma};
    const int n = b.n();
    const int h = n / 2;
    int c = n;
    for (int i = 1; i <= h; ++i) {
        b.H(i) = b.I(c - 1);
        b.H(n - i + 1) = b.I(c);
        c -= 2;
    }
    if (c == 1) b.H(h + 1) = b.I(1);
}

void OrdenCentrada(std::span<const double> calculados, std::span<double> hietograma) {
    const Bloques1 b{calculados, hietograma};
    const int n = b.n();
    const int h = n / 2;
    int c = n;
    for (int i = 1; i <= h; ++i) {
        b.H(i) = (b.I(c) + b.I(c - 1)) / 2;
        b.H(n - i + 1) = b.H(i);
        c -= 2;
    }
    if (n != 2 * h) b.H(h + 1) = b.I(1);
}

void OrdenGeneralMedia(std::span<const double> calculados, std::span<double> hietograma) {
    const Bloques1 b{calculados, hietograma};
    const int n = b.n();
    int c = n + 1;
    int s = -2;
    int p = 0;
    for (int vuelta = 1; vuelta <= n - 1; ++vuelta) {
        c += s;
        if (c >= 3) {
            b.H(++p) = b.I(c);
        } else {
            // The cursor has dropped below 3 once: the two largest blocks
            // share their mean, then the cursor climbs the other parity.
            s = 2;
            const double m = (b.I(1) + b.I(2)) * 0.5;
            b.H(++p) = m;
            b.H(++p) = m;
            c = c == 1 ? 2 : 1;
        }
    }
}

int PosicionPico(int n, double r) {
    const double p = std::ceil(r * n - 1e-9);
    if (!(p >= 1)) return 0;   // also a NaN r
    return p >= n ? n - 1 : static_cast<int>(p) - 1;
}

void OrdenPico(double r, std::span<const double> I, std::span<double> H) {
    const int n = static_cast<int>(I.size());
    if (n < 1) return;
    // Block indices by decreasing depth; a stable sort keeps equal blocks in
    // their computed order.
    std::vector<std::size_t> indices(I.size());
    for (std::size_t k = 0; k < indices.size(); ++k) indices[k] = k;
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t x, std::size_t y) { return I[x] > I[y]; });

    const int p = PosicionPico(n, r);
    const int antes = p;            // L: places before the peak
    const int despues = n - 1 - p;  // M: places after it
    const auto en = [&](int posicion) -> double& { return H[static_cast<std::size_t>(posicion)]; };
    en(p) = I[indices[0]];
    int l = 0, m = 0;
    for (std::size_t i = 1; i < indices.size(); ++i) {
        // Before when the after side is full, or when placing it there keeps
        // that side's share (l + 1) / L no larger than the other's (m + 1) / M.
        const bool aIzquierda = m == despues || (l < antes && (l + 1) * despues <= (m + 1) * antes);
        if (aIzquierda) {
            en(p - 1 - l) = I[indices[i]];
            ++l;
        } else {
            en(p + 1 + m) = I[indices[i]];
            ++m;
        }
    }
}

void Arreglar(Orden orden, std::span<const double> calculados, std::span<double> hietograma) {
    switch (orden) {
        case Orden::General: OrdenGeneral(calculados, hietograma); break;
        case Orden::Centrada: OrdenCentrada(calculados, hietograma); break;
        case Orden::GeneralMedia: OrdenGeneralMedia(calculados, hietograma); break;
        case Orden::Chicago:
        case Orden::ScsI:
        case Orden::ScsIA:
        case Orden::ScsII:
        case Orden::ScsIII: break;
    }
}

}  // namespace pluvenco
