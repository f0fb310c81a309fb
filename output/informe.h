#pragma once
// The results report: a text file for people (Windows-1252, CR LF).

#include <string>

#include "configuracion_regional.h"
#include "aceptada.h"
#include "error_archivo.h"
#include "calculo.h"
#include "parametros.h"

namespace pluvenco {

// The decimal separator the report writes: the regional one where
// Windows-1252 has it, else a full stop, or a comma where the full stop
// groups thousands. AvisoSeparadorInforme says when it is not the regional one.
std::string SeparadorDecimalInforme(const ConfiguracionRegional& regional);

// The report's bytes for a storm and the parameter texts of a, b, c, d. A
// shape that the window's order buttons do not make (Chicago, a chosen
// peak) is stated after the time step; the three orders add no line.
std::string ContenidoInforme(const TormentaCalculada& tormenta, const TextosParametros& textos,
                             const ConfiguracionRegional& regional, const Forma& forma = {});

ResultadoEscritura EscribirInforme(const std::string& ruta, const TormentaCalculada& tormenta,
                                   const TextosParametros& textos,
                                   const ConfiguracionRegional& regional, const Forma& forma = {});

}  // namespace pluvenco
