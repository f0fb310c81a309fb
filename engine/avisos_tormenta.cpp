#include "avisos_tormenta.h"

#include <cmath>

#include "conversiones.h"

namespace pluvenco {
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

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// A number the settings could read as grouped in thousands with '.': one to
// three digits (not a leading 0), then one or more groups of '.' and exactly
// three digits ("1.500", "12.000,5", "1.000.000"). The window reads the '.'
// as a decimal point, so the user may have meant another number.
bool PareceMiles(std::string_view texto, const ConfiguracionRegional& regional) {
    if (regional.separadorMiles != "." || regional.separadorDecimal == ".") return false;
    std::size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
    const std::size_t inicio = i;
    while (i < texto.size() && EsCifra(texto[i])) ++i;
    if (i == inicio || i - inicio > 3 || texto[inicio] == '0') return false;
    int grupos = 0;
    while (i + 3 < texto.size() && texto[i] == '.' && EsCifra(texto[i + 1]) &&
           EsCifra(texto[i + 2]) && EsCifra(texto[i + 3]) &&
           (i + 4 >= texto.size() || !EsCifra(texto[i + 4]))) {
        i += 4;
        ++grupos;
    }
    return grupos > 0;
}

}  // namespace

std::vector<Aviso> AvisosDeLectura(Campo campo, std::string_view texto,
                                   const ConfiguracionRegional& regional) {
    const LecturaInicial lectura = LeerNumeroInicialConResto(texto, regional);
    if (PareceMiles(texto, regional)) {
        return {Aviso{TipoAviso::Miles, campo, lectura.valor, std::string(texto)}};
    }
    if (lectura.resto.empty() || EsSuUnidad(campo, lectura.resto)) return {};
    return {Aviso{TipoAviso::LecturaParcial, campo, lectura.valor, std::string(texto)}};
}

std::vector<Aviso> AvisosDeTormenta(const Tormenta& t) {
    std::vector<Aviso> avisos;
    if (t.Cociente < t.NumIntervalos) {
        avisos.push_back({TipoAviso::PasoAcortado, Campo::ATd, t.DeltaT, {}});
    }
    if (std::trunc(t.DeltaT) != t.DeltaT) {
        avisos.push_back({TipoAviso::PasoNoEntero, Campo::ATd, t.DeltaT, {}});
    }
    if (t.CurvaDGC && t.FR > 0 && t.FR < 1) {
        avisos.push_back({TipoAviso::FactorMenorQueUno, Campo::FRd, t.FR, {}});
    }
    double total = 0;
    for (int k = 1; k <= t.NumIntervalos; ++k) total += t.Hietograma[k];
    if (total == 0) avisos.push_back({TipoAviso::SinLluvia, std::nullopt, 0, {}});
    return avisos;
}

std::vector<Aviso> AvisosDeEscala(const Forma& forma) {
    std::vector<Aviso> avisos;
    if (forma.area && *forma.area > kSuperficieMaximaKA) {
        avisos.push_back({TipoAviso::SuperficieGrande, std::nullopt, *forma.area, {}});
    }
    if (forma.factor && (*forma.factor < kFactorLluviaMinimo || *forma.factor > kFactorLluviaMaximo)) {
        avisos.push_back({TipoAviso::FactorLluvia, std::nullopt, *forma.factor, {}});
    }
    return avisos;
}

}  // namespace pluvenco
