#include "avisos_fila.h"

#include <cmath>

#include "conversiones.h"
#include "textos_aviso.h"

namespace pluvenco {

std::optional<std::string> AvisoLectura(std::string_view donde, Campo campo, std::string_view texto,
                                        const ConfiguracionRegional& regional) {
    // A text with no number is refused where the storm needs it, and not
    // read where it does not: "se lee como 0" would say neither.
    if (ValorAusente(texto, regional)) return std::nullopt;
    const auto avisos = AvisosDeLectura(campo, texto, regional);
    if (avisos.empty()) return std::nullopt;
    return TextoAvisoLectura(donde, avisos.front(), regional);
}

std::optional<std::string> AvisoMiles(std::string_view donde, std::string_view texto,
                                      const ConfiguracionRegional& regional) {
    // FR has no unit of its own, so only the grouping is looked at here:
    // these values are read whole or refused.
    const auto avisos = AvisosDeLectura(Campo::fr, texto, regional);
    if (avisos.empty() || avisos.front().tipo != TipoAviso::Miles) return std::nullopt;
    return TextoAvisoLectura(donde, avisos.front(), regional);
}

std::vector<std::string> AvisosTormenta(const ResultadoTormenta& resultado,
                                        const ConfiguracionRegional& regional) {
    std::vector<std::string> avisos;
    if (!resultado.aceptada) return avisos;
    for (const Aviso& aviso : resultado.avisos) {
        // Only the series file cannot carry such a step: its warning comes
        // with that file (AvisoHorasSWMM).
        if (aviso.tipo == TipoAviso::PasoNoEntero) continue;
        avisos.push_back(TextoAviso(aviso, resultado.tormenta, regional));
    }
    return avisos;
}

}  // namespace pluvenco
