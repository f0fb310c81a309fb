#include "argumentos.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "tormenta_cli.h"

namespace pluvenco::cli {
namespace {

struct OpcionCampo {
    std::string_view nombre;
    Campo campo;
};
constexpr OpcionCampo kCampos[] = {
    {"duration", Campo::DTd}, {"step", Campo::ATd}, {"p24", Campo::PDd}, {"fr", Campo::FRd},
    {"a", Campo::a},          {"b", Campo::b},      {"c", Campo::c},     {"d", Campo::d},
};

struct OpcionSalida {
    std::string_view nombre;
    Salida salida;
};
constexpr OpcionSalida kSalidas[] = {
    {"report", Salida::Informe}, {"swmm", Salida::Swmm}, {"swmm-inp", Salida::EntradaSwmm},
    {"csv", Salida::Csv},        {"json", Salida::Json}, {"chart", Salida::Grafico},
    {"hecras", Salida::HecRas},
};

bool TerminaEn(const std::string& texto, std::string_view fin) {
    return texto.size() >= fin.size() &&
           Minusculas(texto.substr(texto.size() - fin.size())) == fin;
}

// A batch's --chart=png,svg: each format once, in the order given; the
// chart is a kind of output like the others.
std::optional<ErrorUso> AnadirFormatos(const std::string& lista, Argumentos& r) {
    std::size_t inicio = 0;
    for (;;) {
        const auto coma = lista.find(',', inicio);
        const std::string formato = lista.substr(inicio, coma == std::string::npos ? coma : coma - inicio);
        if (formato != "svg" && formato != "png") {
            return ErrorUso{"en un lote --chart no lleva archivo (los nombres salen de la columna name);"
                            " solo se admiten --chart=svg, --chart=png y --json=-"};
        }
        const FormatoGrafico f = formato == "png" ? FormatoGrafico::Png : FormatoGrafico::Svg;
        if (std::find(r.formatosLote.begin(), r.formatosLote.end(), f) == r.formatosLote.end()) {
            r.formatosLote.push_back(f);
        }
        if (coma == std::string::npos) break;
        inicio = coma + 1;
    }
    r.formatoLote = r.formatosLote.front();
    if (std::find(r.tipos.begin(), r.tipos.end(), Salida::Grafico) == r.tipos.end()) r.tipos.push_back(Salida::Grafico);
    return std::nullopt;
}

}  // namespace

std::optional<FormatoGrafico> FormatoDeArchivo(const std::string& ruta) {
    if (ruta == "-" || TerminaEn(ruta, ".svg")) return FormatoGrafico::Svg;
    if (TerminaEn(ruta, ".png")) return FormatoGrafico::Png;
    return std::nullopt;
}

std::string_view ExtensionDe(Salida salida, FormatoGrafico formato) {
    switch (salida) {
        case Salida::Informe: return ".txt";
        case Salida::Swmm: return ".dat";
        case Salida::EntradaSwmm: return ".inp";
        case Salida::Csv: return ".csv";
        case Salida::Json: return ".json";
        case Salida::Grafico: return formato == FormatoGrafico::Png ? ".png" : ".svg";
        // Not ".txt", the report's: a row's two files must not share a name.
        case Salida::HecRas: return ".hecras";
    }
    return "";
}

std::variant<Argumentos, ErrorUso> LeerArgumentos(const std::vector<std::string>& args) {
    Argumentos r;

    // A batch changes what the output switches mean, wherever --batch stands.
    const bool enLote = std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return a == "--batch" || a.rfind("--batch=", 0) == 0;
    });

    std::map<std::string, bool> vistas;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            r.ayuda = true;
            continue;
        }
        if (arg == "--version") {
            r.version = true;
            continue;
        }
        if (arg == "--quiet") {
            r.callado = true;
            continue;
        }
        if (arg == "--strict") {
            r.estricto = true;
            continue;
        }
        if (arg == "--force") {
            r.forzar = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            return ErrorUso{"argumento inesperado: '" + arg + "'"};
        }

        const auto igual = arg.find('=');
        const std::string nombre = arg.substr(2, igual == std::string::npos ? std::string::npos
                                                                             : igual - 2);
        std::optional<std::string> valor;
        if (igual != std::string::npos) valor = arg.substr(igual + 1);

        static constexpr std::string_view kOtras[] = {
            "curve", "order", "peak", "area", "factor", "decimal-separator", "time-separator", "batch",
            "out-dir", "name-template", "encoding", "output-decimal-separator", "summary"};
        const bool conocida =
            std::any_of(std::begin(kCampos), std::end(kCampos),
                        [&](const OpcionCampo& o) { return o.nombre == nombre; }) ||
            std::any_of(std::begin(kSalidas), std::end(kSalidas),
                        [&](const OpcionSalida& o) { return o.nombre == nombre; }) ||
            std::find(std::begin(kOtras), std::end(kOtras), nombre) != std::end(kOtras);
        if (!conocida) return ErrorUso{"opción desconocida: --" + nombre};
        // A batch's --chart may come twice, once per format.
        const bool repetible = enLote && nombre == "chart";
        if (vistas[nombre] && !repetible) return ErrorUso{"la opción --" + nombre + " aparece más de una vez"};
        vistas[nombre] = true;

        // The output switches of a batch name kinds of output and take no separate value.
        const auto salida = std::find_if(std::begin(kSalidas), std::end(kSalidas),
                                         [&](const OpcionSalida& o) { return o.nombre == nombre; });
        if (enLote && salida != std::end(kSalidas)) {
            if (valor && salida->salida == Salida::Grafico) {
                if (auto error = AnadirFormatos(*valor, r)) return *error;
                continue;
            }
            if (salida->salida == Salida::Grafico) {
                if (auto error = AnadirFormatos("svg", r)) return *error;
                continue;
            }
            if (valor) {
                if (salida->salida == Salida::Json && *valor == "-") {
                    r.jsonLineas = true;
                    continue;
                } else {
                    return ErrorUso{"en un lote --" + nombre +
                                    " no lleva archivo (los nombres salen de la columna name);"
                                    " solo se admiten --chart=svg, --chart=png y --json=-"};
                }
            }
            r.tipos.push_back(salida->salida);
            continue;
        }

        // Every other option takes a value: --option=TEXT, or the next argument
        // unless that one looks like an option itself.
        if (!valor) {
            if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1][0] == '-')) {
                return ErrorUso{"falta el valor de --" + nombre +
                                " (si empieza por guion, escriba --" + nombre + "=TEXTO)"};
            }
            valor = args[++i];
        }

        if (const auto campo = std::find_if(std::begin(kCampos), std::end(kCampos),
                                            [&](const OpcionCampo& o) { return o.nombre == nombre; });
            campo != std::end(kCampos)) {
            r.campos[campo->campo] = *valor;
        } else if (salida != std::end(kSalidas)) {
            if (valor->empty()) return ErrorUso{"--" + nombre + " necesita un nombre de archivo"};
            if (salida->salida == Salida::Grafico && !FormatoDeArchivo(*valor)) {
                return ErrorUso{"--chart necesita un archivo .svg o .png: '" + *valor + "'"};
            }
            r.archivos[salida->salida] = *valor;
        } else if (nombre == "curve") {
            r.curva = *valor;
        } else if (nombre == "order") {
            r.orden = *valor;
        } else if (nombre == "peak") {
            r.pico = *valor;
        } else if (nombre == "area") {
            r.area = *valor;
        } else if (nombre == "factor") {
            r.factor = *valor;
        } else if (nombre == "decimal-separator") {
            r.separadorDecimal = *valor;
        } else if (nombre == "time-separator") {
            r.separadorHora = *valor;
        } else if (nombre == "batch") {
            r.lote = *valor;
        } else if (nombre == "out-dir") {
            r.dirSalida = *valor;
        } else if (nombre == "name-template") {
            r.plantillaNombre = *valor;
        } else if (nombre == "encoding") {
            r.codificacion = *valor;
        } else if (nombre == "output-decimal-separator") {
            r.separadorDecimalSalida = *valor;
        } else if (nombre == "summary") {
            r.resumen = *valor;
        } else {
            return ErrorUso{"opción desconocida: --" + nombre};
        }
    }

    if (r.ayuda || r.version) return r;

    if (r.lote) {
        if (r.lote->empty()) return ErrorUso{"--batch necesita un archivo de tormentas"};
        if (!r.tipos.empty() && !r.dirSalida) {
            return ErrorUso{"un lote con salidas a archivo necesita --out-dir DIR"};
        }
        if (r.dirSalida && r.dirSalida->empty()) return ErrorUso{"--out-dir necesita una carpeta"};
        if (r.resumen && (r.resumen->empty() || *r.resumen == "-")) {
            return ErrorUso{"--summary necesita un nombre de archivo"};
        }
    } else {
        if (r.resumen) return ErrorUso{"--summary solo vale con --batch"};
        if (r.dirSalida) return ErrorUso{"--out-dir solo vale con --batch"};
        if (r.plantillaNombre) return ErrorUso{"--name-template solo vale con --batch"};
        int aEstandar = 0;
        std::map<std::string, int> rutas;
        for (const auto& [tipo, ruta] : r.archivos) {
            if (ruta == "-") {
                ++aEstandar;
            } else if (++rutas[ruta] > 1) {
                return ErrorUso{"dos salidas van al mismo archivo: '" + ruta + "'"};
            }
        }
        if (aEstandar > 1) return ErrorUso{"solo una salida puede ir a la salida estándar (-)"};
    }
    return r;
}

}  // namespace pluvenco::cli
