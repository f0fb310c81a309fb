/*
 * Connects the window to the core computation. Each entry point reads the fields into
 * ParametrosTormenta, records the read values in the window's TormentaVentana, rewrites a..d in
 * the general number format, and runs a core function. Aplicar then either shows the refusal and
 * sets HayError, or copies the blocks, count, step and deepest block into the record.
 * DistribuirCon shares that sequence between Distribuir and DistribuirTormenta, and releases the
 * pressed option on a refusal. DibujarHietograma draws from what Aplicar left in the record and
 * releases all three options.
 */
#include "distribucion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "conversiones.h"
#include "dibujar_hietograma.h"

namespace pluvenco {
namespace {

// The window's record takes the four values it read at once, as the fields
// were read, whatever the core answers.
void TomarLeidos(TormentaVentana& tormenta, const ParametrosTormenta& p) {
    // HayError is cleared on every read; Aplicar sets it again when the core refuses.
    tormenta.HayError = false;
    tormenta.DeltaT = p.paso;
    // The window's duration holds 16 bits, as it always did: a duration past
    // them (the core refuses it) leaves the last one.
    const double duracion = RedondearAlPar(p.duracion);
    // Range test after RedondearAlPar: a result of 40000, for example, is past 32767, so Duracion
    // keeps its previous value.
    if (duracion >= std::numeric_limits<std::int16_t>::min() && duracion <= std::numeric_limits<std::int16_t>::max()) {
        tormenta.Duracion = static_cast<int>(duracion);
    }
    tormenta.P24 = p.p24;
    tormenta.FR = p.fr;
}

// The fields a..d show their numbers in the general number format.
void ReescribirParametros(ServiciosVentana& ventana, const ParametrosTormenta& p,
                          const ConfiguracionRegional& regional) {
    for (Campo campo : {Campo::a, Campo::b, Campo::c, Campo::d}) {
        ventana.ReemplazarCampo(campo, FormatoGeneral(p[campo], regional));
    }
}

// The first blocks of `destino` become `bloques`; any past them keep what
// they held.
void Copiar(const std::vector<double>& bloques, std::vector<double>& destino) {
    // Grows but never shrinks. With 10 blocks held and 6 new ones, the first 6 are replaced and
    // the last 4 keep their old values. With 4 held and 6 new, it is resized to 6 first.
    if (destino.size() < bloques.size()) destino.resize(bloques.size(), 0.0);
    std::copy(bloques.begin(), bloques.end(), destino.begin());
}

// Runs the core and, when it accepts, copies its storm into the window's
// record: the blocks, the count, the step and the deepest block.
bool Aplicar(const ResultadoCalculo& resultado, TormentaVentana& tormenta, ServiciosVentana& ventana,
             const ConfiguracionRegional& regional, bool conHietograma) {
    if (const auto* rechazo = std::get_if<Rechazo>(&resultado)) {
        ventana.MostrarMensaje(rechazo->mensaje);
        tormenta.HayError = true;
        return false;
    }
    const TormentaCalculada& nueva = std::get<TormentaCalculada>(resultado);
    // Computed from the core's values, not the fields: a duration of 60 and a requested step of 10
    // give 6.
    tormenta.Cociente = nueva.duracion / nueva.pasoPedido;
    tormenta.NumIntervalos = nueva.Bloques();
    // The step changes only when the core shortened it, and then the field shows the step actually
    // used.
    if (nueva.pasoAcortado) {
        tormenta.DeltaT = nueva.paso;
        ventana.ReemplazarCampo(Campo::paso, FormatoGeneral(nueva.paso, regional));
    }
    Copiar(nueva.calculados, tormenta.Incremento);
    // CalcularIncrementos passes false, so its run leaves the stored hietogram as it was.
    if (conHietograma) Copiar(nueva.hietograma, tormenta.Hietograma);
    tormenta.Maximo = nueva.bloqueMasHondo;
    return true;
}

}  // namespace

TextosParametros LeerTextosParametros(const ServiciosVentana& ventana) {
    return {ventana.LeerCampo(Campo::a), ventana.LeerCampo(Campo::b), ventana.LeerCampo(Campo::c),
            ventana.LeerCampo(Campo::d)};
}

ParametrosTormenta ParametrosDeVentana(const ServiciosVentana& ventana, bool curvaDGC,
                                       const Forma& forma, const ConfiguracionRegional& regional,
                                       int maxIntervalos) {
    ParametrosTormenta p;
    p.curva = curvaDGC ? Curva::Dgc : Curva::Idf;
    for (Campo campo : {Campo::paso, Campo::duracion, Campo::p24, Campo::fr, Campo::a, Campo::b,
                        Campo::c, Campo::d}) {
        // All eight fields are read whatever the curve, each through LeerNumeroInicial.
        p[campo] = LeerNumeroInicial(ventana.LeerCampo(campo), regional);
    }
    p.forma = forma;
    p.maxIntervalos = maxIntervalos;
    return p;
}

Relacion RelacionDe(const TormentaVentana& tormenta, const ServiciosVentana& ventana,
                    const ConfiguracionRegional& regional) {
    Relacion r;
    r.dgc = tormenta.CurvaDGC;
    r.P24 = tormenta.P24;
    r.FR = tormenta.FR;
    if (!r.dgc) {
        auto valor = [&](Campo campo) {
            // A parameter that cannot be read counts as 0. For the 5.2-IC curve, a..d are not read
            // at all.
            return LeerNumeroRegional(ventana.LeerCampo(campo), regional).value_or(0.0);
        };
        r.a = valor(Campo::a);
        r.b = valor(Campo::b);
        r.c = valor(Campo::c);
        r.d = valor(Campo::d);
    }
    return r;
}

bool CalcularIncrementos(TormentaVentana& tormenta, ServiciosVentana& ventana,
                         const ConfiguracionRegional& regional, int maxIntervalos) {
    // A default Forma, since this computes increments only.
    const ParametrosTormenta p = ParametrosDeVentana(ventana, tormenta.CurvaDGC, Forma{}, regional, maxIntervalos);
    TomarLeidos(tormenta, p);
    ReescribirParametros(ventana, p, regional);
    return Aplicar(CalcularBloques(p), tormenta, ventana, regional, false);
}

bool Distribuir(TormentaVentana& tormenta, Orden orden, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos) {
    return Distribuir(tormenta, Forma{orden, std::nullopt}, pulsada, ventana, regional, maxIntervalos);
}

namespace {

// Reads the fields, runs `nucleo` on them and applies its answer; a refusal
// releases the pressed button. The core's storm when accepted.
std::optional<TormentaCalculada> DistribuirCon(ResultadoCalculo (*nucleo)(const ParametrosTormenta&),
                                               TormentaVentana& tormenta, const Forma& forma,
                                               Opcion pulsada, ServiciosVentana& ventana,
                                               const ConfiguracionRegional& regional, int maxIntervalos) {
    const ParametrosTormenta p = ParametrosDeVentana(ventana, tormenta.CurvaDGC, forma, regional, maxIntervalos);
    // The record and the texts a..d are updated before the core runs, so they change even when the
    // core refuses.
    TomarLeidos(tormenta, p);
    ReescribirParametros(ventana, p, regional);
    // `nucleo` is the core's Distribuir or CalcularTormenta.
    ResultadoCalculo resultado = nucleo(p);
    if (!Aplicar(resultado, tormenta, ventana, regional, true)) {
        // Only the pressed option is released here; after a success, DibujarHietograma releases
        // all three.
        ventana.LiberarOpcion(pulsada);
        return std::nullopt;
    }
    // Moves the storm out of the local result rather than copying it.
    return std::move(std::get<TormentaCalculada>(resultado));
}

}  // namespace

bool Distribuir(TormentaVentana& tormenta, const Forma& forma, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos) {
    // The function-pointer parameter's type selects the core's Distribuir, the one that takes
    // ParametrosTormenta, not the window overloads in this file.
    return DistribuirCon(pluvenco::Distribuir, tormenta, forma, pulsada, ventana, regional, maxIntervalos)
        .has_value();
}

std::optional<TormentaCalculada> DistribuirTormenta(TormentaVentana& tormenta, const Forma& forma,
                                                    Opcion pulsada, ServiciosVentana& ventana,
                                                    const ConfiguracionRegional& regional,
                                                    int maxIntervalos) {
    return DistribuirCon(CalcularTormenta, tormenta, forma, pulsada, ventana, regional, maxIntervalos);
}

void DibujarHietograma(TormentaVentana& tormenta, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                       const ConfiguracionRegional& regional) {
    // The count is clamped to the stored hietogram, so the span never reaches past the vector:
    // NumIntervalos 30 with 24 stored values gives 24, and a negative count gives 0.
    const auto n = static_cast<std::size_t>(
        std::clamp<int>(tormenta.NumIntervalos, 0, static_cast<int>(tormenta.Hietograma.size())));
    const std::span<const double> bloques(tormenta.Hietograma.data(), n);
    // The deepest value combines the stored one with the blocks drawn, is capped by
    // TopeProfundidad, and is stored back so the axis and its labels use it.
    tormenta.Maximo = TopeProfundidad(ProfundidadMasHonda(tormenta.Maximo, bloques));
    const EtiquetasGrafico etiquetas =
        DibujarHietograma(DatosGrafico{bloques, tormenta.DeltaT, tormenta.Duracion, tormenta.Maximo}, grafico,
                          regional);
    for (const Etiqueta e : {Etiqueta::duracion, Etiqueta::topeProfundidad, Etiqueta::topeIntensidad, Etiqueta::cuartoProfundidad, Etiqueta::tresCuartosProfundidad,
                             Etiqueta::mitadProfundidad, Etiqueta::cuartoIntensidad, Etiqueta::mitadIntensidad, Etiqueta::tresCuartosIntensidad}) {
        // Each of the nine labels the drawing produced is set in the window.
        ventana.PonerEtiqueta(e, etiquetas.at(e));
    }
    // All three option buttons are released, whichever one was pressed.
    for (Opcion opcion : {Opcion::Option1, Opcion::Option2, Opcion::Option3}) ventana.LiberarOpcion(opcion);
}

}  // namespace pluvenco
