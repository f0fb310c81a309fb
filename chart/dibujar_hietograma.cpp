/*
 * Draws the arranged blocks as solid blue bars with black outlines on a drawing surface, and
 * builds the nine labels. The surface is cleared, scaled with time in minutes across and depth
 * from the top down to 0, filled with one box per block, crossed by three dotted guides, then
 * marked to be retained. The depth labels come from the given top and the intensity labels from
 * TopeIntensidad for that top and step, each quartered in the same way.
 */
#include "dibujar_hietograma.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>

#include "conversiones.h"
#include "topes.h"

namespace pluvenco {
namespace {

// to_chars ignores the locale, and 16 chars hold any int.
std::string TextoEntero(int valor) {
    std::array<char, 16> buffer{};
    const auto resultado = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor);
    return std::string(buffer.data(), resultado.ptr);
}

}  // namespace

std::string_view NombreEtiqueta(Etiqueta etiqueta) {
    switch (etiqueta) {
        // The names are the keys the JSON's "labels" object uses.
        case Etiqueta::duracion: return "xx";
        case Etiqueta::topeProfundidad: return "yy";
        case Etiqueta::cuartoProfundidad: return "y1";
        case Etiqueta::mitadProfundidad: return "y2";
        case Etiqueta::tresCuartosProfundidad: return "y3";
        case Etiqueta::topeIntensidad: return "yint";
        case Etiqueta::cuartoIntensidad: return "y1i";
        case Etiqueta::mitadIntensidad: return "y2i";
        case Etiqueta::tresCuartosIntensidad: return "y3i";
    }
    // Reached only with a value outside the enumerators; it gives an empty key.
    return "";
}

EtiquetasGrafico DibujarHietograma(const DatosGrafico& datos, SuperficieDibujo& grafico,
                                   const ConfiguracionRegional& regional) {
    auto texto = [&](double valor) { return FormatoGeneral(valor, regional); };
    EtiquetasGrafico etiquetas;

    // Clearing first makes each call replace the chart instead of adding to it.
    grafico.Limpiar();
    const double maximo = datos.topeProfundidad;
    const double topeIntensidad = TopeIntensidad(maximo, datos.paso);
    etiquetas[Etiqueta::duracion] = TextoEntero(datos.duracion);
    etiquetas[Etiqueta::topeProfundidad] = texto(maximo);
    etiquetas[Etiqueta::topeIntensidad] = texto(topeIntensidad);

    // Time in minutes left to right, depth in mm from the top down to 0.
    grafico.Escala(0, maximo, datos.duracion, 0);
    // Fill colour and style are set again for each block, so each bar is solid blue whatever the
    // surface held before.
    for (std::size_t k = 0; k < datos.hietograma.size(); ++k) {
        grafico.ColorRelleno(kAzulPuro);
        grafico.Relleno(EstiloRelleno::Solido);
        const double inicio = static_cast<double>(k) * datos.paso;
        const double fin = static_cast<double>(k + 1) * datos.paso;
        grafico.Caja(inicio, 0, fin, datos.hietograma[k], kNegro);
    }
    grafico.Linea(EstiloLinea::Punteada);
    // Guides at the quarters of the top: with a top of 40 they fall at 10, 20 and 30 mm.
    for (double y : {maximo / 4, maximo / 2, (3 * maximo) / 4}) {
        grafico.Trazo(0, y, datos.duracion, y);
    }
    // Solid again, so boxes drawn after this are not recorded with a dotted outline.
    grafico.Linea(EstiloLinea::Solida);

    etiquetas[Etiqueta::cuartoProfundidad] = texto(maximo / 4);
    etiquetas[Etiqueta::tresCuartosProfundidad] = texto((3 * maximo) / 4);
    etiquetas[Etiqueta::mitadProfundidad] = texto(maximo / 2);
    etiquetas[Etiqueta::cuartoIntensidad] = texto(topeIntensidad / 4);
    etiquetas[Etiqueta::mitadIntensidad] = texto(topeIntensidad / 2);
    etiquetas[Etiqueta::tresCuartosIntensidad] = texto((3 * topeIntensidad) / 4);
    // Retaining comes after all drawing.
    grafico.RetenerImagen();
    return etiquetas;
}

EtiquetasGrafico DibujarHietograma(const TormentaCalculada& tormenta, SuperficieDibujo& grafico,
                                   const ConfiguracionRegional& regional) {
    return DibujarHietograma(DatosGrafico{tormenta.hietograma, tormenta.paso, tormenta.duracion,
                                          tormenta.topeProfundidad},
                             grafico, regional);
}

}  // namespace pluvenco
