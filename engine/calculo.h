#pragma once
// CalcularIncrementos: reads and checks the eight parameter fields, fits the
// blocks into the duration and fills Incremento with the block depths.

#include "configuracion_regional.h"
#include "curvas.h"
#include "servicios_ventana.h"
#include "tormenta.h"

namespace pluvenco {

// The relation of the storm: its curve, P24 and FR, or a..d read back from
// the texts of their fields as the computation rewrote them. Both the blocks
// and the Chicago storm are evaluated on it.
Relacion RelacionDe(const Tormenta& tormenta, const ServiciosVentana& ventana,
                    const ConfiguracionRegional& regional);

// Returns true when the storm was accepted (HayError = 0). A rejected storm
// shows one message through the window services, sets HayError = 1 and
// leaves NumIntervalos, Cociente, Incremento, Hietograma and Maximo as they were.
// A storm of more than `maxIntervalos` blocks is rejected: the window's 150
// unless the front end holds longer storms.
bool CalcularIncrementos(Tormenta& tormenta, ServiciosVentana& ventana,
                         const ConfiguracionRegional& regional,
                         int maxIntervalos = kMaxIntervalos);

}  // namespace pluvenco
