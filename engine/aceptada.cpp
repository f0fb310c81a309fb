/*
 * Turns a computed storm into the one a save writes, with its relation's a..d and its step as the
 * general number format writes them.
 */
#include "aceptada.h"

#include <utility>

#include "conversiones.h"

namespace pluvenco {

TormentaAceptada AceptadaDe(TormentaCalculada calculada, const ConfiguracionRegional& regional,
                            const std::string& textoPaso) {
    TormentaAceptada a;
    const Relacion& r = calculada.relacion;
    a.textos = {FormatoGeneral(r.a, regional), FormatoGeneral(r.b, regional),
                FormatoGeneral(r.c, regional), FormatoGeneral(r.d, regional)};
    a.entrada = calculada.entrada;
    a.textoPaso = calculada.pasoAcortado ? FormatoGeneral(calculada.paso, regional) : textoPaso;
    // Moved last, because `r` and the copy of `entrada` above read from `calculada`, which the
    // move leaves emptied.
    a.tormenta = std::move(calculada);
    return a;
}

}  // namespace pluvenco
