/*
 * Draws the storm's hyetograph onto a drawing surface and fills the window's labels.
 * DibujarHietograma clears the surface, raises Maximo to the top that TopeProfundidad derives from
 * ProfundidadMasHonda, and only then sets the scale, so bars, guide lines and labels all measure
 * against that one top. The intensity axis is the same top read as mm/h over one step of DeltaT
 * minutes.
 */
#include "dibujar_hietograma.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "conversiones.h"

namespace pluvenco {
namespace {

std::string TextoEntero(int valor) {
    std::array<char, 16> buffer{};
    // Sixteen chars hold any 32-bit int with its sign, so resultado.ptr marks the end of the
    // digits written.
    const auto resultado = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor);
    return std::string(buffer.data(), resultado.ptr);
}

}  // namespace

double TopeProfundidad(double maximo) {
    // Example: a deepest block of 12.3 truncates to 2 steps of 5, so the top is 5 * 3 = 15.
    double tope = 5 * (std::trunc(maximo / 5) + 1);
    // Beyond 2^53 the step of 5 can be lost to rounding and leave the top a
    // hair below the deepest block; the next doubles up are then the top.
    while (tope <= maximo && std::isfinite(tope)) {
        tope = std::nextafter(tope, std::numeric_limits<double>::infinity());
    }
    return tope;
}

double ProfundidadMasHonda(const Tormenta& tormenta) {
    double maximo = tormenta.Maximo;
    // Hietograma is read from index 1 up to NumIntervalos; index 0 is not looked at.
    for (int k = 1; k <= tormenta.NumIntervalos; ++k) {
        if (tormenta.Hietograma[k] > maximo) maximo = tormenta.Hietograma[k];
    }
    return maximo;
}

void DibujarHietograma(Tormenta& tormenta, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                       const ConfiguracionRegional& regional) {
    auto texto = [&](double valor) { return FormatoGeneral(valor, regional); };

    grafico.Limpiar();
    ventana.PonerEtiqueta(Etiqueta::xx, TextoEntero(tormenta.Duracion));
    // Maximo is overwritten here, so a later call starts from this top rather than from the
    // computed deepest block.
    tormenta.Maximo = TopeProfundidad(ProfundidadMasHonda(tormenta));
    const double maximo = tormenta.Maximo;
    ventana.PonerEtiqueta(Etiqueta::yy, texto(maximo));
    // Example: a top of 15 mm with DeltaT 10 gives 15 * 60 / 10 = 90 mm/h, the intensity of a
    // block that fills the top.
    const double topeIntensidad = (maximo * 60) / tormenta.DeltaT;
    ventana.PonerEtiqueta(Etiqueta::yint, texto(topeIntensidad));

    // Time in minutes left to right, depth in mm from the top down to 0.
    grafico.Escala(0, maximo, tormenta.Duracion, 0);
    // Bars stop at the array's capacity even when NumIntervalos is larger.
    const int n = std::min<int>(tormenta.NumIntervalos, tormenta.Hietograma.Capacidad());
    for (int k = 1; k <= n; ++k) {
        grafico.ColorRelleno(kAzulPuro);
        grafico.Relleno(EstiloRelleno::Solido);
        // Bar k spans minutes (k-1)*DeltaT to k*DeltaT; with DeltaT 10 the third bar covers 20 to
        // 30.
        grafico.Caja((k - 1) * tormenta.DeltaT, 0, k * tormenta.DeltaT, tormenta.Hietograma[k], kNegro);
    }
    grafico.Linea(EstiloLinea::Punteada);
    // Guide lines at a quarter, half and three quarters of the top, matching the labels set below.
    for (double y : {maximo / 4, maximo / 2, (3 * maximo) / 4}) {
        grafico.Trazo(0, y, tormenta.Duracion, y);
    }
    grafico.Linea(EstiloLinea::Solida);

    ventana.PonerEtiqueta(Etiqueta::y1, texto(maximo / 4));
    ventana.PonerEtiqueta(Etiqueta::y3, texto((3 * maximo) / 4));
    ventana.PonerEtiqueta(Etiqueta::y2, texto(maximo / 2));
    ventana.PonerEtiqueta(Etiqueta::y1i, texto(topeIntensidad / 4));
    ventana.PonerEtiqueta(Etiqueta::y2i, texto(topeIntensidad / 2));
    ventana.PonerEtiqueta(Etiqueta::y3i, texto((3 * topeIntensidad) / 4));

    for (Opcion opcion : {Opcion::Option1, Opcion::Option2, Opcion::Option3}) ventana.LiberarOpcion(opcion);
    grafico.RetenerImagen();
}

}  // namespace pluvenco
