/*
 * Turns an accepted storm into the lines HEC-RAS reads as a precipitation hydrograph. BloqueHecRas
 * needs at least one block and a step matching a keyword in kIntervalosHecRas. It then writes two
 * header lines and formats each depth with CampoHecRas, refusing the whole storm at the first
 * depth that does not fit. IntervalosCercanosHecRas offers the keywords around a step that has
 * none.
 */
#include "precipitacion_hecras.h"

#include <algorithm>
#include <cmath>

#include "formato_numero.h"
#include "lineas.h"
#include "numeros_texto.h"
#include "textos_aviso.h"

namespace pluvenco {

std::optional<IntervaloHecRas> IntervaloDeHecRas(double minutos) {
    for (const IntervaloHecRas& i : kIntervalosHecRas) {
        // Exact comparison: a step of 10.5 minutes matches nothing.
        if (minutos == i.minutos) return i;
    }
    return std::nullopt;
}

IntervalosCercanos IntervalosCercanosHecRas(double minutos) {
    IntervalosCercanos r;
    for (const IntervaloHecRas& i : kIntervalosHecRas) {
        // The table is in ascending order, so the last shorter interval and the first longer one
        // are kept.
        if (i.minutos < minutos) r.menor = i;
        if (i.minutos > minutos && !r.mayor) r.mayor = i;
    }
    return r;
}

std::optional<std::string> CampoHecRas(double profundidad) {
    if (!std::isfinite(profundidad)) return std::nullopt;
    // "0." and six decimals fill the field; deeper blocks give up decimals
    // to their integer digits, down to two.
    for (int decimales = kAnchoCampoHecRas - 2; decimales >= kDecimalesMinimosHecRas; --decimales) {
        std::string texto = FormatoDecimales(profundidad, decimales, ".");
        if (texto.size() <= static_cast<std::size_t>(kAnchoCampoHecRas)) {
            texto.insert(0, static_cast<std::size_t>(kAnchoCampoHecRas) - texto.size(), ' ');
            return texto;
        }
    }
    return std::nullopt;
}

namespace {

// The field as HEC-RAS reads it back.
double ValorDeCampo(const std::string& campo) {
    const auto inicio = campo.find_first_not_of(' ');
    double valor = 0;
    LeerDouble(campo.data() + inicio, campo.data() + campo.size(), valor);
    return valor;
}

}  // namespace

std::variant<PrecipitacionHecRas, RechazoHecRas> BloqueHecRas(const TormentaAceptada& aceptada,
                                                             const ConfiguracionRegional& regional) {
    const TormentaCalculada& t = aceptada.tormenta;
    const int n = static_cast<int>(t.hietograma.size());
    if (n < 1) return RechazoHecRas{RechazoSinBloquesHecRas()};
    const auto intervalo = IntervaloDeHecRas(t.paso);
    if (!intervalo) return RechazoHecRas{RechazoPasoHecRas(aceptada)};

    PrecipitacionHecRas r{{}, *intervalo, n, 0, 0};
    EscritorLineas f;
    f.Linea("Interval=" + std::string(intervalo->clave));
    f.Linea("Precipitation Hydrograph= " + std::to_string(n));
    for (int k = 1; k <= n; ++k) {
        const double profundidad = t.hietograma[static_cast<std::size_t>(k - 1)];
        const auto campo = CampoHecRas(profundidad);
        if (!campo) return RechazoHecRas{RechazoProfundidadHecRas(k, profundidad, regional)};
        f.Escribir(*campo);
        // A line ends after every tenth field and after the last: 23 depths give lines of 10, 10
        // and 3.
        if (k % kCamposPorLineaHecRas == 0 || k == n) f.TerminarLinea();
        // The depth as rounded into its field is added apart from the exact one, so the two totals
        // show the rounding.
        r.sumaEscrita += ValorDeCampo(*campo);
        r.total += profundidad;
    }
    r.bytes = f.Tomar();
    return r;
}

}  // namespace pluvenco
