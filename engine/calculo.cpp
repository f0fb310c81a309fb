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

}  // namespace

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
    const Relacion relacion = RelacionDe(tormenta, ventana, regional);
    Bloques incremento = tormenta.Incremento;
    incremento.AsegurarCapacidad(n);
    double anterior = 0;
    for (int k = 1; k <= n; ++k) {
        const double actual = relacion.Profundidad(k * deltaT);
        incremento[k] = actual - anterior;
        if (!std::isfinite(actual) || !(std::fabs(incremento[k]) <= kProfundidadMaximaBloque)) {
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
