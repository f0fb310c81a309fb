/*
 * Names a storm's shape from its entry in the table of shapes, adding the peak only for Chicago
 * and for General with a peak.
 */
#include "texto_forma.h"

#include "conversiones.h"
#include "tormentas_scs.h"

namespace pluvenco {

bool FormaPropia(const Forma& forma) {
    return forma.orden == Orden::Chicago || EsScs(forma.orden) ||
           (forma.orden == Orden::General && forma.pico.has_value());
}

std::string TextoForma(const Forma& forma, const ConfiguracionRegional& regional) {
    const std::string nombre(FichaDe(forma).informe);
    // Shapes outside FormaPropia and the SCS storms get the bare name.
    if (!FormaPropia(forma) || EsScs(forma.orden)) return nombre;
    return nombre + ", pico " + FormatoGeneral(*PicoUsado(forma), regional);
}

std::string DescripcionForma(const Forma& forma, const ConfiguracionRegional& regional) {
    const std::string frase(FichaDe(forma).frase);
    if (!FormaPropia(forma) || EsScs(forma.orden)) return frase;
    return frase + " " + FormatoGeneral(*PicoUsado(forma), regional);
}

}  // namespace pluvenco
