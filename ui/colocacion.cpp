#include "colocacion.h"

#include <algorithm>

namespace pluvenco {

namespace {

// A coordinate kept so that [inicio, inicio + largo) lies in [desde, hasta),
// or starting at desde when it cannot fit.
int Dentro(int inicio, int largo, int desde, int hasta) {
    return std::max(desde, std::min(inicio, hasta - largo));
}

}  // namespace

QPoint LugarCentrado(const QSize& ventana, const QRect& zona) {
    if (!zona.isValid()) return {};
    const int x = zona.left() + (zona.width() - ventana.width()) / 2;
    const int y = zona.top() + (zona.height() - ventana.height()) / 2;
    return {std::max(zona.left(), x), std::max(zona.top(), y)};
}

QPoint LugarAlLado(const QRect& principal, const QSize& ventana, const QRect& zona) {
    const int derecha = principal.right() + 1 + kSeparacionVentanas;
    const int izquierda = principal.left() - kSeparacionVentanas - ventana.width();
    if (!zona.isValid()) return {derecha, principal.top()};
    const int finX = zona.left() + zona.width();
    const int finY = zona.top() + zona.height();
    int x = derecha;
    if (derecha + ventana.width() > finX) {
        x = izquierda >= zona.left() ? izquierda : Dentro(derecha, ventana.width(), zona.left(), finX);
    }
    const int y = Dentro(principal.top(), ventana.height(), zona.top(), finY);
    return {x, y};
}

QSize ConMarco(const QSize& cliente, const QRect& marcoPrincipal, const QRect& clientePrincipal) {
    const int ancho = std::max(0, marcoPrincipal.width() - clientePrincipal.width());
    const int alto = std::max(0, marcoPrincipal.height() - clientePrincipal.height());
    return cliente + QSize(ancho, alto);
}

}  // namespace pluvenco
