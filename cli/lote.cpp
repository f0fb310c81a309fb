#include "lote.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "archivo_seguro.h"
#include "entrada_swmm.h"
#include "avisos.h"
#include "codificacion.h"
#include "conversiones.h"
#include "mayusculas.h"
#include "barra_progreso.h"
#include "archivos_fila.h"
#include "cuenta_avisos.h"
#include "linea_resumen.h"
#include "resumen_lote.h"
#include "escritura_lote.h"
#include "informe.h"
#include "interrupcion.h"
#include "nombres_lote.h"
#include "precipitacion_hecras.h"
#include "salidas.h"
#include "serie_swmm.h"

namespace pluvenco::cli {
namespace {

std::string Recortar(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) return {};
    const auto fin = texto.find_last_not_of(" \t");
    return std::string(texto.substr(inicio, fin - inicio + 1));
}

// The columns a storms file may have.
enum class Columna { Curva, Orden, Pico, Campo, Nombre, Superficie, Factor };
struct DefinicionColumna {
    std::string_view nombre;
    Columna columna;
    Campo campo;
};
// Each column by its English name first, then by the Spanish names a
// spreadsheet's header may carry (compared without case or accents).
constexpr DefinicionColumna kColumnas[] = {
    {"curve", Columna::Curva, Campo::ATd},    {"order", Columna::Orden, Campo::ATd},
    {"duration", Columna::Campo, Campo::DTd}, {"step", Columna::Campo, Campo::ATd},
    {"p24", Columna::Campo, Campo::PDd},      {"fr", Columna::Campo, Campo::FRd},
    {"a", Columna::Campo, Campo::a},          {"b", Columna::Campo, Campo::b},
    {"c", Columna::Campo, Campo::c},          {"d", Columna::Campo, Campo::d},
    {"name", Columna::Nombre, Campo::ATd},    {"peak", Columna::Pico, Campo::ATd},
    {"curva", Columna::Curva, Campo::ATd},    {"orden", Columna::Orden, Campo::ATd},
    {"duracion", Columna::Campo, Campo::DTd}, {"paso", Columna::Campo, Campo::ATd},
    {"intervalo", Columna::Campo, Campo::ATd}, {"nombre", Columna::Nombre, Campo::ATd},
    {"pico", Columna::Pico, Campo::ATd},
    {"area", Columna::Superficie, Campo::ATd}, {"superficie", Columna::Superficie, Campo::ATd},
    {"factor", Columna::Factor, Campo::ATd},
};

// The English name of a column, for messages.
std::string_view NombreIngles(const DefinicionColumna& d) {
    for (const auto& c : kColumnas) {
        if (c.columna == d.columna && (c.columna != Columna::Campo || c.campo == d.campo)) return c.nombre;
    }
    return d.nombre;
}

}  // namespace

std::string NormalizarCabecera(std::string_view celda) {
    // Letter case folded; á é í ó ú plain.
    const auto vocal = [](char32_t c) -> char {
        switch (c) {
            case 0xE1: return 'a';
            case 0xE9: return 'e';
            case 0xED: return 'i';
            case 0xF3: return 'o';
            case 0xFA: return 'u';
            default: return 0;
        }
    };
    std::string r;
    const std::string t = Recortar(celda);
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t antes = i;
        const char32_t c = LeerCaracterUtf8(t, i);
        if (c == kNoUtf8) {
            // A Windows-1252 byte, as a header given in that code page keeps it.
            const char v = vocal(PlegarCaracter(Caracter1252(static_cast<unsigned char>(t[antes]))));
            r += v != 0 ? v : t[antes];
            continue;
        }
        const char32_t plegado = PlegarCaracter(c);
        if (const char v = vocal(plegado)) {
            r += v;
        } else {
            AnadirUtf8(r, plegado);
        }
    }
    return r;
}

std::string SinUnidad(std::string_view celda) {
    std::string t = Recortar(celda);
    if (t.size() < 2 || (t.back() != ')' && t.back() != ']')) return t;
    const auto abre = t.find_last_of(t.back() == ')' ? '(' : '[');
    if (abre == std::string::npos || abre == 0) return t;
    const std::string antes = Recortar(std::string_view(t).substr(0, abre));
    return antes.empty() ? t : antes;
}

std::string UnidadDe(std::string_view celda) {
    const std::string t = Recortar(celda);
    const std::string sin = SinUnidad(t);
    if (sin.size() == t.size()) return {};
    const std::string dentro = t.substr(sin.size());
    const auto abre = dentro.find_last_of(dentro.back() == ')' ? '(' : '[');
    return Recortar(std::string_view(dentro).substr(abre + 1, dentro.size() - abre - 2));
}

std::optional<double> MinutosPorUnidad(Campo campo, std::string_view unidad) {
    std::string u;
    for (const char c : NormalizarCabecera(unidad)) {
        if (c != ' ' && c != '.') u += c;
    }
    if (u.empty() || u == "-") return 1.0;
    switch (campo) {
        case Campo::DTd:
        case Campo::ATd:
            for (const char* m : {"min", "mins", "minuto", "minutos", "minute", "minutes"}) {
                if (u == m) return 1.0;
            }
            for (const char* h : {"h", "hr", "hrs", "hora", "horas", "hour", "hours"}) {
                if (u == h) return 60.0;
            }
            return std::nullopt;
        case Campo::PDd: return u == "mm" ? std::optional<double>(1.0) : std::nullopt;
        default: return std::nullopt;
    }
}

std::variant<std::vector<PiezaPlantilla>, std::string> LeerPlantillaNombre(std::string_view plantilla) {
    std::vector<PiezaPlantilla> piezas;
    bool conColumna = false;
    const std::string cita = "la plantilla de nombres '" + std::string(plantilla) + "'";
    for (std::size_t i = 0; i < plantilla.size();) {
        const auto abre = plantilla.find('{', i);
        const std::string_view literal = plantilla.substr(i, abre == std::string_view::npos ? abre : abre - i);
        if (literal.find_first_of("/\\") != std::string_view::npos) {
            return cita + " lleva un separador de carpetas";
        }
        if (!literal.empty()) piezas.push_back({std::string(literal), false});
        if (abre == std::string_view::npos) break;
        const auto cierra = plantilla.find('}', abre);
        if (cierra == std::string_view::npos) return cita + " tiene una '{' sin cerrar";
        const std::string columna = Recortar(plantilla.substr(abre + 1, cierra - abre - 1));
        if (columna.empty()) return cita + " tiene un '{}' sin columna";
        if (columna.find('{') != std::string::npos) return cita + " tiene una '{' sin cerrar";
        piezas.push_back({columna, true});
        conColumna = true;
        i = cierra + 1;
    }
    if (!conColumna) {
        return cita + " no nombra ninguna columna entre llaves, como {municipio}: todas las filas"
                      " tendrían el mismo nombre";
    }
    return piezas;
}

std::optional<std::string> ProblemaDeNombre(std::string_view nombre) {
    if (nombre.empty()) return "el nombre está vacío";
    if (nombre.find('/') != std::string_view::npos || nombre.find('\\') != std::string_view::npos) {
        return "el nombre '" + std::string(nombre) + "' lleva un separador de carpetas";
    }
    if (nombre.find("..") != std::string_view::npos) {
        return "el nombre '" + std::string(nombre) + "' lleva '..'";
    }
    if (std::any_of(nombre.begin(), nombre.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return "el nombre lleva caracteres de control";
    }
    // The C1 controls too (U+0080..U+009F), which the five Windows-1252
    // bytes without a character give.
    for (std::size_t i = 0; i + 1 < nombre.size(); ++i) {
        if (nombre[i] == '\xC2' && static_cast<unsigned char>(nombre[i + 1]) < 0xA0 &&
            static_cast<unsigned char>(nombre[i + 1]) >= 0x80) {
            return "el nombre lleva caracteres de control";
        }
    }
    return std::nullopt;
}

namespace {

// A column of the file: a known one, or another that the batch does not
// read unless the name template uses it.
struct ColumnaArchivo {
    const DefinicionColumna* definicion = nullptr;
    std::string clave;   // the cell normalized, without its unit
    std::string texto;   // the cell as written, trimmed
    bool enPlantilla = false;
    double escala = 1;   // a duration or step in hours: 60 minutes each
};
using Columnas = std::vector<ColumnaArchivo>;

// A piece of the name template bound to the file: a text, or the cell of a column.
struct PiezaNombre {
    std::string texto;
    std::optional<std::size_t> columna;
};

struct Cabecera {
    Columnas columnas;
    std::vector<PiezaNombre> plantilla;   // empty without --name-template
    bool conNombre = false;               // rows are named by a column or the template
};

std::string Textos(const Columnas& columnas, bool soloSinUso) {
    std::string lista;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const ColumnaArchivo& c = columnas[i];
        if (soloSinUso && (c.definicion != nullptr || c.enPlantilla)) continue;
        if (!lista.empty()) lista += ", ";
        lista += c.texto.empty() ? "(columna " + std::to_string(i + 1) + " sin nombre)" : c.texto;
    }
    return lista;
}

// A known column's unit: one its values can be converted from (hours for
// a duration), or why the column cannot be read; its scale goes into `columna`.
std::optional<std::string> ProblemaDeUnidad(const DefinicionColumna& d, const std::string& unidad,
                                            ColumnaArchivo& columna) {
    if (unidad.empty()) return std::nullopt;
    std::optional<double> escala;
    std::string admitidas;
    switch (d.columna) {
        case Columna::Campo:
            escala = MinutosPorUnidad(d.campo, unidad);
            admitidas = d.campo == Campo::DTd || d.campo == Campo::ATd ? "min o h"
                        : d.campo == Campo::PDd                       ? "mm"
                                                                      : "ninguna";
            break;
        case Columna::Superficie: {
            const std::string u = NormalizarCabecera(unidad);
            if (u == "km²" || u == "km2" || u == "km^2") escala = 1.0;
            admitidas = "km²";
            break;
        }
        case Columna::Pico:
        case Columna::Factor:
            if (unidad == "-") escala = 1.0;
            admitidas = "ninguna";
            break;
        // Texts, not numbers: what follows their name only describes them.
        case Columna::Curva:
        case Columna::Orden:
        case Columna::Nombre: return std::nullopt;
    }
    if (!escala) {
        return "lleva la unidad '" + unidad + "', que no es de " + std::string(NombreIngles(d)) +
               " (unidades que se leen: " + admitidas + ")";
    }
    columna.escala = *escala;
    return std::nullopt;
}

// The header: each cell names a known column at most once, or another
// column. Empty cells at its end (a separator a spreadsheet left after the
// last column) name none.
std::variant<Columnas, ErrorLote> LeerCabecera(std::vector<std::string> cabecera) {
    while (!cabecera.empty() && Recortar(cabecera.back()).empty()) cabecera.pop_back();
    Columnas columnas;
    std::set<std::string_view> vistas;
    for (const std::string& celda : cabecera) {
        ColumnaArchivo columna;
        columna.texto = Recortar(celda);
        columna.clave = NormalizarCabecera(SinUnidad(celda));
        const auto it = std::find_if(std::begin(kColumnas), std::end(kColumnas),
                                     [&](const DefinicionColumna& d) { return d.nombre == columna.clave; });
        if (it != std::end(kColumnas)) {
            if (!vistas.insert(NombreIngles(*it)).second) {
                return ErrorLote{"la columna '" + std::string(NombreIngles(*it)) +
                                 "' aparece dos veces en la cabecera"};
            }
            columna.definicion = &*it;
            if (const auto problema = ProblemaDeUnidad(*it, UnidadDe(celda), columna)) {
                return ErrorLote{"la columna '" + columna.texto + "' " + *problema};
            }
        }
        columnas.push_back(std::move(columna));
    }
    return columnas;
}

// Binds each column the template names to the header's column of that name
// (without case or accents, the unit aside; a known column also by its
// English or Spanish name).
std::optional<ErrorLote> EnlazarPlantilla(const std::vector<PiezaPlantilla>& piezas, Cabecera& cabecera) {
    for (const PiezaPlantilla& pieza : piezas) {
        if (!pieza.columna) {
            cabecera.plantilla.push_back({pieza.texto, std::nullopt});
            continue;
        }
        const std::string clave = NormalizarCabecera(pieza.texto);
        const auto conocida = std::find_if(std::begin(kColumnas), std::end(kColumnas),
                                           [&](const DefinicionColumna& d) { return d.nombre == clave; });
        std::vector<std::size_t> halladas;
        for (std::size_t i = 0; i < cabecera.columnas.size(); ++i) {
            const ColumnaArchivo& c = cabecera.columnas[i];
            const bool misma = c.clave == clave ||
                               (conocida != std::end(kColumnas) && c.definicion != nullptr &&
                                NombreIngles(*c.definicion) == NombreIngles(*conocida));
            if (misma) halladas.push_back(i);
        }
        ErrorLote error;
        error.deUso = true;
        if (halladas.empty()) {
            error.mensaje = "--name-template: {" + pieza.texto +
                            "} no es ninguna columna del archivo (las columnas son: " +
                            Textos(cabecera.columnas, false) + ")";
            return error;
        }
        if (halladas.size() > 1) {
            error.mensaje = "--name-template: {" + pieza.texto + "} puede ser más de una columna del archivo";
            return error;
        }
        cabecera.columnas[halladas[0]].enPlantilla = true;
        cabecera.plantilla.push_back({{}, halladas[0]});
    }
    return std::nullopt;
}

bool ConColumna(const Columnas& columnas, Columna columna, Campo campo = Campo::ATd) {
    return std::any_of(columnas.begin(), columnas.end(), [&](const ColumnaArchivo& c) {
        const DefinicionColumna* d = c.definicion;
        return d != nullptr && d->columna == columna && (columna != Columna::Campo || d->campo == campo);
    });
}

// A parameter the curve needs that neither a column nor an option gives.
std::optional<Campo> CampoQueFalta(TipoCurva curva, const Columnas& columnas,
                                   const PedidoTormenta& porDefecto) {
    for (const Campo campo : CamposNecesarios(curva)) {
        if (!ConColumna(columnas, Columna::Campo, campo) && !porDefecto.campos.contains(campo)) {
            return campo;
        }
    }
    return std::nullopt;
}

std::string MensajeFalta(TipoCurva curva, Campo campo) {
    const std::string n(NombreOpcion(campo));
    return "falta " + n + ": la curva " + std::string(NombreCurva(curva)) +
           " lo necesita y no lo da ni una columna " + n + " ni la opción --" + n;
}

bool ConNombre(const Columnas& columnas) { return ConColumna(columnas, Columna::Nombre); }

// The name the template gives a row. A folder separator in a cell becomes '-'.
std::string NombreDePlantilla(const std::vector<std::string>& celdas, const std::vector<PiezaNombre>& plantilla) {
    std::string nombre;
    for (const PiezaNombre& pieza : plantilla) {
        if (!pieza.columna) {
            nombre += pieza.texto;
            continue;
        }
        std::string valor = Recortar(celdas[*pieza.columna]);
        std::replace(valor.begin(), valor.end(), '/', '-');
        std::replace(valor.begin(), valor.end(), '\\', '-');
        nombre += valor;
    }
    return nombre;
}

// A cell of a column in hours as the minutes the storm takes; the text as
// it is in minutes, or when it has no number (its refusal names it).
std::string EnMinutos(const std::string& celda, double escala, const ConfiguracionRegional& regional) {
    if (escala == 1 || ValorAusente(celda, regional)) return celda;
    const double minutos = LeerNumeroInicial(celda, regional) * escala;
    // The shortest text that reads back as the same number, with a full
    // stop, which every regional setting reads.
    char texto[32];
    const auto fin = std::to_chars(texto, texto + sizeof texto, minutos);
    return std::string(texto, fin.ptr);
}

// What a row asks for, or why it cannot be run; the repeated name is looked
// at apart. `parametros` is filled only when given.
struct FilaLeida {
    std::string nombre;
    std::optional<std::string> problema;
};

FilaLeida LeerFila(const std::vector<std::string>& celdas, const Cabecera& cabecera, int fila,
                   const ConfigLote& config, PedidoTormenta* salida) {
    const Columnas& columnas = cabecera.columnas;
    FilaLeida r{std::to_string(fila), std::nullopt};
    PedidoTormenta local = config.porDefecto;
    PedidoTormenta* parametros = &local;
    // Empty cells past the header's columns are a spreadsheet's trailing separators.
    std::size_t usadas = celdas.size();
    while (usadas > columnas.size() && Recortar(celdas[usadas - 1]).empty()) --usadas;
    if (usadas != columnas.size()) {
        r.problema = "tiene " + std::to_string(usadas) + " campos y la cabecera " +
                     std::to_string(columnas.size());
        return r;
    }
    for (std::size_t i = 0; i < columnas.size() && !r.problema; ++i) {
        const std::string& celda = celdas[i];
        const DefinicionColumna* definicion = columnas[i].definicion;
        if (definicion == nullptr) continue;
        switch (definicion->columna) {
            case Columna::Campo:
                parametros->campos[definicion->campo] = EnMinutos(celda, columnas[i].escala, config.regional);
                break;
            case Columna::Nombre:
                if (cabecera.plantilla.empty()) r.nombre = Recortar(celda);
                break;
            case Columna::Curva:
                if (Recortar(celda).empty()) break;
                if (const auto curva = CurvaDeNombre(Recortar(celda))) {
                    parametros->curva = *curva;
                } else {
                    r.problema = "curva desconocida '" + celda + "' (idf o dgc)";
                }
                break;
            case Columna::Orden:
                if (Recortar(celda).empty()) break;
                if (const auto orden = OrdenDeNombre(Recortar(celda))) {
                    parametros->orden = *orden;
                } else {
                    r.problema = "orden desconocido '" + celda +
                                 "' (general, centrada, general-media, chicago, scs-i, scs-ia,"
                                 " scs-ii o scs-iii)";
                }
                break;
            case Columna::Pico:
                // An empty cell gives no peak, whatever the command line says.
                parametros->pico.reset();
                if (Recortar(celda).empty()) break;
                parametros->pico = LeerPico(celda, config.regional);
                if (!parametros->pico) r.problema = "pico no válido '" + celda + "' (un número entre 0 y 1)";
                break;
            case Columna::Superficie:
            case Columna::Factor: {
                // An empty cell gives none, whatever the command line says.
                const bool esArea = definicion->columna == Columna::Superficie;
                auto& valor = esArea ? parametros->area : parametros->factor;
                valor.reset();
                if (Recortar(celda).empty()) break;
                valor = LeerPositivo(Recortar(celda), config.regional);
                if (!valor) {
                    r.problema = esArea ? "superficie de la cuenca no válida '" + celda +
                                              "' (km², un número mayor que 0)"
                                        : "factor de lluvia no válido '" + celda +
                                              "' (un número mayor que 0)";
                }
                break;
            }
        }
    }
    if (!r.problema && parametros->pico && !AdmitePico(parametros->orden)) {
        r.problema = "el pico solo vale con el orden general o chicago";
    }
    if (!r.problema) r.problema = ProblemaScs(*parametros, config.regional);
    // With a curve column the header cannot tell what each row needs.
    for (const Campo campo : CamposNecesarios(parametros->curva)) {
        if (r.problema) break;
        if (!parametros->campos.contains(campo)) r.problema = MensajeFalta(parametros->curva, campo);
    }
    // An empty cell, or one with no number ("n/d", "-"), is a value the row
    // lacks, not a 0 mm storm.
    if (!r.problema) {
        r.problema = ParametroSinValor(*parametros, CamposNecesarios(parametros->curva), config.regional,
                                       [&](Campo campo) {
                                           const std::string n(NombreOpcion(campo));
                                           return ConColumna(columnas, Columna::Campo, campo) ? n : "--" + n;
                                       });
    }
    if (!r.problema && !cabecera.plantilla.empty()) r.nombre = NombreDePlantilla(celdas, cabecera.plantilla);
    if (!r.problema && cabecera.conNombre) r.problema = ProblemaDeNombre(r.nombre);
    if (salida != nullptr) *salida = std::move(local);
    return r;
}

// A quote never closed takes in the rest of the file as one field.
std::string MensajeComilla(int linea) {
    return "la comilla abierta en la línea " + std::to_string(linea) +
           " no se cierra: el resto del archivo queda dentro de un campo";
}

std::string MensajeRepetido(const std::string& nombre) {
    return "el nombre '" + nombre + "' ya lo usa otra fila";
}

// Names each pass of the search for repeated names may hold; a bigger file
// takes more passes, each over the names whose hash falls in its share.
constexpr std::uint64_t kNombresPorPasada = 1 << 17;
constexpr std::uint64_t kBytesPorPasada = 2 << 20;

// The rows whose name an earlier accepted-so-far row already uses (letter
// case aside), found by reading the source again. Also counts the rows.
struct Recuento {
    int filas = 0;
    std::vector<bool> repetidas;   // by row number; empty without a name column
    // By row number, what the name was when counted (0: the row had none),
    // so that a row rewritten since is caught as it runs.
    std::vector<std::uint32_t> huellas;
};

// A name's trace for Recuento::huellas: never 0.
std::uint32_t Huella(const std::string& clave) {
    return static_cast<std::uint32_t>(ConjuntoNombres::Dispersion(clave) >> 32) | 1u;
}

std::optional<Recuento> ContarFilas(FuenteCsv& fuente, const Cabecera& cabecera,
                                    const ConfigLote& config, int& codigo) {
    const Columnas& columnas = cabecera.columnas;
    const auto empezar = [&](LectorCsv& lector) {
        return fuente.Rebobinar() && lector.Saltar();
    };
    Recuento r;
    std::uint64_t bytesNombres = 0;
    std::vector<std::string> celdas;
    const bool conNombre = cabecera.conNombre;
    {
        LectorCsv lector(fuente);
        if (!empezar(lector)) return std::nullopt;
        while (conNombre ? lector.Siguiente(celdas) : lector.Saltar()) {
            if (SenalRecibida() != 0) return std::nullopt;
            ++r.filas;
            for (std::size_t i = 0; i < celdas.size() && i < columnas.size(); ++i) {
                const bool deNombre = cabecera.plantilla.empty()
                                          ? columnas[i].definicion != nullptr &&
                                                columnas[i].definicion->columna == Columna::Nombre
                                          : columnas[i].enPlantilla;
                if (deNombre) bytesNombres += celdas[i].size();
            }
        }
        if (lector.ErrorDeLectura()) {
            codigo = lector.Errno();
            return std::nullopt;
        }
    }
    if (!conNombre) return r;

    r.repetidas.assign(static_cast<std::size_t>(r.filas) + 1, false);
    r.huellas.assign(static_cast<std::size_t>(r.filas) + 1, 0);
    const std::uint64_t pasadas =
        std::max<std::uint64_t>({1, (static_cast<std::uint64_t>(r.filas) + kNombresPorPasada - 1) / kNombresPorPasada,
                                 (bytesNombres + kBytesPorPasada - 1) / kBytesPorPasada});
    for (std::uint64_t pasada = 0; pasada < pasadas; ++pasada) {
        LectorCsv lector(fuente);
        if (!empezar(lector)) return std::nullopt;
        ConjuntoNombres usados(std::min<std::uint64_t>(kNombresPorPasada, static_cast<std::uint64_t>(r.filas)));
        for (int fila = 1; fila <= r.filas && lector.Siguiente(celdas); ++fila) {
            if (SenalRecibida() != 0) return std::nullopt;
            const FilaLeida leida = LeerFila(celdas, cabecera, fila, config, nullptr);
            if (leida.problema) continue;
            const std::string clave = PlegarMayusculas(leida.nombre);
            if (pasada == 0) r.huellas[static_cast<std::size_t>(fila)] = Huella(clave);
            if (ConjuntoNombres::Dispersion(clave) % pasadas != pasada) continue;
            if (!usados.Insertar(clave)) r.repetidas[static_cast<std::size_t>(fila)] = true;
        }
        if (lector.ErrorDeLectura()) {
            codigo = lector.Errno();
            return std::nullopt;
        }
    }
    return r;
}

}  // namespace

std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& config, std::string_view csv) {
    FuenteTexto fuente(csv);
    return EjecutarLote(config, fuente);
}

std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& dada, FuenteCsv& origen) {
    std::vector<PiezaPlantilla> piezas;
    if (dada.plantillaNombre) {
        auto leida = LeerPlantillaNombre(*dada.plantillaNombre);
        if (const auto* error = std::get_if<std::string>(&leida)) {
            ErrorLote uso{*error};
            uso.deUso = true;
            return uso;
        }
        piezas = std::move(std::get<std::vector<PiezaPlantilla>>(leida));
    }
    // Warnings before the rows start, when nothing else has been said.
    CuentaAvisos cuentaAvisos;
    // --summary: the rows of the storms handed over, by line; a row whose
    // files then fail leaves it.
    std::map<int, std::string> filasResumen;
    const auto avisarAntes = [&](const std::string& aviso) {
        cuentaAvisos.Anotar(aviso);
        if (!dada.callado) std::fprintf(dada.errores, "aviso: %s\n", aviso.c_str());
    };
    // The rows are read in UTF-8 whatever the file's encoding; another one is said.
    FuenteUtf8 fuente(origen);
    const auto errorDeLectura = [&](int codigo) {
        return ErrorLote{"No se pudo leer el archivo de tormentas " + dada.rutaTormentas + ": " +
                             MotivoDeError(codigo),
                         true};
    };
    std::vector<std::string> celdas;
    auto lector = std::make_unique<LectorCsv>(fuente);
    // A file separated by semicolons comes from a spreadsheet that writes the
    // decimal comma: its numbers are read with it ('.' is still read too).
    ConfigLote config = dada;
    if (lector->Separador() == ';' && !dada.separadorDecimalDado) {
        config.regional.separadorDecimal = ",";
        if (config.regional.separadorMiles == ",") config.regional.separadorMiles.clear();
    }
    if (fuente.Encontrada() && *fuente.Encontrada() != Codificacion::Utf8) {
        avisarAntes(dada.rutaTormentas + " se lee como " + std::string(NombreCodificacion(*fuente.Encontrada())));
    }
    // The outputs are written with the file's reading unless told apart.
    const ConfiguracionRegional regionalSalida = config.regionalSalida.value_or(config.regional);
    if (std::find(config.tipos.begin(), config.tipos.end(), Salida::Informe) != config.tipos.end()) {
        if (auto aviso = AvisoSeparadorInforme(regionalSalida, config.codificacion)) avisarAntes(*aviso);
    }
    if (!lector->Siguiente(celdas)) {
        if (lector->ErrorDeLectura()) return errorDeLectura(lector->Errno());
        return ErrorLote{"el archivo de tormentas no tiene cabecera"};
    }
    if (const int linea = lector->ComillaSinCerrar()) return ErrorLote{MensajeComilla(linea)};
    auto leidas = LeerCabecera(celdas);
    if (auto* error = std::get_if<ErrorLote>(&leidas)) return std::move(*error);
    Cabecera cabecera;
    cabecera.columnas = std::move(std::get<Columnas>(leidas));
    if (auto error = EnlazarPlantilla(piezas, cabecera)) return std::move(*error);
    cabecera.conNombre = !cabecera.plantilla.empty() || ConNombre(cabecera.columnas);
    const Columnas& columnas = cabecera.columnas;
    if (const std::string sinUso = Textos(columnas, true); !sinUso.empty()) {
        avisarAntes("columnas que no se usan: " + sinUso);
    }
    // Without a curve column every row has the same curve: what it needs and
    // nobody gives is a usage error, found once here.
    if (!ConColumna(columnas, Columna::Curva)) {
        if (const auto falta = CampoQueFalta(config.porDefecto.curva, columnas, config.porDefecto)) {
            ErrorLote error{MensajeFalta(config.porDefecto.curva, *falta)};
            error.deUso = true;
            return error;
        }
    }

    // A file that can be read again is counted first: the bar gets its total
    // and the repeated names are known without keeping every name. A pipe is
    // read once, from where the header ended.
    ResumenLote resumen;
    std::optional<Recuento> recuento;
    // How many rows got all their outputs: "12 de 40 filas escritas".
    const auto escritas = [&] {
        const int n = resumen.escritas;
        if (recuento) return std::to_string(n) + " de " + std::to_string(recuento->filas) + " filas escritas";
        return std::to_string(n) + (n == 1 ? " fila escrita" : " filas escritas");
    };
    const auto interrumpido = [&] {
        resumen.senal = SenalRecibida();
        std::fprintf(config.errores, "lote interrumpido: %s\n", escritas().c_str());
        return resumen;
    };
    if (fuente.Rebobinar()) {
        int codigo = EIO;
        recuento = ContarFilas(fuente, cabecera, config, codigo);
        if (SenalRecibida() != 0) return interrumpido();
        if (!recuento) return errorDeLectura(codigo);
        lector = std::make_unique<LectorCsv>(fuente);
        if (!fuente.Rebobinar() || !lector->Saltar()) return errorDeLectura(lector->Errno());
    }
    const bool conNombre = cabecera.conNombre;
    std::optional<ConjuntoNombres> nombresUsados;
    if (conNombre && !recuento) nombresUsados.emplace();

    // The folder is made only for a batch whose file was accepted.
    std::unique_ptr<EscritorLote> escritor;
    if (!config.tipos.empty()) {
        // Made folder by folder, with the rule for links in shared folders
        // on the way: another user's link cannot choose where the files go.
        auto creada = AbrirCarpetaSegura(config.dirSalida.string(), true);
        if (const auto* motivo = std::get_if<std::string>(&creada)) {
            return ErrorLote{"No se pudo crear la carpeta " + config.dirSalida.string() + ": " + *motivo, true};
        }
        ::close(std::get<int>(creada));
        auto abierto = EscritorLote::Abrir(config.dirSalida, config.reescribir);
        if (const auto* error = std::get_if<ErrorArchivo>(&abierto)) {
            return ErrorLote{"No se puede escribir en la carpeta " + error->ruta + ": " + error->motivo, true};
        }
        escritor = std::move(std::get<std::unique_ptr<EscritorLote>>(abierto));
    }

    const int total = recuento ? recuento->filas : 0;
    BarraProgreso barra(config.errores, total, config.progreso && total > kLoteLargo);

    const auto informar = [&](const std::string& texto) {
        barra.Borrar();
        std::fprintf(config.errores, "%s\n", texto.c_str());
    };
    // Messages name the file's line, as a spreadsheet or an editor shows it.
    const auto enLinea = [](int linea) { return "línea " + std::to_string(linea) + ": "; };
    const auto rechazar = [&](int linea, const std::string& motivo) {
        ++resumen.rechazadas;
        informar(enLinea(linea) + motivo);
    };
    const auto fallo = [&](int linea, const ErrorArchivo& error) {
        filasResumen.erase(linea);
        ++resumen.fallosEscritura;
        informar(linea > 0 ? enLinea(linea) + error.Mensaje() : error.Mensaje());
    };
    // A full disk is said once, when the batch stops; other failures row by row.
    const auto fallos = [&](const std::vector<FalloLote>& lista) {
        for (const FalloLote& f : lista) {
            if (SinEspacio(f.codigo)) {
                ++resumen.fallosEscritura;
            } else {
                fallo(f.fila, f.error);
            }
        }
    };
    // Each kind of warning in full the first few times, then only counted.
    bool filaAvisada = false;
    const auto avisar = [&](const std::string& aviso) {
        filaAvisada = true;
        const bool mostrar = cuentaAvisos.Anotar(aviso);
        if (config.callado) return;
        if (mostrar) {
            informar("aviso: " + aviso);
        } else if (cuentaAvisos.PrimeroCallado(aviso)) {
            informar("aviso: los demás avisos como «" + ClaseDeAviso(aviso) + "» solo se cuentan al final");
        }
    };

    const auto confirmar = [&] {
        if (!escritor) return;
        fallos(escritor->Confirmar());
        resumen.escritas = escritor->FilasEscritas();
        resumen.sinCambios = escritor->FilasSinCambios();
    };
    // Why the batch stopped early (a full disk, or standard output that
    // takes no more), said once it has put in place the rows written whole.
    std::string motivoDetenido;
    const auto sinEspacioEn = [](const std::string& donde) { return "no queda espacio en " + donde; };
    const auto detener = [&](const std::string& motivo) {
        confirmar();
        barra.Terminar();
        resumen.detenido = true;
        ++resumen.fallosEscritura;
        informar("lote detenido: " + motivo + "; " + escritas());
        return resumen;
    };

    // Every row's outputs are made the same way; only the name changes.
    OpcionesSalida opciones;
    opciones.regional = regionalSalida;
    if (config.regionalSalida) opciones.regionalEntrada = config.regional;
    opciones.codificacion = config.codificacion;
    opciones.jsonConNombre = true;
    opciones.formatoGrafico = config.formatoGrafico;
    opciones.pintar = config.exportarGrafico;
    const std::vector<ArchivoDeFila> salidas = ArchivosDeFila(config);

    // A counted file is run as counted: rows added to it meanwhile wait for the next batch.
    const int ultima = recuento ? recuento->filas : std::numeric_limits<int>::max();
    for (int fila = 1; fila <= ultima && lector->Siguiente(celdas); ++fila) {
        if (SenalRecibida() != 0) break;
        resumen.filas = fila;
        barra.Avanzar(fila - 1);
        filaAvisada = false;

        PedidoTormenta parametros = config.porDefecto;
        const int linea = lector->Linea();
        if (const int abierta = lector->ComillaSinCerrar()) {
            rechazar(linea, MensajeComilla(abierta));
            continue;
        }
        FilaLeida leida = LeerFila(celdas, cabecera, fila, config, &parametros);
        if (!leida.problema && conNombre) {
            const std::string clave = PlegarMayusculas(leida.nombre);
            // The file read again may have changed since it was counted: a
            // row whose name is not the one counted cannot be told apart
            // from a repeated one, and is not run.
            if (recuento && recuento->huellas[static_cast<std::size_t>(fila)] != Huella(clave)) {
                leida.problema = "la fila ha cambiado en el archivo de tormentas desde que se leyó para "
                                 "buscar nombres repetidos: no se calcula";
            } else {
                const bool repetida = recuento ? recuento->repetidas[static_cast<std::size_t>(fila)]
                                               : !nombresUsados->Insertar(clave);
                if (repetida) leida.problema = MensajeRepetido(leida.nombre);
            }
        }
        if (leida.problema) {
            rechazar(linea, *leida.problema);
            continue;
        }
        const std::string& nombre = leida.nombre;
        for (std::size_t i = 0; i < columnas.size(); ++i) {
            const DefinicionColumna* definicion = columnas[i].definicion;
            if (definicion == nullptr) continue;
            const bool numero = definicion->columna == Columna::Superficie ||
                                definicion->columna == Columna::Factor || definicion->columna == Columna::Pico;
            if (numero) {
                if (auto aviso = AvisoMiles(enLinea(linea) + std::string(NombreIngles(*definicion)), celdas[i],
                                            config.regional)) {
                    avisar(*aviso);
                }
            }
            if (definicion->columna != Columna::Campo) continue;
            if (auto aviso = AvisoLectura(enLinea(linea) + std::string(NombreIngles(*definicion)),
                                          definicion->campo, celdas[i], config.regional)) {
                avisar(*aviso);
            }
        }

        const ResultadoTormenta resultado = CalcularTormenta(parametros, config.regional);
        if (!resultado.aceptada) {
            rechazar(linea, std::string(SinBlancos(resultado.mensaje)));
            continue;
        }
        for (const auto& aviso : AvisosTormenta(resultado, config.regional)) avisar(enLinea(linea) + aviso);
        if (std::find(config.tipos.begin(), config.tipos.end(), Salida::Swmm) != config.tipos.end()) {
            if (auto aviso = AvisoHorasSWMM(resultado.tormenta, "--swmm-inp")) avisar(enLinea(linea) + *aviso);
            if (auto aviso = AvisoRedondeoSWMM(resultado.tormenta, config.regional)) {
                avisar(enLinea(linea) + *aviso);
            }
        }

        // A storm HEC-RAS cannot read refuses the row before any of its files.
        std::optional<PrecipitacionHecRas> hecras;
        if (std::find(config.tipos.begin(), config.tipos.end(), Salida::HecRas) != config.tipos.end()) {
            auto bloque = BloqueHecRas(resultado.tormenta, config.regional);
            if (const auto* rechazo = std::get_if<RechazoHecRas>(&bloque)) {
                rechazar(linea, rechazo->mensaje);
                continue;
            }
            hecras = std::move(std::get<PrecipitacionHecRas>(bloque));
            if (auto aviso = AvisoSumaHecRas(*hecras, config.regional)) avisar(enLinea(linea) + *aviso);
        }

        // A link at one of the row's file names is never followed nor
        // replaced: the row writes none of its files.
        // --strict: a warned row writes nothing, and the others go on.
        if (config.estricto && filaAvisada) {
            ++resumen.avisadas;
            continue;
        }
        if (escritor) {
            const auto enlace = std::find_if(salidas.begin(), salidas.end(), [&](const ArchivoDeFila& s) {
                return escritor->EsEnlace(nombre + s.extension);
            });
            if (enlace != salidas.end()) {
                const std::string archivo = nombre + enlace->extension;
                rechazar(linea, "el archivo " + (config.dirSalida / archivo).string() + " " +
                                    std::string(EscritorLote::kMotivoEnlace));
                continue;
            }
        }

        // A row's files are all made before any is handed over: one that
        // cannot be made keeps the row's others from being written.
        opciones.nombre = nombre;
        std::vector<std::pair<std::string, std::string>> archivos;
        for (const ArchivoDeFila& s : salidas) {
            const std::string archivo = nombre + s.extension;
            opciones.formatoGrafico = s.formato;
            auto bytes = BytesSalida(s.tipo, resultado.tormenta, opciones);
            if (!bytes) {
                fallo(linea, ErrorArchivo{(config.dirSalida / archivo).string(), "no se pudo dibujar el gráfico"});
                archivos.clear();
                break;
            }
            archivos.emplace_back(archivo, std::move(*bytes));
        }
        if (archivos.size() != salidas.size()) continue;
        if (config.jsonLineas) {
            int codigo = 0;
            if (const auto error = EscribirEnFlujo(config.salida, "(salida estándar)",
                                                   *BytesSalida(Salida::Json, resultado.tormenta, opciones),
                                                   &codigo)) {
                // What follows would fail the same way.
                motivoDetenido = SinEspacio(codigo) ? sinEspacioEn("la salida estándar")
                                                    : "no se pudo escribir en la salida estándar: " + error->motivo;
                break;
            }
        }
        for (auto& [archivo, bytes] : archivos) escritor->Escribir(archivo, std::move(bytes), linea);
        if (config.resumen) filasResumen[linea] = FilaResumen(nombre, resultado.tormenta, regionalSalida);
        if (hecras && !config.callado) informar(enLinea(linea) + NotaHecRas(*hecras));
        if (escritor) {
            fallos(escritor->TomarFallos());
            if (escritor->DiscoLleno()) {
                motivoDetenido = sinEspacioEn(config.dirSalida.string());
                break;
            }
        } else {
            ++resumen.escritas;
        }
        if (escritor && escritor->Pendientes() >= EscritorLote::kArchivosPorSincronizacion) {
            confirmar();
            if (escritor->DiscoLleno()) {
                motivoDetenido = sinEspacioEn(config.dirSalida.string());
                break;
            }
        }
    }
    if (SenalRecibida() != 0) {
        // The temporary files go with the writer; the files in place stay.
        barra.Terminar();
        return interrumpido();
    }
    if (!motivoDetenido.empty()) return detener(motivoDetenido);
    if (lector->ErrorDeLectura()) {
        confirmar();
        barra.Terminar();
        ++resumen.fallosEscritura;
        informar(errorDeLectura(lector->Errno()).mensaje);
        return resumen;
    }
    confirmar();
    if (escritor && escritor->DiscoLleno()) return detener(sinEspacioEn(config.dirSalida.string()));
    barra.Avanzar(resumen.filas);
    barra.Terminar();
    // Saved only by a batch that ran to its end: an interrupted one keeps the old summary.
    if (config.resumen) {
        std::string bytes = CabeceraResumen(regionalSalida);
        for (const auto& [linea, fila] : filasResumen) bytes += fila;
        if (const auto error = EscribirArchivoCompleto(*config.resumen, bytes, config.reescribir)) fallo(0, *error);
    }
    resumen.avisos = cuentaAvisos.Total();
    if (ConLineaResumen(config.progreso && total > kLoteLargo, cuentaAvisos, config)) informar(LineaResumen(resumen, cuentaAvisos));
    return resumen;
}

}  // namespace pluvenco::cli
