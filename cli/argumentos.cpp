/*
 * Reads pluvenco-cli's arguments into Argumentos in one pass, then checks them as a whole. Each
 * argument is looked up in the table of options: switches set a flag through a member pointer, and
 * every other option takes a value after '=' or as the next argument. Whether --batch appears
 * anywhere decides how output options are read. In a batch they name kinds of output and chart
 * formats (LeerTipoDeLote, AnadirFormatos). For one storm they name files (Guardar,
 * AnadirGraficos). ProblemaDeConjunto checks the whole line last, unless help or version was asked
 * for.
 */
#include "argumentos.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "opciones.h"
#include "tormenta_cli.h"

namespace pluvenco::cli {
namespace {

// Only the tail goes through Minusculas before the comparison, and a name shorter than the ending
// never matches.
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
        // For the last piece coma is npos, and npos as a substr length takes the rest of the
        // string.
        const std::string formato = lista.substr(inicio, coma == std::string::npos ? coma : coma - inicio);
        // Pieces are compared exactly, so "PNG", or the empty piece left by "png,", is refused.
        if (formato != "svg" && formato != "png") {
            return ErrorUso{"en un lote --chart no lleva archivo (los nombres salen de la columna name);"
                            " solo se admiten --chart=svg, --chart=png y --json=-"};
        }
        const FormatoGrafico f = formato == "png" ? FormatoGrafico::Png : FormatoGrafico::Svg;
        // Repeats are kept once: "png,svg,png" gives Png then Svg.
        if (std::find(r.formatosLote.begin(), r.formatosLote.end(), f) == r.formatosLote.end()) {
            r.formatosLote.push_back(f);
        }
        if (coma == std::string::npos) break;
        inicio = coma + 1;
    }
    // Reaching here means at least one piece was valid, so the list has an element; formatoLote
    // stays the first format of the first --chart.
    r.formatoLote = r.formatosLote.front();
    // The chart joins tipos only once, however many --chart options name formats.
    if (std::find(r.tipos.begin(), r.tipos.end(), Salida::Grafico) == r.tipos.end()) r.tipos.push_back(Salida::Grafico);
    return std::nullopt;
}

}  // namespace

std::optional<FormatoGrafico> FormatoDeArchivo(const std::string& ruta) {
    // "-" (standard output) counts as SVG; any other name needs a .svg or .png ending.
    if (ruta == "-" || TerminaEn(ruta, ".svg")) return FormatoGrafico::Svg;
    if (TerminaEn(ruta, ".png")) return FormatoGrafico::Png;
    return std::nullopt;
}

std::vector<std::pair<Salida, std::string>> Destinos(const Argumentos& args) {
    // archivos is a map, so its entries come in Salida's order, not the order typed; otroGrafico
    // always goes last.
    std::vector<std::pair<Salida, std::string>> destinos(args.archivos.begin(), args.archivos.end());
    if (args.otroGrafico) destinos.emplace_back(Salida::Grafico, *args.otroGrafico);
    return destinos;
}

namespace {

// A switch written whole: "--quiet", "-h".
const Opcion* Interruptor(const std::string& arg) {
    for (const Opcion& o : Opciones()) {
        if (o.tipo != TipoOpcion::Interruptor) continue;
        // Only exact matches count, so "--quiet=x" is not found here; BuscarOpcion then finds a
        // switch, which LeerArgumentos refuses as unknown.
        if (arg == "--" + std::string(o.largo) || (!o.corto.empty() && arg == "-" + std::string(o.corto))) return &o;
    }
    return nullptr;
}

// An output switch in a batch: a kind of output, or --chart=svg|png and --json=-.
std::optional<ErrorUso> LeerTipoDeLote(const Opcion& opcion, const std::optional<std::string>& valor,
                                       Argumentos& r) {
    // A --chart with no value in a batch means svg.
    if (opcion.salida == Salida::Grafico) return AnadirFormatos(valor.value_or("svg"), r);
    // A value on any other output option is allowed only where AdmiteEnLote accepts it, and an
    // accepted value only sets jsonLineas; it adds no kind to tipos.
    if (valor) {
        if (!AdmiteEnLote(opcion, *valor)) {
            return ErrorUso{"en un lote --" + std::string(opcion.largo) +
                            " no lleva archivo (los nombres salen de la columna name);"
                            " solo se admiten --chart=svg, --chart=png y --json=-"};
        }
        r.jsonLineas = true;
        return std::nullopt;
    }
    // A bare output switch adds its kind; the same kind cannot come twice because LeerArgumentos
    // refuses a repeated non-chart option.
    r.tipos.push_back(opcion.salida);
    return std::nullopt;
}

// The files one storm's --chart names: FILE.svg, FILE.png, or FILE.png,svg
// for the same name in the other format too. A name that ends in its format
// is a file whatever commas it holds, as it always was.
std::variant<std::vector<std::string>, ErrorUso> RutasDeGrafico(const std::string& valor) {
    // A whole value with a known ending is one file even if it holds commas: "a,b.svg" names the
    // file "a,b.svg".
    if (FormatoDeArchivo(valor)) return std::vector<std::string>{valor};
    const auto coma = valor.find(',');
    const std::string primera = valor.substr(0, coma);
    // This fails when there is no comma, when the first piece is "-", or when the first piece
    // lacks a .svg/.png ending; a first piece of "png" or "svg" gets a hint to add a file name.
    if (coma == std::string::npos || primera == "-" || !FormatoDeArchivo(primera)) {
        std::string mensaje = "--chart necesita un archivo .svg o .png: '" + valor + "'";
        // A batch's --chart=png,svg outside a batch: the file is missing.
        if (primera == "png" || primera == "svg") mensaje += " (p. ej. --chart=tormenta." + primera + ",svg)";
        return ErrorUso{mensaje};
    }
    std::vector<std::string> rutas{primera};
    // Drops the four characters of ".svg" or ".png": "t.png,svg" gives base "t" and the paths
    // t.png and t.svg.
    const std::string base = primera.substr(0, primera.size() - 4);
    for (std::size_t inicio = coma + 1;;) {
        const auto siguiente = valor.find(',', inicio);
        const std::string formato = valor.substr(inicio, siguiente == std::string::npos ? siguiente : siguiente - inicio);
        if (formato != "svg" && formato != "png") {
            return ErrorUso{"--chart=" + valor + ": tras el archivo solo caben los formatos svg y png"};
        }
        rutas.push_back(base + "." + formato);
        if (siguiente == std::string::npos) break;
        inicio = siguiente + 1;
    }
    return rutas;
}

// One storm's charts: one file per format, in the order given.
std::optional<ErrorUso> AnadirGraficos(const std::string& valor, Argumentos& r) {
    auto leidas = RutasDeGrafico(valor);
    if (const auto* error = std::get_if<ErrorUso>(&leidas)) return *error;
    for (auto& ruta : std::get<std::vector<std::string>>(leidas)) {
        // The first path fills archivos' chart, and a second must be in the other format. A third
        // always fails because otroGrafico is set by then. So "--chart t.png --chart t.svg" and
        // "--chart=t.png,svg" end up the same, while "t.png,png" fails.
        const auto primero = r.archivos.find(Salida::Grafico);
        if (primero == r.archivos.end()) {
            r.archivos[Salida::Grafico] = std::move(ruta);
            continue;
        }
        // Every path RutasDeGrafico returns has a .svg or .png ending, or is a lone "-" that can
        // only come first, so FormatoDeArchivo has a value here.
        const FormatoGrafico formato = *FormatoDeArchivo(ruta);
        if (r.otroGrafico || formato == *FormatoDeArchivo(primero->second)) {
            return ErrorUso{std::string("--chart pide dos gráficos en ") +
                            (formato == FormatoGrafico::Png ? "PNG" : "SVG") +
                            ": uno por formato, SVG y PNG"};
        }
        r.otroGrafico = std::move(ruta);
    }
    return std::nullopt;
}

// The value of an option that takes one, where the table says it goes.
std::optional<ErrorUso> Guardar(const Opcion& opcion, const std::string& valor, Argumentos& r) {
    const std::string nombre(opcion.largo);
    switch (opcion.tipo) {
        // Parameter values are kept as text, keyed by field.
        case TipoOpcion::Parametro: r.campos[opcion.campo] = valor; break;
        case TipoOpcion::Salida:
            // An empty file name is refused, e.g. "--json=".
            if (valor.empty()) return ErrorUso{"--" + nombre + " necesita un nombre de archivo"};
            if (opcion.salida == Salida::Grafico) return AnadirGraficos(valor, r);
            r.archivos[opcion.salida] = valor;
            break;
        // opcion.texto is a member pointer into Argumentos, so the table decides which field the
        // text fills.
        case TipoOpcion::Texto: r.*opcion.texto = valor; break;
        case TipoOpcion::Interruptor: break;
    }
    return std::nullopt;
}

// What the whole line asks, once every option is read.
std::optional<ErrorUso> ProblemaDeConjunto(const Argumentos& r) {
    if (r.lote) {
        if (r.lote->empty()) return ErrorUso{"--batch necesita un archivo de tormentas"};
        // --json=- alone sets only jsonLineas and adds nothing to tipos, so it needs no output
        // folder.
        if (!r.tipos.empty() && !r.dirSalida) {
            return ErrorUso{"un lote con salidas a archivo necesita --out-dir DIR"};
        }
        if (r.dirSalida && r.dirSalida->empty()) return ErrorUso{"--out-dir necesita una carpeta"};
        // The summary must go to a real file; "-" is refused.
        if (r.resumen && (r.resumen->empty() || *r.resumen == "-")) {
            return ErrorUso{"--summary necesita un nombre de archivo"};
        }
        return std::nullopt;
    }
    // Without --batch, the options that only a batch uses are errors.
    if (r.resumen) return ErrorUso{"--summary solo vale con --batch"};
    if (r.dirSalida) return ErrorUso{"--out-dir solo vale con --batch"};
    if (r.plantillaNombre) return ErrorUso{"--name-template solo vale con --batch"};
    int aEstandar = 0;
    std::map<std::string, int> rutas;
    // Two outputs naming the same path fail at once, and "-" is counted apart so at most one
    // output uses standard output. Paths are compared as written, so "a.svg" and "./a.svg" count
    // as different.
    for (const auto& [tipo, ruta] : Destinos(r)) {
        if (ruta == "-") {
            ++aEstandar;
        } else if (++rutas[ruta] > 1) {
            return ErrorUso{"dos salidas van al mismo archivo: '" + ruta + "'"};
        }
    }
    if (aEstandar > 1) return ErrorUso{"solo una salida puede ir a la salida estándar (-)"};
    return std::nullopt;
}

}  // namespace

std::variant<Argumentos, ErrorUso> LeerArgumentos(const std::vector<std::string>& args) {
    Argumentos r;

    // A batch changes what the output switches mean, wherever --batch stands.
    const bool enLote = std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return a == "--batch" || a.rfind("--batch=", 0) == 0;
    });

    // Repeats are tracked by long name, so "--name=a" and "--name b" count as the same option.
    std::map<std::string, bool> vistas;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const Opcion* interruptor = Interruptor(arg)) {
            r.*interruptor->interruptor = true;
            continue;
        }
        // Anything that is not a long option stops reading, including a bare "--" and positional
        // words.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            return ErrorUso{"argumento inesperado: '" + arg + "'"};
        }

        const auto igual = arg.find('=');
        // "--curve=idf" gives the name "curve" and the value "idf"; "--curve=" gives an empty
        // value, which is not the same as no value.
        const std::string nombre = arg.substr(2, igual == std::string::npos ? std::string::npos
                                                                             : igual - 2);
        std::optional<std::string> valor;
        if (igual != std::string::npos) valor = arg.substr(igual + 1);

        const Opcion* opcion = BuscarOpcion(nombre);
        // A switch written with '=' lands here, because Interruptor only matches it whole.
        if (opcion == nullptr || opcion->tipo == TipoOpcion::Interruptor) {
            return ErrorUso{"opción desconocida: --" + nombre};
        }
        // --chart may come twice, once per format.
        const bool repetible = opcion->salida == Salida::Grafico && opcion->tipo == TipoOpcion::Salida;
        if (vistas[nombre] && !repetible) return ErrorUso{"la opción --" + nombre + " aparece más de una vez"};
        vistas[nombre] = true;

        // The output switches of a batch name kinds of output and take no separate value.
        if (enLote && opcion->tipo == TipoOpcion::Salida) {
            if (auto error = LeerTipoDeLote(*opcion, valor, r)) return *error;
            continue;
        }

        // Every other option takes a value: --option=TEXT, or the next argument
        // unless that one looks like an option itself.
        if (!valor) {
            // Only words of two or more characters starting with '-' count as options here, so
            // "--json -" sends JSON to standard output, while a value such as "-1" must be written
            // "--option=-1".
            if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1][0] == '-')) {
                return ErrorUso{"falta el valor de --" + nombre +
                                " (si empieza por guion, escriba --" + nombre + "=TEXTO)"};
            }
            valor = args[++i];
        }
        if (auto error = Guardar(*opcion, *valor, r)) return *error;
    }

    // Help and version skip the checks of the whole line, so they work even with missing batch
    // options.
    if (r.ayuda || r.version) return r;
    if (auto error = ProblemaDeConjunto(r)) return *error;
    return r;
}

}  // namespace pluvenco::cli
