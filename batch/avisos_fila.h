#pragma once
// The warnings of a storms file's row: a cell not read whole or that looks
// grouped in thousands, and the accepted storm's own. What the row was
// asked for is still made; the front end says them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configuracion_regional.h"
#include "parametros.h"
#include "pedido_tormenta.h"
#include "textos_aviso.h"

namespace pluvenco {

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

}  // namespace pluvenco
