#include "lote.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "archivo_seguro.h"
#include "informe.h"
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

std::string Minusculas(std::string texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

// The columns a storms file may have.
enum class Columna { Curva, Orden, Pico, Campo, Nombre };
struct DefinicionColumna {
    std::string_view nombre;
    Columna columna;
    Campo campo;
};
constexpr DefinicionColumna kColumnas[] = {
    {"curve", Columna::Curva, Campo::ATd},    {"order", Columna::Orden, Campo::ATd},
    {"duration", Columna::Campo, Campo::DTd}, {"step", Columna::Campo, Campo::ATd},
    {"p24", Columna::Campo, Campo::PDd},      {"fr", Columna::Campo, Campo::FRd},
    {"a", Columna::Campo, Campo::a},          {"b", Columna::Campo, Campo::b},
    {"c", Columna::Campo, Campo::c},          {"d", Columna::Campo, Campo::d},
    {"name", Columna::Nombre, Campo::ATd},    {"peak", Columna::Pico, Campo::ATd},
};

// A bar on a terminal: redrawn only when the shown percentage changes.
class BarraProgreso {
public:
    BarraProgreso(std::FILE* flujo, int total, bool activa)
        : flujo_(flujo), total_(total), activa_(activa && total > 0) {}

    void Avanzar(int hechas) {
        if (!activa_) return;
        const int porcentaje = static_cast<int>(100LL * hechas / total_);
        if (porcentaje == mostrado_) return;
        mostrado_ = porcentaje;
        constexpr int kAncho = 30;
        const int llenas = porcentaje * kAncho / 100;
        std::fprintf(flujo_, "\r[%s%s] %3d%% %d/%d", std::string(llenas, '#').c_str(),
                     std::string(kAncho - llenas, '-').c_str(), porcentaje, hechas, total_);
        std::fflush(flujo_);
        visible_ = true;
    }
    // Clears the bar so that a message can take the line.
    void Borrar() {
        if (!visible_) return;
        std::fputs("\r\033[K", flujo_);
        visible_ = false;
        mostrado_ = -1;
    }
    void Terminar() {
        if (visible_) std::fputc('\n', flujo_);
        visible_ = false;
    }

private:
    std::FILE* flujo_;
    int total_;
    bool activa_;
    int mostrado_ = -1;
    bool visible_ = false;
};

}  // namespace

char SeparadorDeCabecera(std::string_view texto) {
    const auto fin = texto.find('\n');
    return texto.substr(0, fin).find(';') != std::string_view::npos ? ';' : ',';
}

std::vector<std::vector<std::string>> LeerRegistrosCsv(std::string_view texto, char separador) {
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
    std::vector<std::vector<std::string>> registros;
    std::vector<std::string> registro;
    std::string campo;
    bool entreComillas = false;
    bool hayAlgo = false;   // the record has a character or a separator

    const auto cerrarRegistro = [&] {
        if (hayAlgo) {
            registro.push_back(std::move(campo));
            registros.push_back(std::move(registro));
        }
        registro.clear();
        campo.clear();
        hayAlgo = false;
    };

    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (entreComillas) {
            if (c == '"') {
                if (i + 1 < texto.size() && texto[i + 1] == '"') {
                    campo += '"';
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                campo += c;
            }
        } else if (c == '"') {
            entreComillas = true;
            hayAlgo = true;
        } else if (c == separador) {
            registro.push_back(std::move(campo));
            campo.clear();
            hayAlgo = true;
        } else if (c == '\n') {
            cerrarRegistro();
        } else if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
            // CR LF: the LF closes the record.
        } else {
            campo += c;
            hayAlgo = true;
        }
    }
    cerrarRegistro();
    return registros;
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

std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& config, std::string_view csv) {
    const char separador = SeparadorDeCabecera(csv);
    const auto registros = LeerRegistrosCsv(csv, separador);
    if (registros.empty()) return ErrorLote{"el archivo de tormentas no tiene cabecera"};

    // The header: each cell names one known column, at most once.
    const auto& cabecera = registros.front();
    std::vector<const DefinicionColumna*> columnas;
    std::set<std::string> vistas;
    for (const std::string& celda : cabecera) {
        const std::string nombre = Minusculas(Recortar(celda));
        const auto it = std::find_if(std::begin(kColumnas), std::end(kColumnas),
                                     [&](const DefinicionColumna& d) { return d.nombre == nombre; });
        if (it == std::end(kColumnas)) {
            return ErrorLote{"columna desconocida en la cabecera: '" + Recortar(celda) +
                             "' (valen curve, order, peak, duration, step, p24, fr, a, b, c, d, name)"};
        }
        if (!vistas.insert(nombre).second) {
            return ErrorLote{"la columna '" + nombre + "' aparece dos veces en la cabecera"};
        }
        columnas.push_back(&*it);
    }
    const bool conNombre = vistas.count("name") > 0;

    ResumenLote resumen;
    resumen.filas = static_cast<int>(registros.size()) - 1;
    BarraProgreso barra(config.errores, resumen.filas, config.progreso);
    std::set<std::string> nombresUsados;

    const auto informar = [&](const std::string& texto) {
        barra.Borrar();
        std::fprintf(config.errores, "%s\n", texto.c_str());
    };
    const auto rechazar = [&](int fila, const std::string& motivo) {
        ++resumen.rechazadas;
        informar("fila " + std::to_string(fila) + ": " + motivo);
    };

    for (int fila = 1; fila <= resumen.filas; ++fila) {
        barra.Avanzar(fila - 1);
        const auto& celdas = registros[static_cast<std::size_t>(fila)];
        if (celdas.size() != columnas.size()) {
            rechazar(fila, "tiene " + std::to_string(celdas.size()) + " campos y la cabecera " +
                               std::to_string(columnas.size()));
            continue;
        }

        ParametrosTormenta parametros = config.porDefecto;
        std::string nombre = std::to_string(fila);
        std::optional<std::string> problema;
        for (std::size_t i = 0; i < columnas.size() && !problema; ++i) {
            const std::string& celda = celdas[i];
            switch (columnas[i]->columna) {
                case Columna::Campo:
                    parametros.campos[columnas[i]->campo] = celda;
                    break;
                case Columna::Nombre:
                    nombre = Recortar(celda);
                    break;
                case Columna::Curva:
                    if (Recortar(celda).empty()) break;
                    if (const auto curva = CurvaDeNombre(Recortar(celda))) {
                        parametros.curva = *curva;
                    } else {
                        problema = "curva desconocida '" + celda + "' (idf o dgc)";
                    }
                    break;
                case Columna::Orden:
                    if (Recortar(celda).empty()) break;
                    if (const auto orden = OrdenDeNombre(Recortar(celda))) {
                        parametros.orden = *orden;
                    } else {
                        problema = "orden desconocido '" + celda +
                                   "' (general, centrada, general-media o chicago)";
                    }
                    break;
                case Columna::Pico:
                    // An empty cell gives no peak, whatever the command line says.
                    parametros.pico.reset();
                    if (Recortar(celda).empty()) break;
                    parametros.pico = LeerPico(celda, config.regional);
                    if (!parametros.pico) {
                        problema = "pico no válido '" + celda + "' (un número entre 0 y 1)";
                    }
                    break;
            }
        }
        if (!problema && parametros.pico && !AdmitePico(parametros.orden)) {
            problema = "el pico solo vale con el orden general o chicago";
        }
        if (!problema && conNombre) problema = ProblemaDeNombre(nombre);
        if (!problema && !nombresUsados.insert(Minusculas(nombre)).second) {
            problema = "el nombre '" + nombre + "' ya lo usa otra fila";
        }
        if (problema) {
            rechazar(fila, *problema);
            continue;
        }

        const ResultadoTormenta resultado = CalcularTormenta(parametros, config.regional);
        if (!resultado.aceptada) {
            std::string motivo;
            for (const auto& mensaje : resultado.mensajes) {
                if (!motivo.empty()) motivo += ' ';
                motivo += SinBlancos(mensaje);
            }
            rechazar(fila, motivo);
            continue;
        }

        const auto fallo = [&](const ErrorArchivo& error) {
            ++resumen.fallosEscritura;
            informar("fila " + std::to_string(fila) + ": " + error.Mensaje());
        };
        for (const Salida tipo : config.tipos) {
            const std::string ruta =
                (config.dirSalida / (nombre + std::string(ExtensionDe(tipo, config.formatoGrafico))))
                    .string();
            ResultadoEscritura error;
            const TormentaAceptada& t = resultado.tormenta;
            switch (tipo) {
                case Salida::Informe:
                    error = EscribirInforme(ruta, t.tormenta, t.textos, config.regional);
                    break;
                case Salida::Swmm:
                    error = EscribirSerieSWMM(ruta, t.tormenta);
                    break;
                case Salida::Csv:
                    error = EscribirArchivoCompleto(ruta, TextoCsv(resultado, config.regional));
                    break;
                case Salida::Json:
                    error = EscribirArchivoCompleto(ruta, TextoJson(resultado));
                    break;
                case Salida::Grafico: {
                    const auto bytes = config.exportarGrafico
                                           ? config.exportarGrafico(resultado, config.formatoGrafico)
                                           : std::nullopt;
                    error = bytes ? EscribirArchivoCompleto(ruta, *bytes)
                                  : ResultadoEscritura{ErrorArchivo{ruta, "no se pudo dibujar el gráfico"}};
                    break;
                }
            }
            if (error) fallo(*error);
        }
        if (config.jsonLineas) {
            if (const auto error =
                    EscribirEnFlujo(config.salida, "(salida estándar)", TextoJson(resultado, &nombre))) {
                fallo(*error);
            }
        }
    }
    barra.Avanzar(resumen.filas);
    barra.Terminar();
    return resumen;
}

}  // namespace pluvenco::cli
