#pragma once
// The texts of the core's warnings, as the command-line tool prints them
// after "aviso: " and Python lists them, and of the refusals of an output.

#include <optional>
#include <string>
#include <string_view>

#include "aceptada.h"
#include "calculo.h"
#include "codificacion.h"
#include "configuracion_regional.h"

namespace pluvenco {

// The words of a warning about the storm (a shortened or fractional step, no
// rain, FR below 1, an intensity that grows with the duration, more rain
// than the world's records).
std::string TextoAviso(const Aviso& aviso, const TormentaAceptada& tormenta,
                       const ConfiguracionRegional& regional);

// The words of a warning about reading a text, after `donde` (the option,
// the file's line and column, or the window's field): "--fr '9,5' se lee
// como 9: el separador decimal es '.'", "--c '1.500' se lee como 1,5; si es
// mil quinientos, escriba 1500".
std::string TextoAvisoLectura(std::string_view donde, const Aviso& aviso,
                              const ConfiguracionRegional& regional);

// When the report cannot carry the regional decimal separator (one that
// Windows-1252 has not, such as U+066B): which one it writes instead.
std::optional<std::string> AvisoSeparadorInforme(const ConfiguracionRegional& regional,
                                                 Codificacion codificacion = Codificacion::Windows1252);

// When the series file's h:mm times cannot carry the storm (a step that is
// not a whole number of minutes): what SWMM would do, and `exacta`, the way
// to write it exact (--swmm-inp).
std::optional<std::string> AvisoHorasSWMM(const TormentaAceptada& tormenta, std::string_view exacta);

// When the series file's two decimals change the storm's total by more than
// half a percent: both totals, and `exacta`, the way to keep it.
std::optional<std::string> AvisoRedondeoSWMM(const TormentaAceptada& tormenta,
                                             const ConfiguracionRegional& regional,
                                             std::string_view exacta = "--swmm-inp");

// The HEC-RAS block (precipitacion_hecras.h). Its refusals: a step without
// a HEC-RAS keyword, naming the nearest it has; a block too deep for its
// field; a storm without blocks.
std::string RechazoPasoHecRas(const TormentaAceptada& tormenta);
std::string RechazoProfundidadHecRas(int bloque, double profundidad, const ConfiguracionRegional& regional);
std::string RechazoSinBloquesHecRas();

struct PrecipitacionHecRas;

// When the written depths add up to more than 0.001 mm off the storm's
// total: both sums and the difference.
std::optional<std::string> AvisoSumaHecRas(const PrecipitacionHecRas& bloque,
                                           const ConfiguracionRegional& regional);

// What the block cannot say of itself, for standard error and the window's
// notice: "HEC-RAS: Interval=10MIN, 6 valores".
std::string NotaHecRas(const PrecipitacionHecRas& bloque);

}  // namespace pluvenco
