#include "texto_forma.h"

#include "conversiones.h"
#include "tormentas_scs.h"

namespace pluvenco {

bool FormaPropia(const Forma& forma) {
    return forma.orden == Orden::Chicago || EsScs(forma.orden) ||
           (forma.orden == Orden::General && forma.pico.has_value());
}

std::string_view TipoScs(Orden orden) {
    switch (orden) {
        case Orden::ScsI: return "I";
        case Orden::ScsIA: return "IA";
        case Orden::ScsII: return "II";
        case Orden::ScsIII: return "III";
        default: return "";
    }
}

std::string TextoForma(const Forma& forma, const ConfiguracionRegional& regional) {
    std::string nombre;
    switch (forma.orden) {
        case Orden::General: nombre = forma.pico ? "Alternados" : "General"; break;
        case Orden::Centrada: nombre = "Centrada"; break;
        case Orden::GeneralMedia: nombre = "General Media"; break;
        case Orden::Chicago: nombre = "Chicago"; break;
        case Orden::ScsI:
        case Orden::ScsIA:
        case Orden::ScsII:
        case Orden::ScsIII: return "SCS tipo " + std::string(TipoScs(forma.orden));
    }
    if (!FormaPropia(forma)) return nombre;
    return nombre + ", pico " + FormatoGeneral(*PicoUsado(forma), regional);
}

std::string DescripcionForma(const Forma& forma, const ConfiguracionRegional& regional) {
    if (EsScs(forma.orden)) return "Tormenta SCS de 24 horas, tipo " + std::string(TipoScs(forma.orden));
    if (!FormaPropia(forma)) return TextoForma(forma, regional);
    const std::string pico = FormatoGeneral(*PicoUsado(forma), regional);
    if (forma.orden == Orden::Chicago) return "Tormenta de Chicago, pico en " + pico;
    return "Bloques alternados con el pico en " + pico;
}

}  // namespace pluvenco
