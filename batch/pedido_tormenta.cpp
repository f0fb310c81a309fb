/*
 * Turns a storm request's texts into parameters and a computed storm, and judges single texts that
 * give no usable value. ParametrosDe reads each given field with the leading-number parse and caps
 * the intervals. CalcularTormenta runs the core once and turns an accepted result into the storm
 * every output writes, or keeps the refusal's message. The other helpers check positivity, missing
 * or out-of-range values and the SCS duration, and trim spaces from messages.
 */
#include "pedido_tormenta.h"

#include <cmath>
#include <limits>
#include <variant>

#include "conversiones.h"
#include "rechazos.h"
#include "tormentas_scs.h"

namespace pluvenco {

ParametrosTormenta ParametrosDe(const PedidoTormenta& pedido, const ConfiguracionRegional& regional) {
    ParametrosTormenta p;
    p.curva = pedido.curva;
    p.forma = Forma{pedido.orden, pedido.pico, pedido.area, pedido.factor};
    p.maxIntervalos = kMaxIntervalosGuiones;
    // Fields absent from campos keep the value a default ParametrosTormenta gives them.
    for (const auto& [campo, texto] : pedido.campos) p[campo] = LeerNumeroInicial(texto, regional);
    return p;
}

ResultadoTormenta CalcularTormenta(const PedidoTormenta& pedido, const ConfiguracionRegional& regional) {
    ResultadoTormenta resultado;
    const ResultadoCalculo calculo = pluvenco::CalcularTormenta(ParametrosDe(pedido, regional));
    if (const auto* rechazo = std::get_if<Rechazo>(&calculo)) {
        resultado.mensaje = rechazo->mensaje;
        return resultado;
    }
    const auto& calculada = std::get<TormentaCalculada>(calculo);
    const auto paso = pedido.campos.find(Campo::paso);
    resultado.aceptada = true;
    resultado.tormenta =
        AceptadaDe(calculada, regional, paso == pedido.campos.end() ? std::string() : paso->second);
    resultado.avisos = calculada.avisos;
    return resultado;
}

std::optional<double> LeerPositivo(std::string_view texto, const ConfiguracionRegional& regional) {
    std::optional<double> valor = LeerNumeroRegional(texto, {regional.separadorDecimal, ""});
    // The regional separator is tried first, then a full stop, so both '2,5' and '2.5' can read
    // where the comma is the separator.
    if (!valor) valor = LeerNumeroRegional(texto, {".", ""});
    // Zero and negative numbers give nothing, as do infinities.
    if (!valor || !std::isfinite(*valor) || !(*valor > 0)) return std::nullopt;
    return valor;
}

std::optional<SinValor> ValorAusente(std::string_view texto, const ConfiguracionRegional& regional) {
    // The blanks the parse itself ignores.
    std::string sinBlancos;
    for (const char c : texto) {
        if (c != ' ' && c != '\t' && c != '\n') sinBlancos += c;
    }
    // Spaces, tabs and newlines are dropped anywhere in the text, not only at its ends, so a text
    // of blanks alone counts as empty.
    if (sinBlancos.empty()) return SinValor::Vacio;
    const LecturaInicial lectura = LeerNumeroInicialConResto(texto, regional);
    // What the parse took: the number, without the rest it left.
    const std::string_view leido = std::string_view(sinBlancos).substr(0, sinBlancos.size() - lectura.resto.size());
    // A read text that starts with '&' and is longer than two characters is never reported as
    // missing or out of range.
    const bool base = leido.size() > 2 && leido[0] == '&';
    if (!base && leido.find_first_of("0123456789") == std::string_view::npos) return SinValor::SinNumero;
    if (base) return std::nullopt;
    // Too big reads as the largest double, too small as 0 from digits that are not all 0.
    const std::string_view mantisa = leido.substr(0, leido.find_first_of("eE"));
    if (std::fabs(lectura.valor) == std::numeric_limits<double>::max() ||
        (lectura.valor == 0 && mantisa.find_first_of("123456789") != std::string_view::npos)) {
        return SinValor::FueraDeRango;
    }
    return std::nullopt;
}

std::string MensajeSinValor(std::string_view donde, std::string_view texto, SinValor motivo) {
    const std::string n(donde);
    switch (motivo) {
        case SinValor::Vacio: return n + " está vacío: falta su valor";
        case SinValor::SinNumero: return n + " '" + std::string(texto) + "' no es un número: falta su valor";
        case SinValor::FueraDeRango:
            return n + " '" + std::string(texto) + "' está fuera de rango: un número tan grande o tan "
                   "pequeño no se puede calcular";
    }
    // Reached only with a value outside the enum; the result is then just the name.
    return n;
}

std::optional<std::string> ProblemaScs(const PedidoTormenta& pedido, const ConfiguracionRegional& regional) {
    const auto duracion = pedido.campos.find(Campo::duracion);
    // Without a duration text there is nothing here to judge.
    if (duracion == pedido.campos.end()) return std::nullopt;
    if (DuracionAdmitida(pedido.orden, LeerNumeroInicial(duracion->second, regional))) return std::nullopt;
    return TextoScsNo24Horas(pedido.orden, "la duración", duracion->second);
}

std::string_view SinBlancos(std::string_view texto) {
    // Only spaces are trimmed, not tabs; a text of spaces alone gives an empty view.
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return {};
    const auto fin = texto.find_last_not_of(' ');
    return texto.substr(inicio, fin - inicio + 1);
}

}  // namespace pluvenco
