#pragma once
// The window's side of the storm core: the parameters read from the eight
// fields, and the storm record of the window updated from the core's answer
// exactly as the window always showed it.

#include <optional>
#include <vector>

#include "aceptada.h"
#include "avisos_tormenta.h"
#include "arreglos.h"
#include "calculo.h"
#include "configuracion_regional.h"
#include "curvas.h"
#include "servicios_ventana.h"
#include "superficie_dibujo.h"
#include "tormenta.h"
#include "tormenta_ventana.h"

namespace pluvenco {

TextosParametros LeerTextosParametros(const ServiciosVentana& ventana);

// The eight fields read by the leading-number parse, with the curve of the
// storm record, the shape and the block limit.
ParametrosTormenta ParametrosDeVentana(const ServiciosVentana& ventana, bool curvaDGC,
                                       const Forma& forma, const ConfiguracionRegional& regional,
                                       int maxIntervalos = kMaxIntervalos);

// The relation of the storm: its curve, P24 and FR, or a..d read back from
// the texts of their fields as the computation rewrote them.
Relacion RelacionDe(const TormentaVentana& tormenta, const ServiciosVentana& ventana,
                    const ConfiguracionRegional& regional);

// Reads and checks the eight fields, rewrites a..d (and the step when it is
// shortened) and fills Incremento. Returns true when the storm was accepted
// (HayError false). A rejected storm shows one message, sets HayError and
// leaves NumIntervalos, Cociente, Incremento, Hietograma and Maximo as they were.
bool CalcularIncrementos(TormentaVentana& tormenta, ServiciosVentana& ventana,
                         const ConfiguracionRegional& regional,
                         int maxIntervalos = kMaxIntervalos);

// Computes and, when accepted, arranges Incremento into Hietograma by the
// shape. When rejected, shows the message, releases the pressed button and
// leaves the arrays as they were. Returns true when accepted. Drawing the
// chart is the caller's next step.
bool Distribuir(TormentaVentana& tormenta, Orden orden, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);
bool Distribuir(TormentaVentana& tormenta, const Forma& forma, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos = kMaxIntervalos);

// Distribuir as the distribution command runs it: the core's whole storm,
// with its warnings (the same every front end gives for it), when it is
// accepted. Maximo is the deepest block, computed or arranged, which the
// chart's top is made from.
std::optional<TormentaCalculada> DistribuirTormenta(TormentaVentana& tormenta, const Forma& forma,
                                                    Opcion pulsada, ServiciosVentana& ventana,
                                                    const ConfiguracionRegional& regional,
                                                    int maxIntervalos);

// Draws the chart of the storm record, leaves the depth top in Maximo, puts
// the nine labels and releases the three option buttons.
void DibujarHietograma(TormentaVentana& tormenta, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                       const ConfiguracionRegional& regional);

}  // namespace pluvenco
