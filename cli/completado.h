#pragma once
// The bash completion of pluvenco-cli, written from the table of options:
// the options, the curve and order names, and file names after the options
// that take a file. The build writes it to the file bash-completion loads.

#include <string>

namespace pluvenco::cli {

std::string GuionCompletado();

}  // namespace pluvenco::cli
