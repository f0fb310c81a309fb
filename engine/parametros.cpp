#include "parametros.h"

#include <cmath>

#include "conversiones.h"

namespace pluvenco {

std::optional<double> PicoUsado(const Forma& forma) {
    if (!AdmitePico(forma.orden)) return std::nullopt;
    return forma.pico.value_or(forma.orden == Orden::Chicago ? kPicoChicago : kPicoAlternados);
}

double ReduccionAreal(double area) {
    if (area < 1) return 1;
    return 1 - std::log10(area) / 15;
}

double MultiplicadorLluvia(const Forma& forma) {
    double m = 1;
    if (forma.area) m *= ReduccionAreal(*forma.area);
    if (forma.factor) m *= *forma.factor;
    return m;
}

std::vector<Campo> CamposNecesarios(Curva curva) {
    std::vector<Campo> campos;
    campos.reserve(std::size(kCampos));
    for (const Campo campo : kCampos) {
        if (EsNecesario(curva, campo)) campos.push_back(campo);
    }
    return campos;
}

bool EsNecesario(Curva curva, Campo campo) {
    switch (campo) {
        case Campo::duracion:
        case Campo::paso: return true;
        case Campo::p24:
        case Campo::fr: return curva == Curva::Dgc;
        case Campo::a:
        case Campo::b:
        case Campo::c:
        case Campo::d: return curva == Curva::Idf;
    }
    return false;
}

std::string_view NombreParametro(Campo campo) {
    switch (campo) {
        case Campo::duracion: return "duration";
        case Campo::paso: return "step";
        case Campo::p24: return "p24";
        case Campo::fr: return "fr";
        case Campo::a: return "a";
        case Campo::b: return "b";
        case Campo::c: return "c";
        case Campo::d: return "d";
    }
    return "";
}

bool AdmitePico(Orden orden) { return orden == Orden::General || orden == Orden::Chicago; }

double& ParametrosTormenta::operator[](Campo campo) {
    switch (campo) {
        case Campo::paso: return paso;
        case Campo::duracion: return duracion;
        case Campo::p24: return p24;
        case Campo::fr: return fr;
        case Campo::a: return a;
        case Campo::b: return b;
        case Campo::c: return c;
        case Campo::d: return d;
    }
    return d;
}

double ParametrosTormenta::operator[](Campo campo) const {
    return const_cast<ParametrosTormenta&>(*this)[campo];
}

std::string_view NombreCurva(Curva curva) { return curva == Curva::Dgc ? "dgc" : "idf"; }

std::optional<Curva> CurvaDeNombre(std::string_view nombre) {
    const std::string n = Minusculas(nombre);
    if (n == "idf") return Curva::Idf;
    if (n == "dgc") return Curva::Dgc;
    return std::nullopt;
}

std::string Minusculas(std::string_view texto) {
    std::string r(texto);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

std::optional<double> LeerPico(std::string_view texto, const ConfiguracionRegional& regional) {
    // No grouping: a peak is at most 1, and a full stop must stay a decimal point.
    std::optional<double> pico = LeerNumeroRegional(texto, {regional.separadorDecimal, ""});
    if (!pico) pico = LeerNumeroRegional(texto, {".", ""});
    if (!pico || !(*pico >= 0 && *pico <= 1)) return std::nullopt;
    return pico;
}

std::string TextoPicoIncorrecto(const ConfiguracionRegional& regional) {
    return "El pico debe ser un número de 0 a 1 (la posición del pico como fracción de la duración: " +
           FormatoGeneral(0.3333, regional) + " para 1/3, " + FormatoGeneral(kPicoChicago, regional) + ", " +
           FormatoGeneral(kPicoAlternados, regional) + ").";
}

const char* EtiquetaCampo(Campo campo) {
    switch (campo) {
        case Campo::duracion: return "Duración";
        case Campo::paso: return "Intervalo";
        case Campo::p24: return "P";
        case Campo::fr: return "FR";
        case Campo::a: return "a";
        case Campo::b: return "b";
        case Campo::c: return "c";
        case Campo::d: return "d";
    }
    return "";
}

}  // namespace pluvenco
