/*
 * Records drawing calls as data: the setters only change the current scale, fill colour, fill
 * style or line style, and Caja and Trazo copy that current state into a new element, so the order
 * of calls decides how each figure replays.
 */
#include "grafico_grabado.h"

namespace pluvenco {

// Scale, colours, styles and the retained flag are kept.
void GraficoGrabado::Limpiar() {
    elementos_.clear();
    leyenda_.clear();
}

void GraficoGrabado::Escala(double xa, double ya, double xb, double yb) { escala_ = {xa, ya, xb, yb}; }

void GraficoGrabado::ColorRelleno(ColorRGB color) { relleno_ = color; }

void GraficoGrabado::Relleno(EstiloRelleno estilo) { estiloRelleno_ = estilo; }

void GraficoGrabado::Caja(double x1, double y1, double x2, double y2, ColorRGB contorno) {
    elementos_.push_back({escala_, CajaGrabada{x1, y1, x2, y2, relleno_, estiloRelleno_, contorno, estiloLinea_}});
}

void GraficoGrabado::Linea(EstiloLinea estilo) { estiloLinea_ = estilo; }

void GraficoGrabado::Trazo(double x1, double y1, double x2, double y2) {
    elementos_.push_back({escala_, TrazoGrabado{x1, y1, x2, y2, estiloLinea_}});
}

void GraficoGrabado::RetenerImagen() { retenido_ = true; }

void GraficoGrabado::Leyenda(const std::vector<EntradaLeyenda>& entradas) { leyenda_ = entradas; }

}  // namespace pluvenco
