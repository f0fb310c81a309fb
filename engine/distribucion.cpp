#include "distribucion.h"

#include "calculo.h"

namespace pluvenco {

TextosParametros LeerTextosParametros(const ServiciosVentana& ventana) {
    return {ventana.LeerCampo(Campo::a), ventana.LeerCampo(Campo::b), ventana.LeerCampo(Campo::c),
            ventana.LeerCampo(Campo::d)};
}

bool Distribuir(Tormenta& tormenta, Orden orden, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional) {
    if (!CalcularIncrementos(tormenta, ventana, regional)) {
        ventana.LiberarOpcion(pulsada);
        return false;
    }
    Arreglar(orden, tormenta.NumIntervalos, tormenta.Incremento, tormenta.Hietograma);
    return true;
}

}  // namespace pluvenco
