#include "avisos_tormenta.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "calculo.h"
#include "compartido.h"
#include "conversiones.h"
#include "topes.h"
#include "tormentas_scs.h"

namespace pluvenco {
namespace {

// The unit the window writes beside the field, which a user may copy with it.
bool EsSuUnidad(Campo campo, std::string_view resto) {
    const std::string r = Minusculas(resto);
    switch (campo) {
        case Campo::duracion:
        case Campo::paso: return r == "min" || r == "min.";
        case Campo::p24: return r == "mm" || r == "mm.";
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

namespace {

// Rounding in the differences of the relation leaves even blocks (FR = 1,
// d = 0) a little uneven: a mean intensity grows only past this share.
constexpr double kHolguraIntensidad = 1e-9;

// The mean intensity from the start, block k over the blocks before it,
// grows somewhere; then the span from the start whose mean intensity is the
// highest: its minutes and that intensity in mm/h.
std::optional<Aviso> AvisoIntensidad(const TormentaCalculada& t) {
    // Counted from 1 here: the mean of blocks 1..k is their sum over k.
    const double* const b = t.calculados.data();
    const int n = t.Bloques();
    double suma = 0;
    bool crece = false;
    for (int k = 1; k <= n && !crece; ++k) {
        const double media = suma / std::max(k - 1, 1);
        crece = k > 1 && b[k - 1] > media + kHolguraIntensidad * std::fabs(media);
        suma += b[k - 1];
    }
    if (!crece) return std::nullopt;
    suma = 0;
    double mayor = 0;
    int tramo = 1;
    for (int k = 1; k <= n; ++k) {
        suma += b[k - 1];
        if (const double media = suma / k; k == 1 || media > mayor) {
            mayor = media;
            tramo = k;
        }
    }
    return Aviso{TipoAviso::IntensidadCreciente, std::nullopt, mayor * 60 / t.paso, {}, tramo * t.paso};
}

// The deepest run of k consecutive blocks (k steps) against the envelope of
// the world's records over k steps, from one block up; the first span that
// passes it. A span whose envelope is above the storm's whole rain cannot.
std::optional<Aviso> AvisoRecord(const TormentaCalculada& t, CompartidoEntreTormentas* compartido) {
    const auto record = [compartido](double minutos) {
        return compartido != nullptr ? compartido->RecordMundial(minutos) : LluviaRecordMundial(minutos);
    };
    const int n = static_cast<int>(t.hietograma.size());
    if (n < 1) return std::nullopt;
    // Counted from 1 here, so that acumulada[i] is the rain of blocks 1..i.
    const double* const bloques = t.hietograma.data();
    const auto h = [bloques](int i) { return bloques[i - 1]; };
    // One block on its own first: once none passes, the sums stay finite.
    int donde = 1;
    for (int i = 2; i <= n; ++i) {
        if (h(i) > h(donde)) donde = i;
    }
    if (h(donde) > record(t.paso)) {
        return Aviso{TipoAviso::LluviaSobreRecord, std::nullopt, h(donde), {}, t.paso};
    }
    // Most storms rain less in all than the records over two steps: no run
    // of blocks to look for, and no room taken for the sums.
    double total = 0;
    for (int i = 1; i <= n; ++i) total += h(i);
    if (n < 2 || !(total > record(2 * t.paso))) return std::nullopt;
    std::vector<double> acumulada(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) acumulada[i] = acumulada[i - 1] + h(i);
    for (int k = 2; k <= n; ++k) {
        const double tope = record(k * t.paso);
        if (!(acumulada[n] > tope)) break;
        int fin = k;
        for (int i = k + 1; i <= n; ++i) {
            if (acumulada[i] - acumulada[i - k] > acumulada[fin] - acumulada[fin - k]) fin = i;
        }
        // The run added afresh, so the warning states its own blocks' sum.
        double lluvia = 0;
        for (int i = fin - k + 1; i <= fin; ++i) lluvia += h(i);
        if (lluvia > tope) return Aviso{TipoAviso::LluviaSobreRecord, std::nullopt, lluvia, {}, k * t.paso};
    }
    return std::nullopt;
}

}  // namespace

double LluviaRecordMundial(double minutos) {
    return kRecordMundialMm * std::pow(minutos / 60, kRecordMundialExponente);
}

std::vector<Aviso> AvisosDeTormenta(const TormentaCalculada& t, CompartidoEntreTormentas* compartido) {
    std::vector<Aviso> avisos;
    if (t.pasoAcortado) {
        avisos.push_back({TipoAviso::PasoAcortado, Campo::paso, t.paso, {}});
    }
    if (std::trunc(t.paso) != t.paso) {
        avisos.push_back({TipoAviso::PasoNoEntero, Campo::paso, t.paso, {}});
    }
    // One warning of a growing intensity: 5.2-IC's FR below 1 names its cause.
    // An SCS storm's blocks follow its type's curve, not the relation.
    const Relacion& r = t.relacion;
    if (r.dgc && r.FR > 0 && r.FR < 1) {
        avisos.push_back({TipoAviso::FactorMenorQueUno, Campo::fr, r.FR, {}});
    } else if (!EsScs(t.forma.orden)) {
        if (auto aviso = AvisoIntensidad(t)) avisos.push_back(std::move(*aviso));
    }
    if (auto aviso = AvisoRecord(t, compartido)) avisos.push_back(std::move(*aviso));
    if (LluviaTotal(t.hietograma) == 0) avisos.push_back({TipoAviso::SinLluvia, std::nullopt, 0, {}});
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
