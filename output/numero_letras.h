#pragma once
// Whole numbers in Spanish words, as a warning says what a user may have
// meant: 1500 is "mil quinientos".

#include <cstdint>
#include <optional>
#include <string>

namespace pluvenco {

// "cero", "veintiuno", "mil quinientos", "un millón doscientos mil"...; nothing
// from a billion (10^12) on.
std::optional<std::string> NumeroEnLetras(std::uint64_t numero);

}  // namespace pluvenco
