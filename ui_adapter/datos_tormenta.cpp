/*
 * Records the curve's fields as pairs of field and text, in CamposDeCurva's order; equal records
 * mean the fields are unchanged.
 */
#include "datos_tormenta.h"

#include "comando_distribucion.h"

namespace pluvenco {

DatosTormenta DatosDeVentana(const ServiciosVentana& ventana, bool curvaDGC) {
    DatosTormenta datos{curvaDGC, {}};
    for (const Campo campo : CamposDeCurva(curvaDGC)) datos.textos.emplace_back(campo, ventana.LeerCampo(campo));
    return datos;
}

}  // namespace pluvenco
