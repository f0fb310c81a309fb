#pragma once
// The engine side of the distribution command, and what a save writes:
// the storm as it stood after the last accepted distribution.

#include <optional>
#include <string>

#include "arreglos.h"
#include "configuracion_regional.h"
#include "curvas.h"
#include "servicios_ventana.h"
#include "tormenta.h"

namespace pluvenco {

// The texts of the fields a, b, c, d as the computation rewrote them.
struct TextosParametros {
    std::string a, b, c, d;
};

TextosParametros LeerTextosParametros(const ServiciosVentana& ventana);

// A copy of the storm after the last accepted distribution, with the
// parameter texts of that moment. Before any distribution: the empty storm.
struct TormentaAceptada {
    Tormenta tormenta;
    TextosParametros textos;
};

// The storm's shape in time: an order and, for General and Chicago, the
// peak's position as a fraction 0..1 of the duration. General without a peak
// is the window's General; Chicago without one peaks at the middle.
struct Forma {
    Orden orden = Orden::General;
    std::optional<double> pico;
};

// The peak a shape uses: its own, or the middle for General and Chicago;
// nothing for Centrada and General Media.
std::optional<double> PicoUsado(const Forma& forma);

// Computes and, when accepted, arranges Incremento into Hietograma by the
// order. When rejected, releases the pressed button and leaves Hietograma as
// it was. Returns true when accepted. Drawing the chart is the caller's next step.
bool Distribuir(Tormenta& tormenta, Orden orden, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);

// The same for any shape. The Chicago storm is built from the relation; where
// the relation cannot be evaluated inside the storm it is rejected with the
// same message as the blocks, and the storm's arrays stay as they were.
bool Distribuir(Tormenta& tormenta, const Forma& forma, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);

}  // namespace pluvenco
