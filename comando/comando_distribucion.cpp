/*
 * Runs the distribution command. Distribuir computes and arranges the storm; only if that succeeds
 * is the hietogram drawn and the accepted copy taken from the storm and the field texts as they
 * stand afterwards. The Orden overload wraps its order in a Forma with no peak. OrdenDeOpcion maps
 * the three buttons to the window's orders.
 */
#include "comando_distribucion.h"

namespace pluvenco {

Orden OrdenDeOpcion(Opcion opcion) {
    switch (opcion) {
        case Opcion::Option1: return Orden::General;
        case Opcion::Option2: return Orden::Centrada;
        case Opcion::Option3: return Orden::GeneralMedia;
    }
    // Reached only for a value outside the three buttons.
    return Orden::General;
}

bool ComandoDistribucion(Tormenta& tormenta, TormentaAceptada& aceptada, Orden orden, Opcion pulsada,
                         ServiciosVentana& ventana, SuperficieDibujo& grafico,
                         const ConfiguracionRegional& regional, int maxIntervalos) {
    return ComandoDistribucion(tormenta, aceptada, Forma{orden, std::nullopt}, pulsada, ventana,
                               grafico, regional, maxIntervalos);
}

bool ComandoDistribucion(Tormenta& tormenta, TormentaAceptada& aceptada, const Forma& forma,
                         Opcion pulsada, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                         const ConfiguracionRegional& regional, int maxIntervalos) {
    // A rejection returns before drawing, so the chart and aceptada keep their previous contents.
    if (!Distribuir(tormenta, forma, pulsada, ventana, regional, maxIntervalos)) return false;
    DibujarHietograma(tormenta, ventana, grafico, regional);
    // The saves write this storm, with the texts a..d and the step as this
    // computation left them.
    aceptada = {tormenta, LeerTextosParametros(ventana), forma, ventana.LeerCampo(Campo::ATd)};
    return true;
}

}  // namespace pluvenco
