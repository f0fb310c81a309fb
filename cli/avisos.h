#pragma once
// Warnings: what the tool computed as asked but the user may not expect.
// Each goes to standard error as "aviso: ...", changes no exit code, and
// --quiet silences them all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configuracion_regional.h"
#include "parametros.h"
#include "textos_aviso.h"
#include "tormenta_cli.h"

namespace pluvenco::cli {

// The parameters a storm of the curve cannot go without, and the option that
// gives each: the core's (parametros.h).
using pluvenco::CamposNecesarios;
inline std::string_view NombreOpcion(Campo campo) { return NombreParametro(campo); }

// A field's text that is not read whole, as "<donde> '<texto>' se lee como
// <valor>", with the reason when the rest starts with the other decimal
// mark, or one the regional settings group in thousands ("--c '1.500' se lee
// como 1,5; si es mil quinientos, escriba 1500"). Blanks and the field's own
// unit at the end ("min" for duration and step, "mm" for P24) are no cause.
// Nothing when the text reads whole or has no number at all (ValorAusente).
// `donde` names the option or the file's line and column.
std::optional<std::string> AvisoLectura(std::string_view donde, Campo campo, std::string_view texto,
                                        const ConfiguracionRegional& regional);

// A number typed without a field of its own (the area, the rainfall factor,
// the peak) that the regional settings could read as grouped in thousands:
// "--area '1.500' se lee como 1,5; si es mil quinientos, escriba 1500", as
// the parameters get it. Nothing otherwise.
std::optional<std::string> AvisoMiles(std::string_view donde, std::string_view texto,
                                      const ConfiguracionRegional& regional);

// The texts of an accepted storm's warnings: a step shortened to fit the
// duration (with the rain interval a SWMM gage then needs), no rain at all.
std::vector<std::string> AvisosTormenta(const ResultadoTormenta& resultado,
                                        const ConfiguracionRegional& regional);

using pluvenco::AvisoRedondeoSWMM;

// Writes the warnings with their prefix, unless `callado`.
void EmitirAvisos(const std::vector<std::string>& avisos, bool callado,
                  std::string_view prefijo = {});

}  // namespace pluvenco::cli
