#pragma once
// The text of 'pluvenco-cli --help', but for the version lines.

#include <string>
#include <vector>

#include "opciones.h"

namespace pluvenco::cli {

std::string TextoAyuda();

// The help's entry of one option, or of several that share their text:
// "  --step TEXTO" and the option's text from the help's column on.
std::string EntradaAyuda(const std::vector<const Opcion*>& opciones);

}  // namespace pluvenco::cli
