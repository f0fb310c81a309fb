#include "colocacion.h"

#include <algorithm>

namespace pluvenco {

namespace {

// A coordinate kept so that [inicio, inicio + largo) lies in [desde, hasta),
// or starting at desde when it cannot fit.
int Dentro(int inicio, int largo, int desde, int hasta) {
    return std::max(desde, std::min(inicio, hasta - largo));
}

// What a window at `lugar` costs by the obstacles it covers.
long long Tapado(const QRect& lugar, const std::vector<Obstaculo>& obstaculos) {
    long long coste = 0;
    for (const Obstaculo& obstaculo : obstaculos) {
        const QRect comun = lugar.intersected(obstaculo.zona);
        if (!comun.isEmpty()) coste += static_cast<long long>(comun.width()) * comun.height() * obstaculo.peso;
    }
    return coste;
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

QPoint LugarMenosTapado(const QRect& principal, const QSize& ventana,
                        const std::vector<Obstaculo>& obstaculos, const QRect& zona) {
    const QPoint alLado = LugarAlLado(principal, ventana, zona);
    if (!zona.isValid() || Tapado(QRect(alLado, ventana), obstaculos) == 0) return alLado;
    const int finX = zona.left() + zona.width();
    const int finY = zona.top() + zona.height();
    // Beside the main window on either side, beside a window already there,
    // or against the screen's edges; level with the main window, below a
    // window already there, or against the screen's top or bottom.
    std::vector<int> xs{principal.right() + 1 + kSeparacionVentanas,
                        principal.left() - kSeparacionVentanas - ventana.width()};
    std::vector<int> ys{principal.top()};
    for (const Obstaculo& obstaculo : obstaculos) {
        xs.push_back(obstaculo.zona.right() + 1 + kSeparacionVentanas);
        ys.push_back(obstaculo.zona.bottom() + 1 + kSeparacionVentanas);
    }
    xs.insert(xs.end(), {finX - ventana.width(), zona.left()});
    ys.insert(ys.end(), {zona.top(), finY - ventana.height()});
    QPoint mejor = alLado;
    long long menor = Tapado(QRect(alLado, ventana), obstaculos);
    for (int y : ys) {
        for (int x : xs) {
            const QPoint lugar(Dentro(x, ventana.width(), zona.left(), finX),
                               Dentro(y, ventana.height(), zona.top(), finY));
            const long long coste = Tapado(QRect(lugar, ventana), obstaculos);
            if (coste < menor) {
                menor = coste;
                mejor = lugar;
            }
        }
    }
    return mejor;
}

QSize ConMarco(const QSize& cliente, const QRect& marcoPrincipal, const QRect& clientePrincipal) {
    const int ancho = std::max(0, marcoPrincipal.width() - clientePrincipal.width());
    const int alto = std::max(0, marcoPrincipal.height() - clientePrincipal.height());
    return cliente + QSize(ancho, alto);
}

}  // namespace pluvenco
