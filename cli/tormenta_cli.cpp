/*
 * Runs one command-line storm through the window's distribution command, using VentanaTexto as a
 * window made of strings. It also maps between the tool's text names and its enums.
 * CalcularTormenta fills the text window with the option fields and calls ComandoDistribucion with
 * the chosen shape and the tool's interval limit. It then moves the messages, chart labels and
 * step text out of the window into the result. The name helpers ignore case for ASCII letters
 * only.
 */
#include "tormenta_cli.h"

#include <algorithm>
#include <cctype>

#include "comando_distribucion.h"
#include "conversiones.h"
#include "ventana_texto.h"

namespace pluvenco::cli {
namespace {

// The option button whose order is the one asked for.
Opcion OpcionDeOrden(Orden orden) {
    // Chicago has no button of its own and gets Option1; the order itself travels in the Forma
    // passed alongside.
    switch (orden) {
        case Orden::General: return Opcion::Option1;
        case Orden::Centrada: return Opcion::Option2;
        case Orden::GeneralMedia: return Opcion::Option3;
        case Orden::Chicago: return Opcion::Option1;   // no button of its own
    }
    // Reached only for a value outside the four enumerators.
    return Opcion::Option1;
}


}  // namespace

ResultadoTormenta CalcularTormenta(const ParametrosTormenta& parametros,
                                   const ConfiguracionRegional& regional) {
    // A fresh window on each call, so no messages or labels carry over from one storm to the next.
    VentanaTexto ventana;
    ventana.campos = parametros.campos;

    // Only CurvaDGC comes from the parameters; the command reads the rest from the field texts.
    Tormenta tormenta{};
    tormenta.CurvaDGC = parametros.curva == TipoCurva::Dgc;

    ResultadoTormenta resultado;
    resultado.curva = parametros.curva;
    resultado.orden = parametros.orden;
    const Forma forma{parametros.orden, parametros.pico};
    resultado.pico = PicoUsado(forma);
    // Messages and labels are collected below whether or not the storm is accepted.
    resultado.aceptada =
        ComandoDistribucion(tormenta, resultado.tormenta, forma, OpcionDeOrden(parametros.orden),
                            ventana, resultado.grafico, regional, kMaxIntervalosCli);
    resultado.mensajes = std::move(ventana.mensajes);
    resultado.etiquetas = std::move(ventana.etiquetas);
    // The step is read after the command, which can rewrite its field.
    resultado.textoPaso = ventana.LeerCampo(Campo::ATd);
    return resultado;
}

std::optional<TipoCurva> CurvaDeNombre(std::string_view nombre) {
    // Lowercased first, so "IDF" and "Dgc" are accepted.
    const std::string n = Minusculas(nombre);
    if (n == "idf") return TipoCurva::Idf;
    if (n == "dgc") return TipoCurva::Dgc;
    return std::nullopt;
}

std::optional<Orden> OrdenDeNombre(std::string_view nombre) {
    const std::string n = Minusculas(nombre);
    if (n == "general") return Orden::General;
    if (n == "centrada") return Orden::Centrada;
    if (n == "general-media") return Orden::GeneralMedia;
    if (n == "chicago") return Orden::Chicago;
    return std::nullopt;
}

std::optional<double> LeerPico(std::string_view texto, const ConfiguracionRegional& regional) {
    // No grouping: a peak is at most 1, and a full stop must stay a decimal point.
    std::optional<double> pico = LeerNumeroRegional(texto, {regional.separadorDecimal, "", ":"});
    // Falls back to "." so that a decimal point is read even under a comma locale. For example,
    // with ",", "0,5" is read by the first call and "0.5" by this one.
    if (!pico) pico = LeerNumeroRegional(texto, {".", "", ":"});
    // The negated range test also rejects NaN; the accepted range is 0 to 1 inclusive.
    if (!pico || !(*pico >= 0 && *pico <= 1)) return std::nullopt;
    return pico;
}

// Of the four orders, only general and chicago take a peak.
bool AdmitePico(Orden orden) { return orden == Orden::General || orden == Orden::Chicago; }

std::string_view NombreCurva(TipoCurva curva) { return curva == TipoCurva::Dgc ? "dgc" : "idf"; }

std::string_view NombreOrden(Orden orden) {
    switch (orden) {
        case Orden::General: return "general";
        case Orden::Centrada: return "centrada";
        case Orden::GeneralMedia: return "general-media";
        case Orden::Chicago: return "chicago";
    }
    // Reached only for a value outside the enumerators.
    return "general";
}

std::string_view NombreEtiqueta(Etiqueta etiqueta) {
    switch (etiqueta) {
        case Etiqueta::xx: return "xx";
        case Etiqueta::yy: return "yy";
        case Etiqueta::y1: return "y1";
        case Etiqueta::y2: return "y2";
        case Etiqueta::y3: return "y3";
        case Etiqueta::yint: return "yint";
        case Etiqueta::y1i: return "y1i";
        case Etiqueta::y2i: return "y2i";
        case Etiqueta::y3i: return "y3i";
    }
    // An unlisted value gets an empty name.
    return "";
}

// Only ASCII letters change; the bytes of a UTF-8 letter such as "Ñ" are left as they are.
std::string Minusculas(std::string_view texto) {
    std::string r(texto);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

// Trims spaces only, not tabs or line ends. An all-space or empty text gives an empty view.
std::string_view SinBlancos(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return {};
    const auto fin = texto.find_last_not_of(' ');
    // A non-space exists here, so fin is at least inicio.
    return texto.substr(inicio, fin - inicio + 1);
}

}  // namespace pluvenco::cli
