/*
 * Chooses the smallest step in kPasos that keeps marks far enough apart, then MarcasTiempo lays
 * out its multiples and drops any that fall too near the far end.
 */
#include "marcas_tiempo.h"

#include <cmath>

namespace pluvenco {
namespace {

constexpr double kPasos[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 180, 240, 360, 720};

}  // namespace

double PasoMarcasTiempo(double duracion, double ancho, double separacion) {
    if (!(duracion > 0) || !(ancho > 0) || !std::isfinite(duracion) || !std::isfinite(ancho)) return 0;
    const double pixelesPorMinuto = ancho / duracion;
    for (double paso : kPasos) {
        // For example, 120 minutes on 600 pixels is 5 px per minute; with separacion 40, steps 1,
        // 2 and 5 give only 5, 10 and 25 px, so 10 (50 px) is returned.
        if (paso * pixelesPorMinuto >= separacion) return paso;
    }
    return 0;
}

std::vector<double> MarcasTiempo(double duracion, double ancho, double separacion) {
    std::vector<double> marcas;
    const double paso = PasoMarcasTiempo(duracion, ancho, separacion);
    if (paso <= 0) return marcas;
    const double pixelesPorMinuto = ancho / duracion;
    for (double t = paso; t < duracion; t += paso) {
        if ((duracion - t) * pixelesPorMinuto >= separacion) marcas.push_back(t);
    }
    return marcas;
}

}  // namespace pluvenco
