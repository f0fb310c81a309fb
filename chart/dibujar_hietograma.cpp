#include "dibujar_hietograma.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "conversiones.h"
#include "topes.h"

namespace pluvenco {
namespace {

std::string TextoEntero(int valor) {
    std::array<char, 16> buffer{};
    const auto resultado = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor);
    return std::string(buffer.data(), resultado.ptr);
}

}  // namespace

std::string_view NombreEtiqueta(Etiqueta etiqueta) {
    switch (etiqueta) {
        case Etiqueta::xx: return "xx";
        case Etiqueta::yy: return "yy";
        case Etiqueta::y1: return "y1";
        case Etiqueta::y2: return "y2";
        case Etiqueta::y3: return "y3";
        case Etiqueta::yint: return "yint";
        case Etiqueta::y1i: return "y1i";
        case Etiqueta::y2i: return "y2i";
        case Etiqueta::y3i: return "y3i";
    }
    return "";
}

EtiquetasGrafico DibujarHietograma(const Tormenta& tormenta, SuperficieDibujo& grafico,
                                   const ConfiguracionRegional& regional) {
    auto texto = [&](double valor) { return FormatoGeneral(valor, regional); };
    EtiquetasGrafico etiquetas;

    grafico.Limpiar();
    const double maximo = tormenta.Maximo;
    const double topeIntensidad = TopeIntensidad(tormenta);
    etiquetas[Etiqueta::xx] = TextoEntero(tormenta.Duracion);
    etiquetas[Etiqueta::yy] = texto(maximo);
    etiquetas[Etiqueta::yint] = texto(topeIntensidad);

    // Time in minutes left to right, depth in mm from the top down to 0.
    grafico.Escala(0, maximo, tormenta.Duracion, 0);
    const int n = std::min<int>(tormenta.NumIntervalos, tormenta.Hietograma.Capacidad());
    for (int k = 1; k <= n; ++k) {
        grafico.ColorRelleno(kAzulPuro);
        grafico.Relleno(EstiloRelleno::Solido);
        grafico.Caja((k - 1) * tormenta.DeltaT, 0, k * tormenta.DeltaT, tormenta.Hietograma[k], kNegro);
    }
    grafico.Linea(EstiloLinea::Punteada);
    for (double y : {maximo / 4, maximo / 2, (3 * maximo) / 4}) {
        grafico.Trazo(0, y, tormenta.Duracion, y);
    }
    grafico.Linea(EstiloLinea::Solida);

    etiquetas[Etiqueta::y1] = texto(maximo / 4);
    etiquetas[Etiqueta::y3] = texto((3 * maximo) / 4);
    etiquetas[Etiqueta::y2] = texto(maximo / 2);
    etiquetas[Etiqueta::y1i] = texto(topeIntensidad / 4);
    etiquetas[Etiqueta::y2i] = texto(topeIntensidad / 2);
    etiquetas[Etiqueta::y3i] = texto((3 * topeIntensidad) / 4);
    grafico.RetenerImagen();
    return etiquetas;
}

}  // namespace pluvenco
