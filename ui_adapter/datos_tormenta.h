#pragma once
// The data a storm on screen was computed from: the curve and the texts of
// its fields as the command left them. The window offers to save, print or
// copy that storm only while its fields still hold these data, so a file
// never carries a storm the user could take for the fields.

#include <string>
#include <utility>
#include <vector>

#include "servicios_ventana.h"

namespace pluvenco {

struct DatosTormenta {
    bool curvaDGC = false;
    std::vector<std::pair<Campo, std::string>> textos;   // the curve's fields
    bool operator==(const DatosTormenta&) const = default;
};

// The curve's fields as the window holds them now.
DatosTormenta DatosDeVentana(const ServiciosVentana& ventana, bool curvaDGC);

}  // namespace pluvenco
