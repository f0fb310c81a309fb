#include "arreglos.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pluvenco {

void OrdenGeneral(int n, const Bloques& I, Bloques& H) {
    const int h = n / 2;
    int c = n;
    for (int i = 1; i <= h; ++i) {
        H[i] = I[c - 1];
        H[n - i + 1] = I[c];
        c -= 2;
    }
    if (c == 1) H[h + 1] = I[1];
}

void OrdenCentrada(int n, const Bloques& I, Bloques& H) {
    const int h = n / 2;
    int c = n;
    for (int i = 1; i <= h; ++i) {
        H[i] = (I[c] + I[c - 1]) / 2;
        H[n - i + 1] = H[i];
        c -= 2;
    }
    if (n != 2 * h) H[h + 1] = I[1];
}

void OrdenGeneralMedia(int n, const Bloques& I, Bloques& H) {
    int c = n + 1;
    int s = -2;
    int p = 0;
    for (int vuelta = 1; vuelta <= n - 1; ++vuelta) {
        c += s;
        if (c >= 3) {
            H[++p] = I[c];
        } else {
            // The cursor has dropped below 3 once: the two largest blocks
            // share their mean, then the cursor climbs the other parity.
            s = 2;
            const double m = (I[1] + I[2]) * 0.5;
            H[++p] = m;
            H[++p] = m;
            c = c == 1 ? 2 : 1;
        }
    }
}

int PosicionPico(int n, double r) {
    const double p = std::ceil(r * n - 1e-9);
    if (!(p >= 1)) return 1;   // also a NaN r
    return p >= n ? n : static_cast<int>(p);
}

void OrdenPico(int n, double r, const Bloques& I, Bloques& H) {
    if (n < 1) return;
    // Block indices by decreasing depth; a stable sort keeps equal blocks in
    // their computed order.
    H.AsegurarCapacidad(n);
    std::vector<int> indices(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) indices[static_cast<std::size_t>(k)] = k + 1;
    std::stable_sort(indices.begin(), indices.begin() + n,
                     [&](int x, int y) { return I[x] > I[y]; });

    const int p = PosicionPico(n, r);
    const int antes = p - 1;    // L: places before the peak
    const int despues = n - p;  // M: places after it
    H[p] = I[indices[0]];
    int l = 0, m = 0;
    for (int i = 1; i < n; ++i) {
        // Before when the after side is full, or when placing it there keeps
        // that side's share (l + 1) / L no larger than the other's (m + 1) / M.
        const bool aIzquierda = m == despues || (l < antes && (l + 1) * despues <= (m + 1) * antes);
        if (aIzquierda) {
            H[p - 1 - l] = I[indices[i]];
            ++l;
        } else {
            H[p + 1 + m] = I[indices[i]];
            ++m;
        }
    }
}

void Arreglar(Orden orden, int n, const Bloques& incremento, Bloques& hietograma) {
    hietograma.AsegurarCapacidad(n);
    switch (orden) {
        case Orden::General: OrdenGeneral(n, incremento, hietograma); break;
        case Orden::Centrada: OrdenCentrada(n, incremento, hietograma); break;
        case Orden::GeneralMedia: OrdenGeneralMedia(n, incremento, hietograma); break;
        case Orden::Chicago:
        case Orden::ScsI:
        case Orden::ScsIA:
        case Orden::ScsII:
        case Orden::ScsIII: break;
    }
}

}  // namespace pluvenco
