#include "arreglos.h"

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

void Arreglar(Orden orden, int n, const Bloques& incremento, Bloques& hietograma) {
    switch (orden) {
        case Orden::General: OrdenGeneral(n, incremento, hietograma); break;
        case Orden::Centrada: OrdenCentrada(n, incremento, hietograma); break;
        case Orden::GeneralMedia: OrdenGeneralMedia(n, incremento, hietograma); break;
    }
}

}  // namespace pluvenco
