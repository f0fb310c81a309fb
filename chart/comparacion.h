#pragma once
// The storms kept on the chart for comparison: up to four, each drawn as
// outline bars of its own colour over the storm on screen, on one time axis
// in minutes and one depth axis that covers them all, and named in the
// chart's legend with its shape and total.

#include <span>
#include <string>
#include <vector>

#include "configuracion_regional.h"
#include "etiquetas.h"
#include "superficie_dibujo.h"

namespace pluvenco {

inline constexpr int kMaxComparadas = 4;

// One colour per kept storm, in the order they were kept; each stands out
// against the blue bars of the storm on screen and from the others.
inline constexpr ColorRGB kColoresComparacion[kMaxComparadas] = {
    {220, 0, 0}, {0, 140, 0}, {230, 120, 0}, {160, 0, 170}};

// A storm as the comparison draws and names it.
struct TormentaComparada {
    std::string relacion;      // "5.2-IC" or "Ecuación típica"
    std::string descripcion;   // shape, duration and step: "General, 60 min cada 10 min"
    std::vector<double> hietograma;   // mm, block 0 first, in time order
    double paso = 0;           // minutes
    int duracion = 0;          // minutes
    double masHondo = 0;       // mm: the deepest block, computed or arranged
    double total = 0;          // mm

    friend bool operator==(const TormentaComparada&, const TormentaComparada&) = default;
};

// The axes that hold the storm on screen and every kept storm: the longest
// duration, and the depth top above the deepest block of them all.
struct EjesComparacion {
    int duracion = 0;
    double topeProfundidad = 0;
};
EjesComparacion EjesDeComparacion(const TormentaComparada& actual,
                                  std::span<const TormentaComparada> guardadas);

// The legend's lines: the storm on screen first, in solid blue, then each
// kept storm numbered from 1 in its colour. Each names the storm's shape,
// duration and step and its total ("1. Chicago, pico 0,375, 60 min cada 10
// min: 113,2 mm"); the relation only when not all of them share it, and
// "(otro intervalo)" where a kept storm's step is not the one on screen,
// whose step the intensity axis stands for.
std::vector<EntradaLeyenda> LeyendaComparacion(const TormentaComparada& actual,
                                               std::span<const TormentaComparada> guardadas,
                                               const ConfiguracionRegional& regional);

// The chart of the storm on screen on the axes of the comparison, the kept
// storms as outline bars over it (so neither hides the other), and the
// legend. The labels are those of the common axes, the intensities at the
// step of the storm on screen. With no kept storm it is the plain chart,
// without a legend.
EtiquetasGrafico DibujarComparacion(const TormentaComparada& actual,
                                    std::span<const TormentaComparada> guardadas,
                                    SuperficieDibujo& grafico, const ConfiguracionRegional& regional);

// The kept storms, in the order they were kept.
class Comparacion {
public:
    enum class Resultado { Guardada, Repetida, Llena };

    // Keeps the storm unless it is kept already or four are.
    Resultado Guardar(TormentaComparada tormenta);
    void Quitar() { guardadas_.clear(); }
    std::span<const TormentaComparada> Guardadas() const { return guardadas_; }
    bool Vacia() const { return guardadas_.empty(); }

private:
    std::vector<TormentaComparada> guardadas_;
};

}  // namespace pluvenco
