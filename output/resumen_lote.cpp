/*
 * Writes a batch summary as CSV text: CabeceraResumen gives the header and FilaResumen one row per
 * storm. Both choose ';' as the separator when the regional decimal separator is a comma. Numbers
 * use NumeroJson's text with the decimal point swapped. Every row has the same number of cells,
 * whatever the curve and whether the inputs were kept.
 */
#include "resumen_lote.h"

#include <optional>
#include <string_view>

#include "parametros.h"
#include "salida_tormenta.h"
#include "topes.h"

namespace pluvenco {
namespace {

bool ConComa(const ConfiguracionRegional& regional) { return regional.separadorDecimal == ","; }

std::string Numero(double valor, bool coma) {
    std::string texto = NumeroJson(valor);
    // A non-finite value, which NumeroJson writes as null, leaves the cell empty.
    if (texto == "null") return {};
    if (coma) {
        for (char& c : texto) {
            if (c == '.') c = ',';
        }
    }
    return texto;
}

std::string Celda(std::string_view texto, char separador) {
    // Only a text holding the separator, a quote or a line end is quoted; inner quotes double, so
    // a"b becomes "a""b".
    if (texto.find_first_of(std::string{separador, '"', '\n', '\r'}) == std::string_view::npos) {
        return std::string(texto);
    }
    std::string celda = "\"";
    for (const char c : texto) {
        if (c == '"') celda += '"';
        celda += c;
    }
    return celda + '"';
}

}  // namespace

std::string CabeceraResumen(const ConfiguracionRegional& regional) {
    const char separador = ConComa(regional) ? ';' : ',';
    std::string s;
    for (const char* titulo : {"name", "curve", "order", "duration", "step", "p24", "fr", "a", "b", "c", "d",
                               "peak", "area", "factor", "total_mm", "peak_intensity_mm_h", "time_to_peak_min",
                               "block_count"}) {
        if (!s.empty()) s += separador;
        s += titulo;
    }
    return s + '\n';
}

std::string FilaResumen(const std::string& nombre, const TormentaAceptada& aceptada,
                        const ConfiguracionRegional& regional) {
    const bool coma = ConComa(regional);
    const char separador = coma ? ';' : ',';
    const TormentaCalculada& t = aceptada.tormenta;
    const int n = t.Bloques();
    const double total = LluviaCalculada(t.calculados);   // as the JSON's total_mm
    // The deepest arranged block, the first of equals.
    std::optional<std::size_t> pico;
    for (std::size_t k = 0; k < t.hietograma.size(); ++k) {
        // The strict comparison keeps the first of equal blocks; an empty hyetograph leaves no
        // peak and empty peak cells.
        if (!pico || t.hietograma[k] > t.hietograma[*pico]) pico = k;
    }

    std::string s = Celda(nombre, separador);
    const auto celda = [&](const std::string& texto) {
        s += separador;
        s += texto;
    };
    const auto numero = [&](std::optional<double> valor) { celda(valor ? Numero(*valor, coma) : std::string()); };
    if (aceptada.entrada) {
        const ParametrosTormenta& p = *aceptada.entrada;
        const bool dgc = p.curva == Curva::Dgc;
        celda(std::string(NombreCurva(p.curva)));
        celda(std::string(NombreOrden(p.forma.orden)));
        numero(p.duracion);
        numero(p.paso);
        // Both curves fill all six parameter columns: a dgc storm gives p24 and fr and leaves a to
        // d empty, and an idf storm the reverse.
        for (const double v : {p.p24, p.fr}) numero(dgc ? std::optional<double>(v) : std::nullopt);
        for (const double v : {p.a, p.b, p.c, p.d}) numero(dgc ? std::nullopt : std::optional<double>(v));
        numero(p.forma.pico);
        numero(p.forma.area);
        numero(p.forma.factor);
    } else {
        // A storm that kept no inputs still gives its curve, order and results.
        celda(std::string(NombreCurva(t.relacion.dgc ? Curva::Dgc : Curva::Idf)));
        celda(std::string(NombreOrden(t.forma.orden)));
        // The eleven empty cells stand for duration, step, p24, fr, a, b, c, d, peak, area and
        // factor.
        for (int i = 0; i < 11; ++i) celda({});
    }
    numero(total);
    numero(pico ? std::optional<double>(Intensidad(t.hietograma[*pico], t.paso)) : std::nullopt);
    // The deepest block's start: the third block (index 2) at a 10-minute step starts at 20 min.
    numero(pico ? std::optional<double>(static_cast<double>(*pico) * t.paso) : std::nullopt);
    celda(std::to_string(n));
    return s + '\n';
}

}  // namespace pluvenco
