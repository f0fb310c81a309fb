#include "aceptada.h"

#include "conversiones.h"

namespace pluvenco {

TormentaAceptada AceptadaDe(const TormentaCalculada& calculada, const ConfiguracionRegional& regional,
                            const std::string& textoPaso) {
    TormentaAceptada a;
    a.tormenta = calculada.tormenta;
    const Relacion& r = calculada.relacion;
    a.textos = {FormatoGeneral(r.a, regional), FormatoGeneral(r.b, regional),
                FormatoGeneral(r.c, regional), FormatoGeneral(r.d, regional)};
    a.forma = calculada.forma;
    a.entrada = calculada.entrada;
    a.textoPaso = calculada.PasoAcortado() ? FormatoGeneral(calculada.tormenta.DeltaT, regional) : textoPaso;
    return a;
}

}  // namespace pluvenco
