#include "nombre_tormenta.h"

#include "conversiones.h"
#include "texto_forma.h"

namespace pluvenco {

std::string NombreTormenta(const TormentaAceptada& aceptada, const ConfiguracionRegional& regional) {
    const TormentaCalculada& t = aceptada.tormenta;
    std::string nombre = t.relacion.dgc ? "5.2-IC" : "Ecuación típica";
    nombre += ", " + TextoForma(t.forma, regional);
    nombre += ", " + FormatoGeneral(t.duracion, regional) + " min cada " +
              FormatoGeneral(t.paso, regional) + " min";
    return nombre;
}

}  // namespace pluvenco
