#pragma once
// Warnings: what the tool computed as asked but the user may not expect.
// Each goes to standard error as "aviso: ...", changes no exit code, and
// --quiet silences them all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "avisos_fila.h"
#include "configuracion_regional.h"
#include "parametros.h"
#include "textos_aviso.h"
#include "tormenta_cli.h"

namespace pluvenco::cli {

// The parameters a storm of the curve cannot go without, and the option that
// gives each: the core's (parametros.h).
using pluvenco::CamposNecesarios;
inline std::string_view NombreOpcion(Campo campo) { return NombreParametro(campo); }

// What a storms file's row or an option warns of is written in avisos_fila.h.
using pluvenco::AvisoRedondeoSWMM;

// Writes the warnings with their prefix, unless `callado`.
void EmitirAvisos(const std::vector<std::string>& avisos, bool callado,
                  std::string_view prefijo = {});

}  // namespace pluvenco::cli
