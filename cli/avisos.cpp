#include "avisos.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "conversiones.h"
#include "textos_aviso.h"

namespace pluvenco::cli {
namespace {

// The unit the window writes beside the field, which a user may copy with it.
bool EsSuUnidad(Campo campo, std::string_view resto) {
    const std::string r = Minusculas(resto);
    switch (campo) {
        case Campo::DTd:
        case Campo::ATd: return r == "min" || r == "min.";
        case Campo::PDd: return r == "mm" || r == "mm.";
        default: return false;
    }
}

}  // namespace

std::vector<Campo> CamposNecesarios(TipoCurva curva) {
    if (curva == TipoCurva::Dgc) return {Campo::DTd, Campo::ATd, Campo::PDd, Campo::FRd};
    return {Campo::DTd, Campo::ATd, Campo::a, Campo::b, Campo::c, Campo::d};
}

std::string_view NombreOpcion(Campo campo) {
    switch (campo) {
        case Campo::DTd: return "duration";
        case Campo::ATd: return "step";
        case Campo::PDd: return "p24";
        case Campo::FRd: return "fr";
        case Campo::a: return "a";
        case Campo::b: return "b";
        case Campo::c: return "c";
        case Campo::d: return "d";
    }
    return "";
}

std::optional<std::string> AvisoLectura(std::string_view donde, Campo campo, std::string_view texto,
                                        const ConfiguracionRegional& regional) {
    const LecturaInicial lectura = LeerNumeroInicialConResto(texto, regional);
    if (lectura.resto.empty() || EsSuUnidad(campo, lectura.resto)) return std::nullopt;
    std::string aviso = std::string(donde) + " '" + std::string(texto) + "' se lee como " +
                        FormatoGeneral(lectura.valor, regional);
    const char primero = lectura.resto.front();
    if ((primero == ',' || primero == '.') && std::string(1, primero) != regional.separadorDecimal) {
        aviso += ": el separador decimal es '" + regional.separadorDecimal + "'";
    }
    return aviso;
}

std::vector<std::string> AvisosTormenta(const ResultadoTormenta& resultado,
                                        const ConfiguracionRegional& regional) {
    std::vector<std::string> avisos;
    if (!resultado.aceptada) return avisos;
    for (const Aviso& aviso : resultado.avisos) {
        avisos.push_back(TextoAviso(aviso, resultado.tormenta, regional));
    }
    return avisos;
}

void EmitirAvisos(const std::vector<std::string>& avisos, bool callado, std::string_view prefijo) {
    if (callado) return;
    for (const auto& aviso : avisos) {
        std::fprintf(stderr, "aviso: %.*s%s\n", static_cast<int>(prefijo.size()), prefijo.data(),
                     aviso.c_str());
    }
}

}  // namespace pluvenco::cli
