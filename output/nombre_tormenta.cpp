/*
 * Builds the one-line names of a calculated storm. NombreRelacion chooses the relation's label
 * from relacion.dgc, and DescripcionTormenta adds shape, duration and step in the regional number
 * format. ComparadaDe stores both parts with the storm's blocks, step, duration, deepest block and
 * total.
 */
#include "nombre_tormenta.h"

#include "conversiones.h"
#include "texto_forma.h"

namespace pluvenco {

std::string NombreTormenta(const TormentaAceptada& aceptada, const ConfiguracionRegional& regional) {
    return NombreRelacion(aceptada.tormenta) + ", " + DescripcionTormenta(aceptada.tormenta, regional);
}

std::string NombreRelacion(const TormentaCalculada& tormenta) {
    return tormenta.relacion.dgc ? "5.2-IC" : "Ecuación típica";
}

std::string DescripcionTormenta(const TormentaCalculada& t, const ConfiguracionRegional& regional) {
    return TextoForma(t.forma, regional) + ", " + FormatoGeneral(t.duracion, regional) + " min cada " +
           FormatoGeneral(t.paso, regional) + " min";
}

TormentaComparada ComparadaDe(const TormentaCalculada& t, const ConfiguracionRegional& regional) {
    return {NombreRelacion(t), DescripcionTormenta(t, regional), t.hietograma, t.paso, t.duracion,
            t.bloqueMasHondo, t.Total()};
}

}  // namespace pluvenco
