#pragma once
// The results report: a text file for people (Windows-1252, CR LF).

#include <string>

#include "codificacion.h"
#include "configuracion_regional.h"
#include "aceptada.h"
#include "error_archivo.h"
#include "calculo.h"
#include "parametros.h"

namespace pluvenco {

// The decimal separator the report writes: the regional one where
// Windows-1252 has it, else a full stop, or a comma where the full stop
// groups thousands. AvisoSeparadorInforme says when it is not the regional one.
std::string SeparadorDecimalInforme(const ConfiguracionRegional& regional,
                                    Codificacion codificacion = Codificacion::Windows1252);

// The report's bytes for a storm and the parameter texts of a, b, c, d. A
// shape that the window's order buttons do not make (Chicago, a chosen
// peak) is stated after the time step; the three orders add no line.
// The texts are read with `regional`; the figures are written with the
// decimal separator of `escritura` when given (an output separator set apart
// from the input's), else with that of `regional`.
std::string ContenidoInforme(const TormentaCalculada& tormenta, const TextosParametros& textos,
                             const ConfiguracionRegional& regional, const Forma& forma = {},
                             Codificacion codificacion = Codificacion::Windows1252,
                             const ConfiguracionRegional* escritura = nullptr);

ResultadoEscritura EscribirInforme(const std::string& ruta, const TormentaCalculada& tormenta,
                                   const TextosParametros& textos,
                                   const ConfiguracionRegional& regional, const Forma& forma = {});

}  // namespace pluvenco
