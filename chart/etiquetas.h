#pragma once
// The nine value labels of the chart: the duration under the time axis, the
// depth top and its quarters, the intensity top and its quarters.

#include <map>
#include <string>
#include <string_view>

namespace pluvenco {

enum class Etiqueta { xx, yy, y1, y2, y3, yint, y1i, y2i, y3i };

using EtiquetasGrafico = std::map<Etiqueta, std::string>;

// The label's name, as the JSON writes it.
std::string_view NombreEtiqueta(Etiqueta etiqueta);

}  // namespace pluvenco
