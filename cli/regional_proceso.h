#pragma once
// The regional settings of the process: the decimal and grouping separators
// of LC_NUMERIC, with the user's override.

#include <optional>
#include <string>
#include <string_view>

#include "configuracion_regional.h"

namespace pluvenco::cli {

// Reads the settings from the environment's locale (LANG, LC_ALL, ...).
// Afterwards LC_NUMERIC is back at "C", so nothing in the process formats
// numbers by the locale by accident.
ConfiguracionRegional LeerConfiguracionDelProceso();

// One character (one UTF-8 code point) that can separate digits: not a
// digit, blank, sign, exponent letter or quote. Nothing when it cannot.
std::optional<std::string> SeparadorValido(std::string_view texto);

// Applies the override; drops the grouping separator where it would clash
// with the decimal separator.
ConfiguracionRegional AplicarSeparadores(ConfiguracionRegional base,
                                         const std::optional<std::string>& decimal);

}  // namespace pluvenco::cli
