#include "texto_forma.h"

#include "conversiones.h"

namespace pluvenco {

bool FormaPropia(const Forma& forma) {
    return forma.orden == Orden::Chicago || (forma.orden == Orden::General && forma.pico.has_value());
}

std::string TextoForma(const Forma& forma, const ConfiguracionRegional& regional) {
    std::string nombre;
    switch (forma.orden) {
        case Orden::General: nombre = forma.pico ? "Alternados" : "General"; break;
        case Orden::Centrada: nombre = "Centrada"; break;
        case Orden::GeneralMedia: nombre = "General Media"; break;
        case Orden::Chicago: nombre = "Chicago"; break;
    }
    if (!FormaPropia(forma)) return nombre;
    return nombre + ", pico " + FormatoGeneral(*PicoUsado(forma), regional);
}

std::string DescripcionForma(const Forma& forma, const ConfiguracionRegional& regional) {
    if (!FormaPropia(forma)) return TextoForma(forma, regional);
    const std::string pico = FormatoGeneral(*PicoUsado(forma), regional);
    if (forma.orden == Orden::Chicago) return "Tormenta de Chicago, pico en " + pico;
    return "Bloques alternados con el pico en " + pico;
}

}  // namespace pluvenco
