#include "distribucion.h"

#include "calculo.h"

namespace pluvenco {

TextosParametros LeerTextosParametros(const ServiciosVentana& ventana) {
    return {ventana.LeerCampo(Campo::a), ventana.LeerCampo(Campo::b), ventana.LeerCampo(Campo::c),
            ventana.LeerCampo(Campo::d)};
}

bool Distribuir(Tormenta& tormenta, Orden orden, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos) {
    if (!CalcularIncrementos(tormenta, ventana, regional, maxIntervalos)) {
        ventana.LiberarOpcion(pulsada);
        return false;
    }
    tormenta.Hietograma.AsegurarCapacidad(tormenta.NumIntervalos);
    Arreglar(orden, tormenta.NumIntervalos, tormenta.Incremento, tormenta.Hietograma);
    return true;
}

}  // namespace pluvenco
