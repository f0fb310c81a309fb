#pragma once
// The engine side of the distribution command, and what a save writes:
// the storm as it stood after the last accepted distribution.

#include <string>

#include "arreglos.h"
#include "configuracion_regional.h"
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

// Computes and, when accepted, arranges Incremento into Hietograma by the
// order. When rejected, releases the pressed button and leaves Hietograma as
// it was. Returns true when accepted. Drawing the chart is the caller's next step.
bool Distribuir(Tormenta& tormenta, Orden orden, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);

}  // namespace pluvenco
