#pragma once
// The distribution command as the window runs it: compute, arrange, draw,
// and keep the accepted storm for the save commands.

#include <vector>

#include "aceptada.h"
#include "avisos_tormenta.h"
#include "configuracion_regional.h"
#include "distribucion.h"
#include "servicios_ventana.h"
#include "superficie_dibujo.h"
#include "tormenta.h"
#include "tormenta_ventana.h"

namespace pluvenco {

// What a run of the command gives back: whether the storm was accepted, and
// its warnings: first those of reading the curve's fields as typed (also
// for a rejected storm), then, when accepted, every warning the core gives
// for the storm and what scales it, as the other front ends give them.
struct ResultadoComando {
    bool aceptada = false;
    std::vector<Aviso> avisos;
    explicit operator bool() const { return aceptada; }
};

// The fields the window reads for the curve: duration, step and P24, FR for
// the 5.2-IC curve, or a..d for the typical equation.
std::vector<Campo> CamposDeCurva(bool curvaDGC);

// Runs the command for the pressed button. When the storm is accepted the
// chart is redrawn and `aceptada` becomes a copy of the new storm with the
// rewritten parameter texts; when it is rejected nothing but the fields
// a..d, HayError and the four read values changes.
ResultadoComando ComandoDistribucion(TormentaVentana& tormenta, TormentaAceptada& aceptada, Orden orden,
                         Opcion pulsada, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                         const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);

// The same command for any shape of the storm, the window's orders included.
ResultadoComando ComandoDistribucion(TormentaVentana& tormenta, TormentaAceptada& aceptada, const Forma& forma,
                         Opcion pulsada, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                         const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);

// The order each option button runs.
Orden OrdenDeOpcion(Opcion opcion);

}  // namespace pluvenco
