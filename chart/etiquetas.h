#pragma once
// The nine value labels of the chart: the duration under the time axis, the
// depth top and its quarters, the intensity top and its quarters.

#include <map>
#include <string>
#include <string_view>

namespace pluvenco {

enum class Etiqueta {
    duracion,
    topeProfundidad, cuartoProfundidad, mitadProfundidad, tresCuartosProfundidad,
    topeIntensidad, cuartoIntensidad, mitadIntensidad, tresCuartosIntensidad,
};

using EtiquetasGrafico = std::map<Etiqueta, std::string>;

// The label's key in the JSON's "labels" ("xx", "yy", "y1" ... "y3i").
std::string_view NombreEtiqueta(Etiqueta etiqueta);

}  // namespace pluvenco
