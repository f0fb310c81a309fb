/*
 * Produces a storm's output bytes in each format. The JSON is built by hand in one string:
 * AnadirClave adds the comma between members by looking at the last character. AnadirTextoJson
 * escapes strings, and AnadirNumero writes the shortest text of a finite number or null. TextoCsv
 * writes one row per block with the regional separators. BytesSalida picks the format and hands
 * the report, SWMM, chart and HEC-RAS cases to their own builders.
 */
#include "salida_tormenta.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dibujar_hietograma.h"
#include "numeros_texto.h"
#include "topes.h"
#include "entrada_swmm.h"
#include "informe.h"
#include "precipitacion_hecras.h"
#include "serie_swmm.h"

namespace pluvenco {
namespace {

// Escapes quotes, backslashes and control bytes; bytes from 0x80 up pass unchanged, so UTF-8 text
// stays UTF-8.
void AnadirTextoJson(std::string& salida, std::string_view texto) {
    salida += '"';
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': salida += "\\\""; break;
            case '\\': salida += "\\\\"; break;
            case '\n': salida += "\\n"; break;
            case '\r': salida += "\\r"; break;
            case '\t': salida += "\\t"; break;
            default:
                if (u < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    salida += "\\u00";
                    salida += kHex[u >> 4];
                    salida += kHex[u & 0xF];
                } else {
                    salida += c;
                }
        }
    }
    salida += '"';
}

void AnadirClave(std::string& salida, std::string_view clave) {
    // No comma right after an opening brace. The string must already hold that brace, since back()
    // on an empty string is undefined.
    if (salida.back() != '{') salida += ',';
    AnadirTextoJson(salida, clave);
    salida += ':';
}

// Appends the number's text without a string of its own: a batch writes
// hundreds of numbers per storm.
void AnadirNumero(std::string& salida, double valor) {
    if (!std::isfinite(valor)) {
        // JSON has no NaN or infinity, so such a value is written as null.
        salida += "null";
        return;
    }
    char bufer[64];
    const auto r = TextoMasCorto(bufer, bufer + sizeof bufer, valor);
    salida.append(bufer, r.ptr);
}

void AnadirLista(std::string& salida, const std::vector<double>& bloques) {
    salida += '[';
    for (std::size_t k = 0; k < bloques.size(); ++k) {
        if (k > 0) salida += ',';
        AnadirNumero(salida, bloques[k]);
    }
    salida += ']';
}

// Shortest round-trip text with the chosen decimal separator.
std::string NumeroCsv(double valor, char decimal) {
    std::string texto = NumeroJson(valor);
    // A non-finite value gives an empty cell.
    if (texto == "null") return {};
    if (decimal != '.') {
        for (char& c : texto) {
            if (c == '.') c = decimal;
        }
    }
    return texto;
}

void AnadirOpcional(std::string& salida, std::string_view clave, const std::optional<double>& valor) {
    AnadirClave(salida, clave);
    if (valor) {
        AnadirNumero(salida, *valor);
    } else {
        // The key is written even when the value was not given.
        salida += "null";
    }
}

// What the storm was computed from, with the names of the command line's
// options and of Python's arguments: the parameters of its curve, and the
// peak, area and factor as given (null when not).
void AnadirEntradas(std::string& s, const ParametrosTormenta& p) {
    s += '{';
    AnadirClave(s, "curve");
    AnadirTextoJson(s, NombreCurva(p.curva));
    AnadirClave(s, "order");
    AnadirTextoJson(s, NombreOrden(p.forma.orden));
    AnadirClave(s, "duration");
    AnadirNumero(s, p.duracion);
    AnadirClave(s, "step");
    AnadirNumero(s, p.paso);
    // Only the curve's own parameters are written: a dgc storm has no a to d keys, and an idf one
    // no p24 or fr.
    if (p.curva == Curva::Dgc) {
        AnadirClave(s, "p24");
        AnadirNumero(s, p.p24);
        AnadirClave(s, "fr");
        AnadirNumero(s, p.fr);
    } else {
        const std::pair<const char*, double> relacion[] = {{"a", p.a}, {"b", p.b}, {"c", p.c}, {"d", p.d}};
        for (const auto& [clave, valor] : relacion) {
            AnadirClave(s, clave);
            AnadirNumero(s, valor);
        }
    }
    AnadirOpcional(s, "peak", p.forma.pico);
    AnadirOpcional(s, "area", p.forma.area);
    AnadirOpcional(s, "factor", p.forma.factor);
    s += '}';
}

}  // namespace

// Same text as AnadirNumero, but as a string of its own; the CSV writers reuse it and swap the
// decimal point.
std::string NumeroJson(double valor) {
    if (!std::isfinite(valor)) return "null";
    char bufer[64];
    const auto r = TextoMasCorto(bufer, bufer + sizeof bufer, valor);
    return std::string(bufer, r.ptr);
}

GraficoTormenta GraficoDe(const TormentaAceptada& tormenta, const ConfiguracionRegional& regional) {
    GraficoTormenta g;
    // DibujarHietograma fills the chart in place and returns its labels, which both the JSON and
    // the painting function take.
    g.etiquetas = DibujarHietograma(tormenta.tormenta, g.grafico, regional);
    return g;
}

std::string TextoJson(const TormentaAceptada& aceptada, const EtiquetasGrafico& etiquetas,
                      const std::string* nombre) {
    const TormentaCalculada& t = aceptada.tormenta;
    const Forma& forma = t.forma;
    const int n = t.Bloques();
    // The total is taken from the increments, not from the arranged hyetograph.
    const double total = LluviaCalculada(t.calculados);
    // Apart from the chart's axis top, the storm's own peak: the deepest
    // block as it rains, over its interval.
    double mayor = 0;
    // Because the search starts at 0, an empty hyetograph gives the intensity of a zero depth.
    for (const double bloque : t.hietograma) mayor = std::max(mayor, bloque);
    const double intensidadPico = Intensidad(mayor, t.paso);
    const std::optional<double> pico = PicoUsado(forma);

    std::string s;
    // This sets capacity only, at about 48 bytes per block: 100 blocks reserve 5312 bytes, and the
    // string still grows past that.
    s.reserve(512 + 48 * static_cast<std::size_t>(n > 0 ? n : 0));
    s += '{';
    if (nombre != nullptr) {
        AnadirClave(s, "name");
        AnadirTextoJson(s, *nombre);
    }
    AnadirClave(s, "curve");
    AnadirTextoJson(s, NombreCurva(t.relacion.dgc ? Curva::Dgc : Curva::Idf));
    AnadirClave(s, "order");
    AnadirTextoJson(s, NombreOrden(forma.orden));
    AnadirClave(s, "peak");
    // The key is always present; it is null when PicoUsado gives no peak for the shape.
    if (pico) {
        AnadirNumero(s, *pico);
    } else {
        s += "null";
    }
    // What scaled the depth, only when given: a storm without it keeps its bytes.
    if (forma.area) {
        AnadirClave(s, "area_km2");
        AnadirNumero(s, *forma.area);
        AnadirClave(s, "k_a");
        AnadirNumero(s, ReduccionAreal(*forma.area));
    }
    if (forma.factor) {
        AnadirClave(s, "factor");
        AnadirNumero(s, *forma.factor);
    }
    AnadirClave(s, "duration_min");
    s += std::to_string(t.duracion);
    AnadirClave(s, "step_min");
    AnadirNumero(s, t.paso);
    AnadirClave(s, "step_text");
    AnadirTextoJson(s, aceptada.textoPaso);
    AnadirClave(s, "blocks");
    s += std::to_string(n);
    // The same count under a name no one takes for the blocks themselves.
    AnadirClave(s, "block_count");
    s += std::to_string(n);
    AnadirClave(s, "increments_mm");
    AnadirLista(s, t.calculados);
    AnadirClave(s, "hyetograph_mm");
    AnadirLista(s, t.hietograma);
    AnadirClave(s, "total_mm");
    AnadirNumero(s, total);
    AnadirClave(s, "depth_top_mm");
    AnadirNumero(s, t.topeProfundidad);
    AnadirClave(s, "intensity_top_mm_h");
    AnadirNumero(s, t.topeIntensidad);
    AnadirClave(s, "peak_intensity_mm_h");
    AnadirNumero(s, intensidadPico);
    AnadirClave(s, "labels");
    s += '{';
    // The nine labels come in a fixed order. A label the chart did not make is written as an empty
    // string, so every key is always there.
    for (const Etiqueta e : {Etiqueta::duracion, Etiqueta::topeProfundidad, Etiqueta::cuartoProfundidad, Etiqueta::mitadProfundidad,
                             Etiqueta::tresCuartosProfundidad, Etiqueta::topeIntensidad, Etiqueta::cuartoIntensidad, Etiqueta::mitadIntensidad,
                             Etiqueta::tresCuartosIntensidad}) {
        AnadirClave(s, NombreEtiqueta(e));
        const auto it = etiquetas.find(e);
        AnadirTextoJson(s, it == etiquetas.end() ? std::string_view{} : it->second);
    }
    s += '}';
    // Inputs appear only for a storm that kept the parameters it was computed from.
    if (aceptada.entrada) {
        AnadirClave(s, "inputs");
        AnadirEntradas(s, *aceptada.entrada);
    }
    s += "}\n";
    return s;
}

// One header, then one row per block; the third block at a 10-minute step runs from 20 to 30 min.
std::string TextoCsv(const TormentaAceptada& aceptada, const ConfiguracionRegional& regional) {
    const bool coma = regional.separadorDecimal == ",";
    const char decimal = coma ? ',' : '.';
    // With a decimal comma the cells are split by ';' so the numbers' commas do not separate them.
    const char separador = coma ? ';' : ',';
    const TormentaCalculada& t = aceptada.tormenta;

    std::string s;
    for (const char* titulo : {"block", "start_min", "end_min", "depth_mm", "intensity_mm_h"}) {
        if (!s.empty()) s += separador;
        s += titulo;
    }
    s += '\n';
    for (std::size_t k = 0; k < t.hietograma.size(); ++k) {
        const double profundidad = t.hietograma[k];
        s += std::to_string(k + 1);
        s += separador;
        s += NumeroCsv(static_cast<double>(k) * t.paso, decimal);
        s += separador;
        s += NumeroCsv(static_cast<double>(k + 1) * t.paso, decimal);
        s += separador;
        s += NumeroCsv(profundidad, decimal);
        s += separador;
        s += NumeroCsv(Intensidad(profundidad, t.paso), decimal);
        s += '\n';
    }
    return s;
}

std::optional<std::string> BytesSalida(Salida salida, const TormentaAceptada& t,
                                       const OpcionesSalida& opciones) {
    switch (salida) {
        case Salida::Informe:
            // The parameter texts are read with the input's regional settings when they were set
            // apart, else with the output's. The figures always use the output settings.
            return ContenidoInforme(t.tormenta, t.textos, opciones.regionalEntrada.value_or(opciones.regional),
                                    t.tormenta.forma, opciones.codificacion, &opciones.regional);
        case Salida::Swmm: return ContenidoSerieSWMM(t.tormenta, opciones.codificacion);
        case Salida::EntradaSwmm: return ContenidoEntradaSWMM(t.tormenta, opciones.nombre, opciones.codificacion);
        case Salida::Csv: return TextoCsv(t, opciones.regional);
        case Salida::Json: {
            const GraficoTormenta g = GraficoDe(t, opciones.regional);
            return TextoJson(t, g.etiquetas, opciones.jsonConNombre ? &opciones.nombre : nullptr);
        }
        case Salida::Grafico: {
            // Without a painting function there are no chart bytes.
            if (!opciones.pintar) return std::nullopt;
            const GraficoTormenta g = GraficoDe(t, opciones.regional);
            return opciones.pintar(g.grafico, g.etiquetas, opciones.formatoGrafico);
        }
        case Salida::HecRas: {
            auto bloque = BloqueHecRas(t, opciones.regional);
            // A refused storm gives nothing; the refusal's message is dropped here.
            if (auto* escrito = std::get_if<PrecipitacionHecRas>(&bloque)) return std::move(escrito->bytes);
            return std::nullopt;
        }
    }
    // Reached only for a value outside the enumeration's listed cases.
    return std::nullopt;
}

}  // namespace pluvenco
