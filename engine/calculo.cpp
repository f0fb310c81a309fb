#include "calculo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "chicago.h"
#include "configuracion_regional.h"
#include "conversiones.h"
#include "limites.h"
#include "rechazos.h"
#include "topes.h"
#include "tormentas_scs.h"

namespace pluvenco {
namespace {

// The six checks in their fixed order; the duration is compared at its full
// value, so one too large for the 16-bit field is refused like any other.
std::optional<Rechazo> Comprobar(double duracion, double deltaT, double FR, double P24) {
    using enum MotivoRechazo;
    const auto fuera = [](MotivoRechazo motivo, const char* campo, double valor, double minimo, double maximo) {
        return Rechazo{std::string(TextoRechazo(motivo)), campo, valor, minimo, maximo, motivo};
    };
    if (duracion == 0) return fuera(FaltanValores, "duration", 0, kDuracionMinima, kDuracionMaxima);
    if (deltaT == 0) return fuera(FaltanValores, "step", 0, kPasoMinimo, kPasoMaximo);
    if (duracion <= deltaT) {
        return Rechazo{std::string(TextoRechazo(DuracionMenorQueDelta)), "duration", duracion, deltaT, {},
                       DuracionMenorQueDelta};
    }
    if (deltaT < kPasoMinimo || deltaT > kPasoMaximo) {
        return fuera(DeltaIncorrecto, "step", deltaT, kPasoMinimo, kPasoMaximo);
    }
    if (FR < kFactorRegionalMinimo || FR > kFactorRegionalMaximo) {
        return fuera(FactorRegionalIncorrecto, "fr", FR, kFactorRegionalMinimo, kFactorRegionalMaximo);
    }
    if (duracion < kDuracionMinima || duracion > kDuracionMaxima) {
        return fuera(DuracionIncorrecta, "duration", duracion, kDuracionMinima, kDuracionMaxima);
    }
    if (P24 < kP24Minima || P24 > kP24Maxima) return fuera(LluviaIncorrecta, "p24", P24, kP24Minima, kP24Maxima);
    return std::nullopt;
}

// A block below zero means a cumulative depth that falls as the duration
// grows: no storm, and a negative rainfall in a hydraulic model. The sums and
// differences of the relation leave rounding noise, so a block counts as
// negative only below this share of the largest block's magnitude; a storm
// with no rain at all (every block zero) passes.
constexpr double kRuidoRelativo = 1e-9;

bool HayBloqueNegativo(const Bloques& incremento, int n) {
    double mayor = 0;
    for (int k = 1; k <= n; ++k) mayor = std::max(mayor, std::fabs(incremento[k]));
    for (int k = 1; k <= n; ++k) {
        if (incremento[k] < -kRuidoRelativo * mayor) return true;
    }
    return false;
}

// A number no text of a field can give (NaN) is no value at all; an infinity
// reads as the largest number, as an overlong text does.
bool AlgunoNoEsNumero(const ParametrosTormenta& p) {
    for (const double v : {p.duracion, p.paso, p.p24, p.fr, p.a, p.b, p.c, p.d}) {
        if (std::isnan(v)) return true;
    }
    return false;
}

double Finito(double v) {
    if (std::isinf(v)) return std::copysign(std::numeric_limits<double>::max(), v);
    return v;
}

Rechazo Rechazar(MotivoRechazo motivo, const char* campo = "", double valor = 0) {
    return Rechazo{std::string(TextoRechazo(motivo)), campo, valor, std::nullopt, std::nullopt, motivo};
}

// The area and the rainfall factor, when given: positive numbers, and an area
// whose reduction K_A stays above 0.
std::optional<Rechazo> ComprobarEscala(const Forma& forma) {
    if (forma.area) {
        if (!(*forma.area > 0)) return Rechazar(MotivoRechazo::SuperficieIncorrecta, "area", *forma.area);
        if (!(ReduccionAreal(*forma.area) > 0)) {
            return Rechazar(MotivoRechazo::SuperficieExcesiva, "area", *forma.area);
        }
    }
    if (forma.factor && !(*forma.factor > 0 && std::isfinite(*forma.factor))) {
        return Rechazar(MotivoRechazo::FactorLluviaIncorrecto, "factor", *forma.factor);
    }
    return std::nullopt;
}

}  // namespace

double ComoCampo(double valor) {
    const double v = Finito(valor);
    if (v == 0) return 0.0;   // a field shows "0", never "-0"
    // A number whose shortest exact text has at most 15 significant digits
    // reads back as itself once rounded to 15: most values typed by hand.
    std::array<char, 32> texto{};
    const auto fin = std::to_chars(texto.data(), texto.data() + texto.size(), v,
                                   std::chars_format::scientific).ptr;
    int cifras = 0;
    for (const char* c = texto.data(); c != fin && *c != 'e'; ++c) cifras += *c >= '0' && *c <= '9';
    if (cifras <= 15) return v;
    const ConfiguracionRegional punto = ConfiguracionPorDefecto();
    return LeerNumeroRegional(FormatoGeneral(v, punto), punto).value_or(0.0);
}

double TormentaCalculada::Total() const { return LluviaTotal(tormenta); }

ResultadoCalculo CalcularBloques(const ParametrosTormenta& p) {
    if (AlgunoNoEsNumero(p)) return Rechazar(MotivoRechazo::FaltanValores);
    TormentaCalculada r;
    Tormenta& t = r.tormenta;
    t.CurvaDGC = p.curva == Curva::Dgc;
    t.DeltaT = Finito(p.paso);
    const double duracion = RedondearAlPar(Finito(p.duracion));
    if (duracion >= std::numeric_limits<std::int16_t>::min() &&
        duracion <= std::numeric_limits<std::int16_t>::max()) {
        t.Duracion = static_cast<std::int16_t>(duracion);
    }
    t.P24 = Finito(p.p24);
    t.FR = Finito(p.fr);
    r.forma = p.forma;
    r.entrada = p;
    r.relacion.dgc = t.CurvaDGC;
    r.relacion.P24 = t.P24;
    r.relacion.FR = t.FR;
    if (!t.CurvaDGC) {
        r.relacion.a = ComoCampo(p.a);
        r.relacion.b = ComoCampo(p.b);
        r.relacion.c = ComoCampo(p.c);
        r.relacion.d = ComoCampo(p.d);
    }

    if (auto rechazo = Comprobar(duracion, t.DeltaT, t.FR, t.P24)) return std::move(*rechazo);
    if (!DuracionAdmitida(p.forma.orden, duracion)) {
        return Rechazo{std::string(TextoRechazo(MotivoRechazo::ScsSolo24Horas)), "duration", duracion,
                       kDuracionScs, kDuracionScs, MotivoRechazo::ScsSolo24Horas};
    }
    if (auto rechazo = ComprobarEscala(p.forma)) return std::move(*rechazo);
    r.relacion.multiplicador = MultiplicadorLluvia(p.forma);

    // Block count: the fewest whole blocks that cover the duration with the
    // typed step, the step then shortened to share the duration evenly.
    const double cociente = duracion / t.DeltaT;
    double bloques = std::trunc(cociente);
    if (cociente > bloques) bloques += 1;
    if (bloques > p.maxIntervalos) {
        return Rechazo{TextoRechazo(MotivoRechazo::DemasiadosIntervalos, p.maxIntervalos), "step", t.DeltaT,
                       duracion / p.maxIntervalos, {}, MotivoRechazo::DemasiadosIntervalos};
    }
    const int n = static_cast<int>(bloques);
    const double deltaT = cociente > std::trunc(cociente) ? duracion / bloques : t.DeltaT;

    t.Incremento.AsegurarCapacidad(n);
    // An SCS storm shares the relation's 24-hour depth by the type's curve.
    const bool scs = EsScs(p.forma.orden);
    const double total24 = scs ? r.relacion.Profundidad(kDuracionScs) : 0;
    const auto acumulada = [&](int k) {
        if (!scs) return r.relacion.Profundidad(k * deltaT);
        return k == n ? total24 : total24 * FraccionScs(p.forma.orden, k * deltaT);
    };
    double anterior = 0;
    for (int k = 1; k <= n; ++k) {
        const double actual = acumulada(k);
        t.Incremento[k] = actual - anterior;
        if (!std::isfinite(actual) || !(std::fabs(t.Incremento[k]) <= kProfundidadMaximaBloque)) {
            return Rechazar(MotivoRechazo::CurvaNoEvaluable);
        }
        anterior = actual;
    }
    if (HayBloqueNegativo(t.Incremento, n)) return Rechazar(MotivoRechazo::LluviaNegativa);

    t.Cociente = cociente;
    t.NumIntervalos = static_cast<std::int16_t>(n);
    t.DeltaT = deltaT;
    // The deepest block, so the chart's top never cuts a bar off.
    t.Maximo = t.Incremento[1];
    for (int k = 2; k <= n; ++k) t.Maximo = std::max(t.Maximo, t.Incremento[k]);
    return r;
}

ResultadoCalculo Distribuir(const ParametrosTormenta& p) {
    ResultadoCalculo resultado = CalcularBloques(p);
    auto* r = std::get_if<TormentaCalculada>(&resultado);
    if (r == nullptr) return resultado;
    Tormenta& t = r->tormenta;
    const int n = t.NumIntervalos;
    t.Hietograma.AsegurarCapacidad(n);
    if (p.forma.orden == Orden::Chicago) {
        const Relacion& relacion = r->relacion;
        const auto P = [&relacion](double x) { return relacion.Profundidad(x); };
        if (!TormentaChicago(n, t.DeltaT, t.Duracion, *PicoUsado(p.forma), P, t.Hietograma)) {
            return Rechazar(MotivoRechazo::CurvaNoEvaluable);
        }
    } else if (EsScs(p.forma.orden)) {
        // The SCS blocks are already in time order.
        for (int k = 1; k <= n; ++k) t.Hietograma[k] = t.Incremento[k];
    } else if (p.forma.orden == Orden::General && p.forma.pico) {
        OrdenPico(n, *p.forma.pico, t.Incremento, t.Hietograma);
    } else {
        Arreglar(p.forma.orden, n, t.Incremento, t.Hietograma);
    }
    return resultado;
}

ResultadoCalculo CalcularTormenta(const ParametrosTormenta& p) {
    ResultadoCalculo resultado = Distribuir(p);
    auto* r = std::get_if<TormentaCalculada>(&resultado);
    if (r == nullptr) return resultado;
    Tormenta& t = r->tormenta;
    r->profundidadMasHonda = ProfundidadMasHonda(t);
    t.Maximo = TopeProfundidad(r->profundidadMasHonda);
    r->avisos = AvisosDeTormenta(t, p.forma);
    for (Aviso& aviso : AvisosDeEscala(p.forma)) r->avisos.push_back(std::move(aviso));
    return resultado;
}

}  // namespace pluvenco
