#include "textos_aviso.h"

#include <cmath>

#include "conversiones.h"
#include "entrada_swmm.h"
#include "formato_numero.h"
#include "serie_swmm.h"

namespace pluvenco {
namespace {

double Total(const Tormenta& t) {
    double total = 0;
    for (int k = 1; k <= t.NumIntervalos; ++k) total += t.Hietograma[k];
    return total;
}

}  // namespace

std::string TextoAviso(const Aviso& aviso, const TormentaAceptada& aceptada,
                       const ConfiguracionRegional& regional) {
    const Tormenta& t = aceptada.tormenta;
    switch (aviso.tipo) {
        case TipoAviso::PasoAcortado: {
            const double pedido = t.Duracion / t.Cociente;
            return "el intervalo de " + FormatoGeneral(pedido, regional) +
                   " min no divide la duración de " + std::to_string(t.Duracion) +
                   " min: se acorta a " + aceptada.textoPaso + " min (" +
                   std::to_string(t.NumIntervalos) +
                   " bloques); en SWMM use formato VOLUME con intervalo de lluvia " +
                   IntervaloLluviaSWMM(t.DeltaT);
        }
        case TipoAviso::SinLluvia: return "la tormenta no tiene lluvia: el total es 0 mm";
    }
    return {};
}

std::optional<std::string> AvisoRedondeoSWMM(const TormentaAceptada& aceptada,
                                             const ConfiguracionRegional& regional) {
    const Tormenta& t = aceptada.tormenta;
    const double total = Total(t);
    const double serie = TotalSerieSWMM(t);
    if (!(total > 0) || std::fabs(serie - total) <= 0.005 * total) return std::nullopt;
    return "con dos decimales la serie SWMM suma " + FormatoDecimales(serie, 2, regional.separadorDecimal) +
           " mm y la tormenta " + FormatoDecimales(total, 2, regional.separadorDecimal) +
           " mm; --swmm-inp escribe la serie con " + std::to_string(kDecimalesEntrada) + " decimales";
}

}  // namespace pluvenco
