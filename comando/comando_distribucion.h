#pragma once
// The distribution command as the window runs it: compute, arrange, draw,
// and keep the accepted storm for the save commands.

#include "aceptada.h"
#include "configuracion_regional.h"
#include "distribucion.h"
#include "servicios_ventana.h"
#include "superficie_dibujo.h"
#include "tormenta.h"

namespace pluvenco {

// Runs the command for the pressed button. When the storm is accepted the
// chart is redrawn and `aceptada` becomes a copy of the new storm with the
// rewritten parameter texts; when it is rejected nothing but the fields
// a..d, HayError and the four read values changes. Returns true when accepted.
bool ComandoDistribucion(Tormenta& tormenta, TormentaAceptada& aceptada, Orden orden,
                         Opcion pulsada, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                         const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);

// The same command for any shape of the storm, the window's orders included.
bool ComandoDistribucion(Tormenta& tormenta, TormentaAceptada& aceptada, const Forma& forma,
                         Opcion pulsada, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                         const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);

// The order each option button runs.
Orden OrdenDeOpcion(Opcion opcion);

}  // namespace pluvenco
