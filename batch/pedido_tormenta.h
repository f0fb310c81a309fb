#pragma once
// One storm asked for by texts (a storms file's cells, pluvenco-cli's
// options): the texts read as the window reads its fields, the storm core,
// and the accepted storm every output is made of.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aceptada.h"
#include "calculo.h"
#include "configuracion_regional.h"
#include "limites.h"
#include "parametros.h"

namespace pluvenco {

// What the user asked for: the curve, the order, the peak's position (General
// and Chicago only), the basin's area and the rainfall factor when given, and
// the texts given for the eight parameters (one not given reads as an empty
// field).
struct PedidoTormenta {
    Curva curva = Curva::Idf;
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

// Why a parameter's text gives no value to compute with: nothing typed, no
// number in it at all ("n/d", "-", "abc"), or a number no double holds
// ("1e-400", "1e400"). The window reads such a text as 0; the tool takes it
// as a value the user has not given.
enum class SinValor { Vacio, SinNumero, FueraDeRango };
std::optional<SinValor> ValorAusente(std::string_view texto, const ConfiguracionRegional& regional);

// The refusal of such a text, after the name of where it was given ("--fr",
// "p24"): "--fr 'abc' no es un número".
std::string MensajeSinValor(std::string_view donde, std::string_view texto, SinValor motivo);

// The first parameter the curve needs whose text gives no value, with its
// refusal; `nombre` names each field as the user gave it.
template <typename Nombrar>
std::optional<std::string> ParametroSinValor(const PedidoTormenta& pedido, const std::vector<Campo>& necesarios,
                                             const ConfiguracionRegional& regional, Nombrar nombre) {
    for (const Campo campo : necesarios) {
        const auto texto = pedido.campos.find(campo);
        if (texto == pedido.campos.end()) continue;
        if (const auto motivo = ValorAusente(texto->second, regional)) {
            return MensajeSinValor(nombre(campo), texto->second, *motivo);
        }
    }
    return std::nullopt;
}

// A message without the blanks that frame it on screen.
std::string_view SinBlancos(std::string_view texto);

}  // namespace pluvenco
