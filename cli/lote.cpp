#include "lote.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "entrada_swmm.h"
#include "avisos.h"
#include "barra_progreso.h"
#include "escritura_lote.h"
#include "informe.h"
#include "interrupcion.h"
#include "nombres_lote.h"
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
    std::string r;
    const std::string t = Minusculas(Recortar(celda));
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == 0xC3 && i + 1 < t.size()) {
            const auto d = static_cast<unsigned char>(t[i + 1]);
            const char* vocales = "aeiou";
            const unsigned char minus[] = {0xA1, 0xA9, 0xAD, 0xB3, 0xBA};
            const unsigned char mayus[] = {0x81, 0x89, 0x8D, 0x93, 0x9A};
            bool hecho = false;
            for (int v = 0; v < 5 && !hecho; ++v) {
                if (d == minus[v] || d == mayus[v]) {
                    r += vocales[v];
                    ++i;
                    hecho = true;
                }
            }
            if (hecho) continue;
        }
        const unsigned char cp1252[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA};
        bool hecho = false;
        for (int v = 0; v < 10 && !hecho; ++v) {
            if (c == cp1252[v]) {
                r += "aeiou"[v % 5];
                hecho = true;
            }
        }
        if (!hecho) r += static_cast<char>(c);
    }
    return r;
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
    return std::nullopt;
}

namespace {

using Columnas = std::vector<const DefinicionColumna*>;

// The header: each cell names one known column, at most once. Empty cells
// at its end (a separator a spreadsheet left after the last column) name none.
std::variant<Columnas, ErrorLote> LeerCabecera(std::vector<std::string> cabecera) {
    while (!cabecera.empty() && Recortar(cabecera.back()).empty()) cabecera.pop_back();
    Columnas columnas;
    std::set<std::string_view> vistas;
    for (const std::string& celda : cabecera) {
        const std::string nombre = NormalizarCabecera(celda);
        const auto it = std::find_if(std::begin(kColumnas), std::end(kColumnas),
                                     [&](const DefinicionColumna& d) { return d.nombre == nombre; });
        if (it == std::end(kColumnas)) {
            return ErrorLote{"columna desconocida en la cabecera: '" + Recortar(celda) +
                             "' (valen curve, order, peak, duration, step, p24, fr, a, b, c, d, name,"
                             " area, factor, o en español curva, orden, pico, duración, paso o"
                             " intervalo, nombre, superficie)"};
        }
        if (!vistas.insert(NombreIngles(*it)).second) {
            return ErrorLote{"la columna '" + std::string(NombreIngles(*it)) +
                             "' aparece dos veces en la cabecera"};
        }
        columnas.push_back(&*it);
    }
    return columnas;
}

bool ConColumna(const Columnas& columnas, Columna columna, Campo campo = Campo::ATd) {
    return std::any_of(columnas.begin(), columnas.end(), [&](const DefinicionColumna* d) {
        return d->columna == columna && (columna != Columna::Campo || d->campo == campo);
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

bool ConNombre(const Columnas& columnas) {
    return std::any_of(columnas.begin(), columnas.end(),
                       [](const DefinicionColumna* d) { return d->columna == Columna::Nombre; });
}

// What a row asks for, or why it cannot be run; the repeated name is looked
// at apart. `parametros` is filled only when given.
struct FilaLeida {
    std::string nombre;
    std::optional<std::string> problema;
};

FilaLeida LeerFila(const std::vector<std::string>& celdas, const Columnas& columnas, int fila,
                   const ConfigLote& config, PedidoTormenta* salida) {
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
    bool conNombre = false;
    for (std::size_t i = 0; i < columnas.size() && !r.problema; ++i) {
        const std::string& celda = celdas[i];
        switch (columnas[i]->columna) {
            case Columna::Campo:
                parametros->campos[columnas[i]->campo] = celda;
                break;
            case Columna::Nombre:
                r.nombre = Recortar(celda);
                conNombre = true;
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
                const bool esArea = columnas[i]->columna == Columna::Superficie;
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
    if (!r.problema && conNombre) r.problema = ProblemaDeNombre(r.nombre);
    if (salida != nullptr) *salida = std::move(local);
    return r;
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
};

std::optional<Recuento> ContarFilas(FuenteCsv& fuente, const Columnas& columnas,
                                    const ConfigLote& config, int& codigo) {
    const auto empezar = [&](LectorCsv& lector) {
        return fuente.Rebobinar() && lector.Saltar();
    };
    Recuento r;
    std::uint64_t bytesNombres = 0;
    std::vector<std::string> celdas;
    const bool conNombre = ConNombre(columnas);
    {
        LectorCsv lector(fuente);
        if (!empezar(lector)) return std::nullopt;
        while (conNombre ? lector.Siguiente(celdas) : lector.Saltar()) {
            if (SenalRecibida() != 0) return std::nullopt;
            ++r.filas;
            for (std::size_t i = 0; i < celdas.size() && i < columnas.size(); ++i) {
                if (columnas[i]->columna == Columna::Nombre) bytesNombres += celdas[i].size();
            }
        }
        if (lector.ErrorDeLectura()) {
            codigo = lector.Errno();
            return std::nullopt;
        }
    }
    if (!conNombre) return r;

    r.repetidas.assign(static_cast<std::size_t>(r.filas) + 1, false);
    const std::uint64_t pasadas =
        std::max<std::uint64_t>({1, (static_cast<std::uint64_t>(r.filas) + kNombresPorPasada - 1) / kNombresPorPasada,
                                 (bytesNombres + kBytesPorPasada - 1) / kBytesPorPasada});
    for (std::uint64_t pasada = 0; pasada < pasadas; ++pasada) {
        LectorCsv lector(fuente);
        if (!empezar(lector)) return std::nullopt;
        ConjuntoNombres usados(std::min<std::uint64_t>(kNombresPorPasada, static_cast<std::uint64_t>(r.filas)));
        for (int fila = 1; fila <= r.filas && lector.Siguiente(celdas); ++fila) {
            if (SenalRecibida() != 0) return std::nullopt;
            const FilaLeida leida = LeerFila(celdas, columnas, fila, config, nullptr);
            if (leida.problema) continue;
            const std::string clave = Minusculas(leida.nombre);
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

std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& dada, FuenteCsv& fuente) {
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
    if (!lector->Siguiente(celdas)) {
        if (lector->ErrorDeLectura()) return errorDeLectura(lector->Errno());
        return ErrorLote{"el archivo de tormentas no tiene cabecera"};
    }
    auto cabecera = LeerCabecera(celdas);
    if (auto* error = std::get_if<ErrorLote>(&cabecera)) return std::move(*error);
    const Columnas columnas = std::move(std::get<Columnas>(cabecera));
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
    if (fuente.Rebobinar()) {
        int codigo = EIO;
        recuento = ContarFilas(fuente, columnas, config, codigo);
        if (SenalRecibida() != 0) {
            resumen.senal = SenalRecibida();
            return resumen;
        }
        if (!recuento) return errorDeLectura(codigo);
        lector = std::make_unique<LectorCsv>(fuente);
        if (!fuente.Rebobinar() || !lector->Saltar()) return errorDeLectura(lector->Errno());
    }
    const bool conNombre = ConNombre(columnas);
    std::optional<ConjuntoNombres> nombresUsados;
    if (conNombre && !recuento) nombresUsados.emplace();

    std::unique_ptr<EscritorLote> escritor;
    if (!config.tipos.empty()) {
        auto abierto = EscritorLote::Abrir(config.dirSalida);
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
        ++resumen.fallosEscritura;
        informar(linea > 0 ? enLinea(linea) + error.Mensaje() : error.Mensaje());
    };
    const auto avisar = [&](const std::string& aviso) {
        if (!config.callado) informar("aviso: " + aviso);
    };
    const auto confirmar = [&] {
        if (!escritor) return;
        for (const FalloLote& f : escritor->Confirmar()) fallo(f.fila, f.error);
    };

    // Every row's outputs are made the same way; only the name changes.
    OpcionesSalida opciones;
    opciones.regional = config.regional;
    opciones.jsonConNombre = true;
    opciones.formatoGrafico = config.formatoGrafico;
    opciones.pintar = config.exportarGrafico;

    // A counted file is run as counted: rows added to it meanwhile wait for the next batch.
    const int ultima = recuento ? recuento->filas : std::numeric_limits<int>::max();
    for (int fila = 1; fila <= ultima && lector->Siguiente(celdas); ++fila) {
        if (SenalRecibida() != 0) break;
        resumen.filas = fila;
        barra.Avanzar(fila - 1);

        PedidoTormenta parametros = config.porDefecto;
        const int linea = lector->Linea();
        FilaLeida leida = LeerFila(celdas, columnas, fila, config, &parametros);
        if (!leida.problema && conNombre) {
            const bool repetida = recuento ? recuento->repetidas[static_cast<std::size_t>(fila)]
                                           : !nombresUsados->Insertar(Minusculas(leida.nombre));
            if (repetida) leida.problema = MensajeRepetido(leida.nombre);
        }
        if (leida.problema) {
            rechazar(linea, *leida.problema);
            continue;
        }
        const std::string& nombre = leida.nombre;
        for (std::size_t i = 0; i < columnas.size(); ++i) {
            if (columnas[i]->columna != Columna::Campo) continue;
            if (auto aviso = AvisoLectura(enLinea(linea) + std::string(NombreIngles(*columnas[i])),
                                          columnas[i]->campo, celdas[i], config.regional)) {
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

        // A link at one of the row's file names is never followed nor
        // replaced: the row writes none of its files.
        if (escritor) {
            const auto enlace = std::find_if(config.tipos.begin(), config.tipos.end(), [&](Salida tipo) {
                return escritor->EsEnlace(nombre + std::string(ExtensionDe(tipo, config.formatoGrafico)));
            });
            if (enlace != config.tipos.end()) {
                const std::string archivo = nombre + std::string(ExtensionDe(*enlace, config.formatoGrafico));
                rechazar(linea, "el archivo " + (config.dirSalida / archivo).string() + " " +
                                    std::string(EscritorLote::kMotivoEnlace));
                continue;
            }
        }

        opciones.nombre = nombre;
        for (const Salida tipo : config.tipos) {
            const std::string archivo = nombre + std::string(ExtensionDe(tipo, config.formatoGrafico));
            if (auto bytes = BytesSalida(tipo, resultado.tormenta, opciones)) {
                escritor->Escribir(archivo, std::move(*bytes), linea);
            } else {
                fallo(linea, ErrorArchivo{(config.dirSalida / archivo).string(), "no se pudo dibujar el gráfico"});
            }
        }
        if (escritor) {
            for (const FalloLote& f : escritor->TomarFallos()) fallo(f.fila, f.error);
        }
        if (config.jsonLineas) {
            if (const auto error = EscribirEnFlujo(config.salida, "(salida estándar)",
                                                   *BytesSalida(Salida::Json, resultado.tormenta, opciones))) {
                fallo(linea, *error);
            }
        }
        if (escritor && escritor->Pendientes() >= EscritorLote::kArchivosPorSincronizacion) confirmar();
    }
    if (SenalRecibida() != 0) {
        // The temporary files go with the writer; the files in place stay.
        barra.Terminar();
        resumen.senal = SenalRecibida();
        return resumen;
    }
    if (lector->ErrorDeLectura()) {
        confirmar();
        barra.Terminar();
        ++resumen.fallosEscritura;
        informar(errorDeLectura(lector->Errno()).mensaje);
        return resumen;
    }
    confirmar();
    barra.Avanzar(resumen.filas);
    barra.Terminar();
    return resumen;
}

}  // namespace pluvenco::cli
