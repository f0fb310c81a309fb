#pragma once
// What a save writes: the storm as it stood after the last accepted
// distribution, with the texts its fields showed at that moment.

#include <optional>
#include <string>

#include "calculo.h"
#include "configuracion_regional.h"
#include "parametros.h"

namespace pluvenco {

// The texts of the fields a, b, c, d as the computation rewrote them.
struct TextosParametros {
    std::string a, b, c, d;
};

// Before any distribution: the empty storm.
struct TormentaAceptada {
    TormentaCalculada tormenta;
    TextosParametros textos;
    std::string textoPaso;   // what the step field shows afterwards
    // The numbers it was computed from, where a front end keeps them with
    // the storm (the JSON's "inputs").
    std::optional<ParametrosTormenta> entrada = std::nullopt;
};

// The accepted storm of a computed one, with a..d and the step written in the
// general number format; `textoPaso` is the step as typed when it was not
// shortened (a field keeps its text), else the shortened step.
TormentaAceptada AceptadaDe(TormentaCalculada calculada, const ConfiguracionRegional& regional,
                            const std::string& textoPaso);

}  // namespace pluvenco
