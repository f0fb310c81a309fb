#include "nombre_tormenta.h"

#include "conversiones.h"
#include "texto_forma.h"

namespace pluvenco {

std::string NombreTormenta(const TormentaAceptada& aceptada, const ConfiguracionRegional& regional) {
    const Tormenta& t = aceptada.tormenta;
    std::string nombre = t.CurvaDGC ? "5.2-IC" : "Ecuación típica";
    nombre += ", " + TextoForma(aceptada.forma, regional);
    nombre += ", " + FormatoGeneral(t.Duracion, regional) + " min cada " +
              FormatoGeneral(t.DeltaT, regional) + " min";
    return nombre;
}

}  // namespace pluvenco
