/*
 * Works out the comparison's common axes, its legend and its drawing, and keeps the list of kept
 * storms. DibujarComparacion asks EjesDeComparacion for the axes, has DibujarHietograma draw the
 * storm on screen on them, then draws each kept storm over it as unfilled boxes in that storm's
 * colour and sets the legend from LeyendaComparacion. Comparacion::Guardar turns down a storm
 * equal to one already kept, in every field, and turns down any storm once kMaxComparadas are
 * kept.
 */
#include "comparacion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "conversiones.h"
#include "dibujar_hietograma.h"
#include "topes.h"

namespace pluvenco {
namespace {

// The total to a tenth of a millimetre, as a legend reads best.
std::string TextoTotal(double total, const ConfiguracionRegional& regional) {
    // Rounds to a tenth before formatting: a total of 113.24 becomes 1132.4, then 1132, then
    // 113.2.
    return FormatoGeneral(std::round(total * 10) / 10, regional) + " mm";
}

// all_of is true on an empty span, so with no kept storm the relation is left out of the legend.
bool MismaRelacion(const TormentaComparada& actual, std::span<const TormentaComparada> guardadas) {
    return std::all_of(guardadas.begin(), guardadas.end(),
                       [&](const TormentaComparada& t) { return t.relacion == actual.relacion; });
}

std::string LineaLeyenda(const TormentaComparada& t, bool conRelacion, bool otroIntervalo,
                         const ConfiguracionRegional& regional) {
    std::string linea = conRelacion ? t.relacion + ", " + t.descripcion : t.descripcion;
    if (otroIntervalo) linea += " (otro intervalo)";
    return linea + ": " + TextoTotal(t.total, regional);
}

}  // namespace

EjesComparacion EjesDeComparacion(const TormentaComparada& actual,
                                  std::span<const TormentaComparada> guardadas) {
    // Starts from the storm on screen and widens to the longest duration and the deepest value
    // among the kept storms.
    int duracion = actual.duracion;
    double masHondo = actual.masHondo;
    for (const TormentaComparada& t : guardadas) {
        duracion = std::max(duracion, t.duracion);
        masHondo = ProfundidadMasHonda(std::max(masHondo, t.masHondo), t.hietograma);
    }
    // The storm on screen's own blocks go through ProfundidadMasHonda last, after every kept
    // storm, and the result gives the depth top.
    masHondo = ProfundidadMasHonda(masHondo, actual.hietograma);
    return {duracion, TopeProfundidad(masHondo)};
}

std::vector<EntradaLeyenda> LeyendaComparacion(const TormentaComparada& actual,
                                               std::span<const TormentaComparada> guardadas,
                                               const ConfiguracionRegional& regional) {
    // The relation is named on every line, or on none.
    const bool conRelacion = !MismaRelacion(actual, guardadas);
    std::vector<EntradaLeyenda> leyenda;
    leyenda.push_back({LineaLeyenda(actual, conRelacion, false, regional), kAzulPuro, EstiloRelleno::Solido});
    // Bounded by the colour table too, so a kept storm past the fourth never indexes past
    // kColoresComparacion and gets no line.
    for (std::size_t i = 0; i < guardadas.size() && i < std::size(kColoresComparacion); ++i) {
        const TormentaComparada& t = guardadas[i];
        // The step is compared with the storm on screen because the intensity axis stands for that
        // step.
        leyenda.push_back({std::to_string(i + 1) + ". " +
                               LineaLeyenda(t, conRelacion, t.paso != actual.paso, regional),
                           kColoresComparacion[i], EstiloRelleno::Transparente});
    }
    return leyenda;
}

EtiquetasGrafico DibujarComparacion(const TormentaComparada& actual,
                                    std::span<const TormentaComparada> guardadas,
                                    SuperficieDibujo& grafico, const ConfiguracionRegional& regional) {
    const EjesComparacion ejes = EjesDeComparacion(actual, guardadas);
    EtiquetasGrafico etiquetas = DibujarHietograma(
        DatosGrafico{actual.hietograma, actual.paso, ejes.duracion, ejes.topeProfundidad}, grafico, regional);
    // With nothing kept, no scale is set again and no legend is set.
    if (guardadas.empty()) return etiquetas;
    // Sets again the common scale, so each overlay box maps onto the same axes as the blue bars.
    grafico.Escala(0, ejes.topeProfundidad, ejes.duracion, 0);
    // A transparent fill lets the blue bars show through; each box k spans k*paso to (k+1)*paso,
    // so with a step of 10 block 2 covers minutes 20 to 30.
    grafico.Relleno(EstiloRelleno::Transparente);
    for (std::size_t i = 0; i < guardadas.size() && i < std::size(kColoresComparacion); ++i) {
        const TormentaComparada& t = guardadas[i];
        for (std::size_t k = 0; k < t.hietograma.size(); ++k) {
            grafico.Caja(static_cast<double>(k) * t.paso, 0, static_cast<double>(k + 1) * t.paso,
                         t.hietograma[k], kColoresComparacion[i]);
        }
    }
    // Puts the solid fill back for whatever the surface draws next.
    grafico.Relleno(EstiloRelleno::Solido);
    grafico.Leyenda(LeyendaComparacion(actual, guardadas, regional));
    return etiquetas;
}

Comparacion::Resultado Comparacion::Guardar(TormentaComparada tormenta) {
    // Equality is the defaulted one over every field, so two storms that differ only in their
    // description both get kept.
    if (std::find(guardadas_.begin(), guardadas_.end(), tormenta) != guardadas_.end()) {
        return Resultado::Repetida;
    }
    // The duplicate check runs first, so a repeat offered to a full list is reported as Repetida,
    // not Llena.
    if (guardadas_.size() >= static_cast<std::size_t>(kMaxComparadas)) return Resultado::Llena;
    guardadas_.push_back(std::move(tormenta));
    return Resultado::Guardada;
}

}  // namespace pluvenco
