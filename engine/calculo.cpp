#include "calculo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "conversiones.h"
#include "curvas.h"
#include "mensajes.h"

namespace pluvenco {
namespace {

double LeerCampo(const ServiciosVentana& ventana, Campo campo, const ConfiguracionRegional& regional) {
    return LeerNumeroInicial(ventana.LeerCampo(campo), regional);
}

// The six checks in their fixed order; the duration is compared at its full
// value, so one too large for the 16-bit field is refused like any other.
std::optional<std::string_view> Comprobar(double duracion, double deltaT, double FR, double P24) {
    if (duracion == 0 || deltaT == 0) return mensajes::kFaltanValores;
    if (duracion <= deltaT) return mensajes::kDuracionMenorQueDelta;
    if (deltaT < 1 || deltaT > 1440) return mensajes::kDeltaIncorrecto;
    if (FR < 0 || FR > 13) return mensajes::kFactorRegionalIncorrecto;
    if (duracion < 1 || duracion > 5000) return mensajes::kDuracionIncorrecta;
    if (P24 < 0 || P24 > 500) return mensajes::kLluviaIncorrecta;
    return std::nullopt;
}

// The deepest block the storm can carry: every figure made from a block
// (its intensity, 60 / DeltaT times its depth with DeltaT of at least one
// minute; the sum of two blocks in the means of Centrada and General Media;
// the chart's top and its intensity) stays a finite double. Only absurd
// parameters of the typical equation come near it.
constexpr double kBloqueMaximo = std::numeric_limits<double>::max() / 1024;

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

bool Rechazar(Tormenta& tormenta, ServiciosVentana& ventana, std::string_view mensaje) {
    ventana.MostrarMensaje(mensaje);
    tormenta.HayError = 1;
    return false;
}

// Parameters of the typical equation, read back from the texts just rewritten.
struct ParametrosTipicos {
    double a, b, c, d;
};

ParametrosTipicos LeerParametros(const ServiciosVentana& ventana, const ConfiguracionRegional& regional) {
    auto valor = [&](Campo campo) {
        return LeerNumeroRegional(ventana.LeerCampo(campo), regional).value_or(0.0);
    };
    return {valor(Campo::a), valor(Campo::b), valor(Campo::c), valor(Campo::d)};
}

}  // namespace

bool CalcularIncrementos(Tormenta& tormenta, ServiciosVentana& ventana,
                         const ConfiguracionRegional& regional, int maxIntervalos) {
    tormenta.HayError = 0;
    tormenta.DeltaT = LeerCampo(ventana, Campo::ATd, regional);
    const double duracion = RedondearAlPar(LeerCampo(ventana, Campo::DTd, regional));
    if (duracion >= std::numeric_limits<std::int16_t>::min() &&
        duracion <= std::numeric_limits<std::int16_t>::max()) {
        tormenta.Duracion = static_cast<std::int16_t>(duracion);
    }
    tormenta.P24 = LeerCampo(ventana, Campo::PDd, regional);
    tormenta.FR = LeerCampo(ventana, Campo::FRd, regional);
    for (Campo campo : {Campo::a, Campo::b, Campo::c, Campo::d}) {
        ventana.ReemplazarCampo(campo, FormatoGeneral(LeerCampo(ventana, campo, regional), regional));
    }

    if (const auto mensaje = Comprobar(duracion, tormenta.DeltaT, tormenta.FR, tormenta.P24)) {
        return Rechazar(tormenta, ventana, *mensaje);
    }

    // Block count: the fewest whole blocks that cover the duration with the
    // typed step, the step then shortened to share the duration evenly.
    const double cociente = duracion / tormenta.DeltaT;
    double bloques = std::trunc(cociente);
    double deltaT = tormenta.DeltaT;
    const bool acortado = cociente > bloques;
    if (acortado) {
        bloques += 1;
        deltaT = duracion / bloques;
    }
    if (bloques > maxIntervalos) {
        return Rechazar(tormenta, ventana, mensajes::DemasiadosIntervalos(maxIntervalos));
    }
    const int n = static_cast<int>(bloques);

    // Every depth is computed before anything is stored, so a relation that
    // cannot be evaluated leaves the previous storm intact.
    const ParametrosTipicos p = tormenta.CurvaDGC ? ParametrosTipicos{} : LeerParametros(ventana, regional);
    Bloques incremento = tormenta.Incremento;
    incremento.AsegurarCapacidad(n);
    double anterior = 0;
    for (int k = 1; k <= n; ++k) {
        const double t = k * deltaT;
        const double th = t / 60.0;
        const double actual = tormenta.CurvaDGC ? ProfundidadDGC(th, tormenta.P24, tormenta.FR)
                                                : ProfundidadTipica(t, p.a, p.b, p.c, p.d);
        incremento[k] = actual - anterior;
        if (!std::isfinite(actual) || !(std::fabs(incremento[k]) <= kBloqueMaximo)) {
            return Rechazar(tormenta, ventana, mensajes::kCurvaNoEvaluable);
        }
        anterior = actual;
    }
    if (HayBloqueNegativo(incremento, n)) return Rechazar(tormenta, ventana, mensajes::kLluviaNegativa);

    tormenta.Cociente = cociente;
    tormenta.NumIntervalos = static_cast<std::int16_t>(n);
    tormenta.DeltaT = deltaT;
    if (acortado) ventana.ReemplazarCampo(Campo::ATd, FormatoGeneral(deltaT, regional));
    tormenta.Incremento = incremento;
    // The deepest block, so the chart's top never cuts a bar off.
    tormenta.Maximo = incremento[1];
    for (int k = 2; k <= n; ++k) {
        if (incremento[k] > tormenta.Maximo) tormenta.Maximo = incremento[k];
    }
    return true;
}

}  // namespace pluvenco
