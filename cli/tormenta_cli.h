#pragma once
// One storm from the command line: the option texts read as the window reads
// its fields, the storm core, and the accepted storm every output is made of.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aceptada.h"
#include "calculo.h"
#include "configuracion_regional.h"
#include "parametros.h"

namespace pluvenco::cli {

using TipoCurva = Curva;

// The command-line tool holds storms of up to this many blocks: one-minute
// steps over the longest duration the checks allow. The window keeps 150.
inline constexpr int kMaxIntervalosCli = 5000;

// What the user asked for: the curve, the order, the peak's position (General
// and Chicago only), the basin's area and the rainfall factor when given, and
// the texts given for the eight parameters (one not given reads as an empty
// field).
struct PedidoTormenta {
    TipoCurva curva = TipoCurva::Idf;
    Orden orden = Orden::General;
    std::optional<double> pico;
    std::optional<double> area;     // km²
    std::optional<double> factor;
    std::map<Campo, std::string> campos;
};

struct ResultadoTormenta {
    bool aceptada = false;
    std::string mensaje;          // the refusal, as the window shows it
    TormentaAceptada tormenta;    // what every output writes
    std::vector<Aviso> avisos;    // the core's warnings
};

// The parameters of the texts: each read by the leading-number parse.
ParametrosTormenta ParametrosDe(const PedidoTormenta& pedido, const ConfiguracionRegional& regional);

// Computes the storm once.
ResultadoTormenta CalcularTormenta(const PedidoTormenta& pedido, const ConfiguracionRegional& regional);

// The area or the rainfall factor as typed: the whole text a finite number
// above 0, with the regional decimal separator or a full stop; nothing otherwise.
std::optional<double> LeerPositivo(std::string_view texto, const ConfiguracionRegional& regional);

// An SCS storm whose duration is not 24 hours (1440 min once rounded to the
// minute): what is wrong, in words; nothing for any other storm.
std::optional<std::string> ProblemaScs(const PedidoTormenta& pedido, const ConfiguracionRegional& regional);

// A message without the blanks that frame it on screen.
std::string_view SinBlancos(std::string_view texto);

}  // namespace pluvenco::cli
