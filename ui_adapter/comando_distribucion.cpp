/*
 * Runs the window's distribution as one command. It collects the reading warnings for the curve's
 * fields and runs DistribuirTormenta. On acceptance it redraws the chart, appends the core's
 * warnings, and stores the accepted storm with the texts the computation rewrote.
 */
#include "comando_distribucion.h"

#include <utility>

namespace pluvenco {

Orden OrdenDeOpcion(Opcion opcion) {
    switch (opcion) {
        case Opcion::Option1: return Orden::General;
        case Opcion::Option2: return Orden::Centrada;
        case Opcion::Option3: return Orden::GeneralMedia;
    }
    // Reached only for a value outside the enumerators the switch covers; it falls back to
    // General.
    return Orden::General;
}

std::vector<Campo> CamposDeCurva(bool curvaDGC) {
    return CamposNecesarios(curvaDGC ? Curva::Dgc : Curva::Idf);
}

ResultadoComando ComandoDistribucion(TormentaVentana& tormenta, TormentaAceptada& aceptada, Orden orden, Opcion pulsada,
                         ServiciosVentana& ventana, SuperficieDibujo& grafico,
                         const ConfiguracionRegional& regional, int maxIntervalos) {
    // An order alone runs as a shape with nothing set past the order.
    return ComandoDistribucion(tormenta, aceptada, Forma{orden, std::nullopt}, pulsada, ventana,
                               grafico, regional, maxIntervalos);
}

ResultadoComando ComandoDistribucion(TormentaVentana& tormenta, TormentaAceptada& aceptada, const Forma& forma,
                                     Opcion pulsada, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                                     const ConfiguracionRegional& regional, int maxIntervalos) {
    ResultadoComando resultado;
    // The fields as typed, before the command rewrites a..d and the step.
    for (const Campo campo : CamposDeCurva(tormenta.CurvaDGC)) {
        // Read before DistribuirTormenta rewrites a..d and perhaps the step; read afterwards, the
        // warnings would describe the rewritten texts.
        for (Aviso& aviso : AvisosDeLectura(campo, ventana.LeerCampo(campo), regional)) {
            resultado.avisos.push_back(std::move(aviso));
        }
    }
    std::optional<TormentaCalculada> calculada =
        DistribuirTormenta(tormenta, forma, pulsada, ventana, regional, maxIntervalos);
    // On a refusal only the reading warnings come back, and aceptada keeps the previous storm.
    if (!calculada) return resultado;
    DibujarHietograma(tormenta, ventana, grafico, regional);
    for (const Aviso& aviso : calculada->avisos) resultado.avisos.push_back(aviso);
    // The saves write this storm, with the texts a..d and the step as this
    // computation left them.
    aceptada = {std::move(*calculada), LeerTextosParametros(ventana), ventana.LeerCampo(Campo::paso)};
    resultado.aceptada = true;
    return resultado;
}

}  // namespace pluvenco
