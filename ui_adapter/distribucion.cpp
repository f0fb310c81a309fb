#include "distribucion.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

#include "conversiones.h"
#include "dibujar_hietograma.h"

namespace pluvenco {
namespace {

// The window's record takes the four values it read at once, as the fields
// were read, whatever the core answers.
void TomarLeidos(Tormenta& tormenta, const ParametrosTormenta& p) {
    tormenta.HayError = 0;
    tormenta.DeltaT = p.paso;
    const double duracion = RedondearAlPar(p.duracion);
    if (duracion >= std::numeric_limits<std::int16_t>::min() &&
        duracion <= std::numeric_limits<std::int16_t>::max()) {
        tormenta.Duracion = static_cast<std::int16_t>(duracion);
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

// Runs the core and, when it accepts, copies its storm into the window's
// record: blocks 1..n, the count, the step and the deepest block. Entries
// past n keep what they held.
bool Aplicar(const ResultadoCalculo& resultado, Tormenta& tormenta, ServiciosVentana& ventana,
             const ConfiguracionRegional& regional, bool conHietograma) {
    if (const auto* rechazo = std::get_if<Rechazo>(&resultado)) {
        ventana.MostrarMensaje(rechazo->mensaje);
        tormenta.HayError = 1;
        return false;
    }
    const Tormenta& nueva = std::get<TormentaCalculada>(resultado).tormenta;
    const int n = nueva.NumIntervalos;
    tormenta.Cociente = nueva.Cociente;
    tormenta.NumIntervalos = nueva.NumIntervalos;
    if (nueva.Cociente < nueva.NumIntervalos) {
        tormenta.DeltaT = nueva.DeltaT;
        ventana.ReemplazarCampo(Campo::ATd, FormatoGeneral(nueva.DeltaT, regional));
    }
    tormenta.Incremento.AsegurarCapacidad(n);
    for (int k = 1; k <= n; ++k) tormenta.Incremento[k] = nueva.Incremento[k];
    if (conHietograma) {
        tormenta.Hietograma.AsegurarCapacidad(n);
        for (int k = 1; k <= n; ++k) tormenta.Hietograma[k] = nueva.Hietograma[k];
    }
    tormenta.Maximo = nueva.Maximo;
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
    for (Campo campo : {Campo::ATd, Campo::DTd, Campo::PDd, Campo::FRd, Campo::a, Campo::b,
                        Campo::c, Campo::d}) {
        p[campo] = LeerNumeroInicial(ventana.LeerCampo(campo), regional);
    }
    p.forma = forma;
    p.maxIntervalos = maxIntervalos;
    return p;
}

Relacion RelacionDe(const Tormenta& tormenta, const ServiciosVentana& ventana,
                    const ConfiguracionRegional& regional) {
    Relacion r;
    r.dgc = tormenta.CurvaDGC;
    r.P24 = tormenta.P24;
    r.FR = tormenta.FR;
    if (!r.dgc) {
        auto valor = [&](Campo campo) {
            return LeerNumeroRegional(ventana.LeerCampo(campo), regional).value_or(0.0);
        };
        r.a = valor(Campo::a);
        r.b = valor(Campo::b);
        r.c = valor(Campo::c);
        r.d = valor(Campo::d);
    }
    return r;
}

bool CalcularIncrementos(Tormenta& tormenta, ServiciosVentana& ventana,
                         const ConfiguracionRegional& regional, int maxIntervalos) {
    const ParametrosTormenta p = ParametrosDeVentana(ventana, tormenta.CurvaDGC, Forma{}, regional, maxIntervalos);
    TomarLeidos(tormenta, p);
    ReescribirParametros(ventana, p, regional);
    return Aplicar(CalcularBloques(p), tormenta, ventana, regional, false);
}

bool Distribuir(Tormenta& tormenta, Orden orden, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos) {
    return Distribuir(tormenta, Forma{orden, std::nullopt}, pulsada, ventana, regional, maxIntervalos);
}

namespace {

// Reads the fields, runs `nucleo` on them and applies its answer; a refusal
// releases the pressed button.
bool DistribuirCon(ResultadoCalculo (*nucleo)(const ParametrosTormenta&), Tormenta& tormenta,
                   const Forma& forma, Opcion pulsada, ServiciosVentana& ventana,
                   const ConfiguracionRegional& regional, int maxIntervalos,
                   std::vector<Aviso>* avisos) {
    const ParametrosTormenta p = ParametrosDeVentana(ventana, tormenta.CurvaDGC, forma, regional, maxIntervalos);
    TomarLeidos(tormenta, p);
    ReescribirParametros(ventana, p, regional);
    const ResultadoCalculo resultado = nucleo(p);
    if (!Aplicar(resultado, tormenta, ventana, regional, true)) {
        ventana.LiberarOpcion(pulsada);
        return false;
    }
    if (avisos) {
        // The whole storm's Maximo is already the chart's top; the chart is
        // drawn from the deepest block, computed or arranged, as Distribuir
        // leaves it.
        const TormentaCalculada& calculada = std::get<TormentaCalculada>(resultado);
        tormenta.Maximo = calculada.profundidadMasHonda;
        for (const Aviso& aviso : calculada.avisos) avisos->push_back(aviso);
    }
    return true;
}

}  // namespace

bool Distribuir(Tormenta& tormenta, const Forma& forma, Opcion pulsada, ServiciosVentana& ventana,
                const ConfiguracionRegional& regional, int maxIntervalos) {
    return DistribuirCon(pluvenco::Distribuir, tormenta, forma, pulsada, ventana, regional, maxIntervalos,
                         nullptr);
}

bool DistribuirTormenta(Tormenta& tormenta, const Forma& forma, Opcion pulsada, ServiciosVentana& ventana,
                        const ConfiguracionRegional& regional, int maxIntervalos,
                        std::vector<Aviso>& avisos) {
    return DistribuirCon(CalcularTormenta, tormenta, forma, pulsada, ventana, regional, maxIntervalos,
                         &avisos);
}

void DibujarHietograma(Tormenta& tormenta, ServiciosVentana& ventana, SuperficieDibujo& grafico,
                       const ConfiguracionRegional& regional) {
    tormenta.Maximo = TopeProfundidad(ProfundidadMasHonda(tormenta));
    const EtiquetasGrafico etiquetas = DibujarHietograma(std::as_const(tormenta), grafico, regional);
    for (const Etiqueta e : {Etiqueta::xx, Etiqueta::yy, Etiqueta::yint, Etiqueta::y1, Etiqueta::y3,
                             Etiqueta::y2, Etiqueta::y1i, Etiqueta::y2i, Etiqueta::y3i}) {
        ventana.PonerEtiqueta(e, etiquetas.at(e));
    }
    for (Opcion opcion : {Opcion::Option1, Opcion::Option2, Opcion::Option3}) ventana.LiberarOpcion(opcion);
}

}  // namespace pluvenco
