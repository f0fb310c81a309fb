#pragma once
// The regional settings of the process: the decimal and grouping separators
// of LC_NUMERIC and the time separator of LC_TIME, with the user's overrides.

#include <optional>
#include <string>
#include <string_view>

#include "configuracion_regional.h"

namespace pluvenco::cli {

// Reads the settings from the environment's locale (LANG, LC_ALL, ...).
// Afterwards LC_NUMERIC is back at "C", so nothing in the process formats
// numbers by the locale by accident.
ConfiguracionRegional LeerConfiguracionDelProceso();

// The time separator that a strftime time format puts after the hours
// ("%H:%M:%S" gives ":", "%H.%M.%S" gives "."); ":" when it names none.
std::string SeparadorHoraDeFormato(std::string_view formato);

// One character (one UTF-8 code point) that can separate digits: not a
// digit, blank, sign, exponent letter or quote. Nothing when it cannot.
std::optional<std::string> SeparadorValido(std::string_view texto);

// Applies the overrides; drops the grouping separator where it would clash
// with the decimal separator.
ConfiguracionRegional AplicarSeparadores(ConfiguracionRegional base,
                                         const std::optional<std::string>& decimal,
                                         const std::optional<std::string>& hora);

}  // namespace pluvenco::cli
