/*
 * Runs the distribution command on a storm. CalcularIncrementos first fills Incremento and the
 * block count. Then one of three paths fills Hietograma: the Chicago storm built from the depth
 * relation, blocks alternating around a chosen peak for General with a peak, or Arreglar for every
 * other order. A Chicago storm first copies its earlier counts and increments, so a storm whose
 * relation cannot be evaluated is put back as it was. Each rejection releases the pressed button
 * and returns false.
 */
#include "distribucion.h"

#include "calculo.h"
#include "chicago.h"
#include "mensajes.h"

namespace pluvenco {

TextosParametros LeerTextosParametros(const ServiciosVentana& ventana) {
    return {ventana.LeerCampo(Campo::a), ventana.LeerCampo(Campo::b), ventana.LeerCampo(Campo::c),
            ventana.LeerCampo(Campo::d)};
}

std::optional<double> PicoUsado(const Forma& forma) {
    // Centrada and General Media have no peak. General and Chicago without one take 0.5, the
    // middle of the duration.
    if (forma.orden == Orden::Centrada || forma.orden == Orden::GeneralMedia) return std::nullopt;
    return forma.pico.value_or(0.5);
}

bool Distribuir(Tormenta& tormenta, Orden orden, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos) {
    // An order alone is a shape without a chosen peak: General goes through Arreglar, and Chicago
    // peaks at the middle.
    return Distribuir(tormenta, Forma{orden, std::nullopt}, pulsada, ventana, regional, maxIntervalos);
}

bool Distribuir(Tormenta& tormenta, const Forma& forma, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos) {
    // What a Chicago storm that cannot be evaluated must give back; kept only
    // for that order, so the other orders copy no arrays.
    struct Anterior {
        std::int16_t numIntervalos;
        double cociente, maximo;
        Bloques incremento;
    };
    std::optional<Anterior> antes;
    if (forma.orden == Orden::Chicago) {
        antes = Anterior{tormenta.NumIntervalos, tormenta.Cociente, tormenta.Maximo, tormenta.Incremento};
    }
    // Rejected before any arrangement, so Hietograma is left untouched.
    if (!CalcularIncrementos(tormenta, ventana, regional, maxIntervalos)) {
        ventana.LiberarOpcion(pulsada);
        return false;
    }
    const int n = tormenta.NumIntervalos;
    // Makes room for n blocks before any of the three paths writes into Hietograma.
    tormenta.Hietograma.AsegurarCapacidad(n);
    if (forma.orden == Orden::Chicago) {
        const Relacion relacion = RelacionDe(tormenta, ventana, regional);
        const auto P = [&relacion](double t) { return relacion.Profundidad(t); };
        // PicoUsado never gives nothing for Chicago, so the dereference holds.
        if (!TormentaChicago(n, tormenta.DeltaT, tormenta.Duracion, *PicoUsado(forma), P,
                             tormenta.Hietograma)) {
            // Rejected as a storm whose blocks cannot be evaluated: the
            // arrays and their counts stay those of the earlier storm.
            tormenta.NumIntervalos = antes->numIntervalos;
            tormenta.Cociente = antes->cociente;
            tormenta.Incremento = std::move(antes->incremento);
            tormenta.Maximo = antes->maximo;
            tormenta.HayError = 1;
            ventana.MostrarMensaje(mensajes::kCurvaNoEvaluable);
            ventana.LiberarOpcion(pulsada);
            return false;
        }
    } else if (forma.orden == Orden::General && forma.pico) {
        OrdenPico(n, *forma.pico, tormenta.Incremento, tormenta.Hietograma);
    } else {
        Arreglar(forma.orden, n, tormenta.Incremento, tormenta.Hietograma);
    }
    return true;
}

}  // namespace pluvenco
