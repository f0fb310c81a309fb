#include "calculo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <string_view>

#include "chicago.h"
#include "configuracion_regional.h"
#include "conversiones.h"
#include "limites.h"
#include "numeros_texto.h"
#include "rechazos.h"
#include "topes.h"
#include "tormentas_scs.h"

namespace pluvenco {
namespace {

// The six checks in their fixed order, on the duration rounded to a whole
// minute and the step as asked.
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

bool HayBloqueNegativo(const std::vector<double>& bloques) {
    double mayor = 0;
    for (const double bloque : bloques) mayor = std::max(mayor, std::fabs(bloque));
    for (const double bloque : bloques) {
        if (bloque < -kRuidoRelativo * mayor) return true;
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
    const auto fin = TextoCientificoMasCorto(texto.data(), texto.data() + texto.size(), v).ptr;
    int cifras = 0;
    for (const char* c = texto.data(); c != fin && *c != 'e'; ++c) cifras += *c >= '0' && *c <= '9';
    if (cifras <= 15) return v;
    const ConfiguracionRegional punto = ConfiguracionPorDefecto();
    return LeerNumeroRegional(FormatoGeneral(v, punto), punto).value_or(0.0);
}

double TormentaCalculada::Total() const { return LluviaTotal(hietograma); }

namespace {

// Block count: the fewest whole blocks of the asked step that cover the
// duration; the step is then shortened to share the duration evenly.
double Cubrir(double duracion, double pasoPedido) {
    const double cociente = duracion / pasoPedido;
    double bloques = std::trunc(cociente);
    if (cociente > bloques) bloques += 1;
    return bloques;
}

// The storm in `r` as a fresh one, keeping only the room of its blocks.
void Vaciar(TormentaCalculada& r) {
    std::vector<double> calculados = std::move(r.calculados);
    std::vector<double> hietograma = std::move(r.hietograma);
    r = TormentaCalculada{};
    r.calculados = std::move(calculados);
    r.hietograma = std::move(hietograma);
}

// The n blocks of the relation (or of the SCS type's curve) into
// r.calculados, the refusal of a relation that cannot be evaluated or gives
// negative rain. The road-drainage exponents come from `compartido` when given.
std::optional<Rechazo> BloquesDeLaRelacion(const ParametrosTormenta& p, int n, double paso, TormentaCalculada& r,
                                           CompartidoEntreTormentas* compartido) {
    // An SCS storm shares the relation's 24-hour depth by the type's curve.
    const bool scs = EsScs(p.forma.orden);
    const double total24 = scs ? r.relacion.Profundidad(kDuracionScs) : 0;
    std::span<const double> compartidos;
    if (r.relacion.dgc && !scs && compartido != nullptr) compartidos = compartido->Exponentes(n, paso);
    const auto acumulada = [&](int k) {
        if (scs) return k == n ? total24 : total24 * FraccionScs(p.forma.orden, k * paso);
        if (!compartidos.empty()) return r.relacion.Profundidad(k * paso, compartidos[k - 1]);
        return r.relacion.Profundidad(k * paso);
    };
    r.calculados.resize(static_cast<std::size_t>(n));
    double* const calculados = r.calculados.data();
    double anterior = 0;
    for (int k = 1; k <= n; ++k) {
        const double actual = acumulada(k);
        const double bloque = actual - anterior;
        if (!std::isfinite(actual) || !(std::fabs(bloque) <= kProfundidadMaximaBloque)) {
            return Rechazar(MotivoRechazo::CurvaNoEvaluable);
        }
        calculados[k - 1] = bloque;
        anterior = actual;
    }
    if (HayBloqueNegativo(r.calculados)) return Rechazar(MotivoRechazo::LluviaNegativa);
    return std::nullopt;
}

// CalcularBloques into `r`.
std::optional<Rechazo> BloquesEn(const ParametrosTormenta& p, TormentaCalculada& r,
                                 CompartidoEntreTormentas* compartido) {
    if (AlgunoNoEsNumero(p)) return Rechazar(MotivoRechazo::FaltanValores);
    Vaciar(r);
    const double pasoPedido = Finito(p.paso);
    const double duracion = RedondearAlPar(Finito(p.duracion));
    r.forma = p.forma;
    r.entrada = p;
    r.relacion.dgc = p.curva == Curva::Dgc;
    r.relacion.P24 = Finito(p.p24);
    r.relacion.FR = Finito(p.fr);
    if (!r.relacion.dgc) {
        r.relacion.a = ComoCampo(p.a);
        r.relacion.b = ComoCampo(p.b);
        r.relacion.c = ComoCampo(p.c);
        r.relacion.d = ComoCampo(p.d);
    }

    if (auto rechazo = Comprobar(duracion, pasoPedido, r.relacion.FR, r.relacion.P24)) return rechazo;
    if (!DuracionAdmitida(p.forma.orden, duracion)) {
        return Rechazo{std::string(TextoRechazo(MotivoRechazo::ScsSolo24Horas)), "duration", duracion,
                       kDuracionScs, kDuracionScs, MotivoRechazo::ScsSolo24Horas};
    }
    if (auto rechazo = ComprobarEscala(p.forma)) return rechazo;
    r.relacion.multiplicador = MultiplicadorLluvia(p.forma);

    const double bloques = Cubrir(duracion, pasoPedido);
    if (bloques > p.maxIntervalos) {
        return Rechazo{TextoRechazo(MotivoRechazo::DemasiadosIntervalos, p.maxIntervalos), "step", pasoPedido,
                       duracion / p.maxIntervalos, {}, MotivoRechazo::DemasiadosIntervalos};
    }
    const int n = static_cast<int>(bloques);
    const double cociente = duracion / pasoPedido;
    const bool acortado = cociente > std::trunc(cociente);
    const double paso = acortado ? duracion / bloques : pasoPedido;
    if (auto rechazo = BloquesDeLaRelacion(p, n, paso, r, compartido)) return rechazo;

    r.duracion = static_cast<int>(duracion);
    r.paso = paso;
    r.pasoPedido = pasoPedido;
    r.pasoAcortado = acortado;
    // The deepest block, so the chart's top never cuts a bar off.
    const double* const calculados = r.calculados.data();
    r.bloqueMasHondo = calculados[0];
    for (int k = 1; k < n; ++k) r.bloqueMasHondo = std::max(r.bloqueMasHondo, calculados[k]);
    return std::nullopt;
}

// Distribuir into `r`.
std::optional<Rechazo> DistribuirEn(const ParametrosTormenta& p, TormentaCalculada& r,
                                    CompartidoEntreTormentas* compartido) {
    if (auto rechazo = BloquesEn(p, r, compartido)) return rechazo;
    if (p.forma.orden == Orden::Chicago) {
        const Relacion& relacion = r.relacion;
        const auto P = [&relacion](double x) { return relacion.Profundidad(x); };
        auto bloques = TormentaChicago(r.Bloques(), r.paso, r.duracion, *PicoUsado(p.forma), P);
        if (!bloques) return Rechazar(MotivoRechazo::CurvaNoEvaluable);
        r.hietograma = std::move(*bloques);
        return std::nullopt;
    }
    if (EsScs(p.forma.orden)) {
        // The SCS blocks are already in time order.
        r.hietograma = r.calculados;
        return std::nullopt;
    }
    r.hietograma.assign(r.calculados.size(), 0.0);
    if (p.forma.orden == Orden::General && p.forma.pico) {
        OrdenPico(*p.forma.pico, r.calculados, r.hietograma);
    } else {
        Arreglar(p.forma.orden, r.calculados, r.hietograma);
    }
    return std::nullopt;
}

template <class Paso>
ResultadoCalculo ComoResultado(const ParametrosTormenta& p, Paso paso) {
    TormentaCalculada r;
    if (auto rechazo = paso(p, r, nullptr)) return std::move(*rechazo);
    return r;
}

}  // namespace

int BloquesPrevistos(const ParametrosTormenta& p) {
    const double bloques = Cubrir(RedondearAlPar(Finito(p.duracion)), Finito(p.paso));
    return bloques >= 1 && bloques <= p.maxIntervalos ? static_cast<int>(bloques) : 0;
}

ResultadoCalculo CalcularBloques(const ParametrosTormenta& p) { return ComoResultado(p, BloquesEn); }

ResultadoCalculo Distribuir(const ParametrosTormenta& p) { return ComoResultado(p, DistribuirEn); }

std::optional<Rechazo> CalcularTormentaEn(const ParametrosTormenta& p, TormentaCalculada& r,
                                          CompartidoEntreTormentas* compartido) {
    if (auto rechazo = DistribuirEn(p, r, compartido)) return rechazo;
    r.bloqueMasHondo = ProfundidadMasHonda(r.bloqueMasHondo, r.hietograma);
    r.topeProfundidad = TopeProfundidad(r.bloqueMasHondo);
    r.topeIntensidad = TopeIntensidad(r.topeProfundidad, r.paso);
    r.avisos = AvisosDeTormenta(r, compartido);
    for (Aviso& aviso : AvisosDeEscala(p.forma)) r.avisos.push_back(std::move(aviso));
    return std::nullopt;
}

ResultadoCalculo CalcularTormenta(const ParametrosTormenta& p) { return ComoResultado(p, CalcularTormentaEn); }

}  // namespace pluvenco
