// pluvenco-cli: the storms of the window from scripts, one at a time or in
// batches, with the window's report and SWMM files, JSON, CSV and the chart.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archivo_seguro.h"
#include "argumentos.h"
#include "avisos.h"
#include "texto_ayuda.h"
#include "entrada_swmm.h"
#include "exportar_grafico.h"
#include "formas.h"
#include "informe.h"
#include "interrupcion.h"
#include "fuente_descriptor.h"
#include "lector_csv.h"
#include "lineas.h"
#include "lote.h"
#include "precipitacion_hecras.h"
#include "regional_proceso.h"
#include "salidas.h"
#include "serie_swmm.h"
#include "tormenta_cli.h"
#include "version.h"


namespace {

using namespace pluvenco;
using namespace pluvenco::cli;

// Exit codes.
constexpr int kExito = 0;
constexpr int kErrorArchivo = 1;
constexpr int kRechazada = 2;
constexpr int kAvisosEstricto = 3;   // --strict: a warning; nothing written for what it warned of
constexpr int kErrorUso = 64;



// What a refused --peak adds: a fraction such as 1/3 is written as a decimal.
// The full stop is read under any regional settings.
constexpr const char* kPistaPico =
    "R se escribe en decimal, p. ej. 0.3333 (un tercio), 0.375 o 0.5 (el centro)";

int ErrorDeUso(const std::string& mensaje) {
    std::fprintf(stderr, "pluvenco-cli: %s\nUse 'pluvenco-cli --help' para ver las opciones.\n",
                 mensaje.c_str());
    return kErrorUso;
}

void InformarError(const ErrorArchivo& error) {
    std::fprintf(stderr, "%s\n", error.Mensaje().c_str());
}

// Whether what was printed reached standard output: a full one gets its
// message instead of a silent success.
int SalidaEstandarEscrita() {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return kExito;
    const int codigo = errno;
    InformarError(ErrorArchivo{"(salida estándar)", codigo != 0 ? MotivoDeError(codigo)
                                                                : "no se pudieron escribir todos los datos"});
    return kErrorArchivo;
}

// The settings the outputs are written with: the input's, or its own
// decimal separator (--output-decimal-separator).
struct Escritura {
    ConfiguracionRegional regional;
    bool aparte = false;   // the separator differs from the one the texts are read with
    Codificacion codificacion = Codificacion::Windows1252;
};

int UnaTormenta(const Argumentos& args, const PedidoTormenta& pedido,
                const ConfiguracionRegional& regional, const Escritura& escritura) {
    const ResultadoTormenta resultado = CalcularTormenta(pedido, regional);
    if (!resultado.aceptada) {
        const auto texto = SinBlancos(resultado.mensaje);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(texto.size()), texto.data());
        return kRechazada;
    }
    auto avisos = AvisosTormenta(resultado, regional);
    if (args.archivos.contains(Salida::Swmm)) {
        if (auto aviso = AvisoHorasSWMM(resultado.tormenta, "--swmm-inp")) avisos.push_back(std::move(*aviso));
        if (auto aviso = AvisoRedondeoSWMM(resultado.tormenta, regional)) avisos.push_back(std::move(*aviso));
    }
    // A storm HEC-RAS cannot read is refused before any file is written.
    std::optional<PrecipitacionHecRas> hecras;
    if (args.archivos.contains(Salida::HecRas)) {
        auto bloque = BloqueHecRas(resultado.tormenta, regional);
        if (const auto* rechazo = std::get_if<RechazoHecRas>(&bloque)) {
            std::fprintf(stderr, "%s\n", rechazo->mensaje.c_str());
            return kRechazada;
        }
        hecras = std::move(std::get<PrecipitacionHecRas>(bloque));
        if (auto aviso = AvisoSumaHecRas(*hecras, regional)) avisos.push_back(std::move(*aviso));
    }
    if (args.archivos.contains(Salida::Informe)) {
        if (auto aviso = AvisoSeparadorInforme(escritura.regional, escritura.codificacion)) {
            avisos.push_back(std::move(*aviso));
        }
    }
    EmitirAvisos(avisos, args.callado);
    if (args.estricto && !avisos.empty()) return kAvisosEstricto;

    // Every file is written whole to a temporary file first and they take
    // their names together, so a failure leaves every old file as it was.
    GuardadoConjunto guardado(args.forzar);
    std::optional<std::pair<std::string, std::string>> aSalida;   // name, bytes
    for (const auto& [tipo, ruta] : Destinos(args)) {
        OpcionesSalida opciones;
        opciones.regional = escritura.regional;
        if (escritura.aparte) opciones.regionalEntrada = regional;
        opciones.codificacion = escritura.codificacion;
        // The SWMM gage and series take the file's name.
        if (ruta != "-") opciones.nombre = std::filesystem::path(ruta).stem().string();
        if (tipo == Salida::Grafico) opciones.formatoGrafico = *FormatoDeArchivo(ruta);
        opciones.pintar = ExportarGrafico;
        auto bytes = BytesSalida(tipo, resultado.tormenta, opciones);
        if (!bytes) {
            InformarError(ErrorArchivo{ruta, "no se pudo dibujar el gráfico"});
            return kErrorArchivo;
        }
        if (ruta == "-") {
            aSalida.emplace(ruta, std::move(*bytes));
        } else if (const auto error = guardado.Anadir(ruta, *bytes)) {
            InformarError(*error);
            return kErrorArchivo;
        }
    }
    // Standard output cannot be taken back: it goes once the files are
    // ready, and a failure there keeps the old files.
    if (aSalida) {
        if (const auto error = EscribirSalida(aSalida->first, aSalida->second)) {
            InformarError(*error);
            return kErrorArchivo;
        }
    }
    if (const auto error = guardado.Confirmar()) {
        InformarError(*error);
        return kErrorArchivo;
    }
    // The block has no room for a comment: what it holds is said here.
    if (hecras && !args.callado) std::fprintf(stderr, "%s\n", NotaHecRas(*hecras).c_str());
    return kExito;
}

int Lote(const Argumentos& args, const PedidoTormenta& porDefecto,
         const ConfiguracionRegional& regional, const Escritura& escritura) {
    const std::string& ruta = *args.lote;
    // "-" is standard input, read once as it comes (no progress bar).
    const int fd = ruta == "-" ? ::dup(STDIN_FILENO) : ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        std::fprintf(stderr, "No se pudo leer el archivo de tormentas %s: %s\n", ruta.c_str(),
                     error == ENOENT ? "el archivo no existe" : MotivoDeError(error).c_str());
        return kErrorArchivo;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "No se pudo leer el archivo de tormentas %s: es una carpeta\n", ruta.c_str());
        ::close(fd);
        return kErrorArchivo;
    }
    FuenteDescriptor fuente(fd);

    ConfigLote config;
    config.porDefecto = porDefecto;
    config.tipos = args.tipos;
    config.formatoGrafico = args.formatoLote;
    config.jsonLineas = args.jsonLineas;
    config.regional = regional;
    config.separadorDecimalDado = args.separadorDecimal.has_value();
    config.callado = args.callado;
    config.plantillaNombre = args.plantillaNombre;
    config.exportarGrafico = ExportarGrafico;
    config.formatosGrafico = args.formatosLote;
    config.estricto = args.estricto;
    config.reescribir = args.forzar;
    config.codificacion = escritura.codificacion;
    if (escritura.aparte) config.regionalSalida = escritura.regional;
    config.resumen = args.resumen;
    // The batch makes the folder only once it has accepted the file's header.
    if (args.dirSalida) config.dirSalida = *args.dirSalida;
    // JSON lines on the same terminal would be mixed into the bar, so then
    // there is none.
    config.rutaTormentas = ruta == "-" ? "(entrada estándar)" : ruta;
    config.progreso = isatty(STDERR_FILENO) != 0 && !(config.jsonLineas && isatty(STDOUT_FILENO) != 0);

    NotarInterrupciones();
    const auto resultado = EjecutarLote(config, fuente);
    ::close(fd);
    if (const auto* error = std::get_if<ErrorLote>(&resultado)) {
        if (error->deArchivo) {
            std::fprintf(stderr, "%s\n", error->mensaje.c_str());
            return kErrorArchivo;
        }
        if (error->deUso) return ErrorDeUso(ruta + ": " + error->mensaje);
        std::fprintf(stderr, "pluvenco-cli: %s: %s\n", ruta.c_str(), error->mensaje.c_str());
        return kRechazada;
    }
    const auto& resumen = std::get<ResumenLote>(resultado);
    if (resumen.senal != 0) return 128 + resumen.senal;
    if (resumen.fallosEscritura > 0) return kErrorArchivo;
    if (resumen.rechazadas > 0) return kRechazada;
    if (args.estricto && resumen.avisos > 0) return kAvisosEstricto;
    return kExito;
}

// The curve and the order by their names.
std::optional<std::string> LeerCurvaYOrden(const Argumentos& args, PedidoTormenta& parametros) {
    if (args.curva) {
        const auto curva = CurvaDeNombre(*args.curva);
        if (!curva) return "--curve vale idf o dgc, no '" + *args.curva + "'";
        parametros.curva = *curva;
    }
    if (args.orden) {
        const auto orden = OrdenDeNombre(*args.orden);
        if (!orden) {
            return "--order vale " + ListaOrdenes() + ", no '" + *args.orden + "'";
        }
        parametros.orden = *orden;
    }
    return std::nullopt;
}

// The process's regional settings with the separators the command line
// gives, or why one cannot be used.
std::variant<ConfiguracionRegional, std::string> LeerRegional(const Argumentos& args) {
    std::optional<std::string> decimal;
    if (args.separadorDecimal) {
        decimal = SeparadorValido(*args.separadorDecimal);
        if (decimal == ";") {
            return std::string("--decimal-separator no puede ser ';', que separa los campos de los "
                               "archivos CSV");
        }
        if (!decimal) {
            return "--decimal-separator necesita un solo carácter que no sea cifra, "
                   "signo, blanco ni 'e': '" + *args.separadorDecimal + "'";
        }
    }
    if (args.separadorHora && !SeparadorValido(*args.separadorHora)) {
        return "--time-separator necesita un solo carácter que no sea cifra, "
               "signo, blanco ni 'e': '" + *args.separadorHora + "'";
    }
    return AplicarSeparadores(LeerConfiguracionDelProceso(), decimal);
}

// The settings the outputs are written with, or why an option cannot be used.
std::variant<Escritura, std::string> LeerEscritura(const Argumentos& args, const ConfiguracionRegional& regional) {
    Escritura escritura{regional};
    if (args.separadorDecimalSalida) {
        const auto salida = SeparadorValido(*args.separadorDecimalSalida);
        if (!salida || salida == ";") {
            return "--output-decimal-separator necesita un solo carácter que no sea cifra, signo, "
                   "blanco, 'e' ni ';': '" + *args.separadorDecimalSalida + "'";
        }
        escritura.regional = AplicarSeparadores(regional, salida);
        escritura.aparte = true;
    }
    if (args.codificacion) {
        const auto codificacion = CodificacionDeNombre(*args.codificacion);
        if (!codificacion) return "--encoding vale cp1252 o utf-8, no '" + *args.codificacion + "'";
        escritura.codificacion = *codificacion;
    }
    return escritura;
}

// The peak, the area and the factor, read with the regional settings.
std::optional<std::string> LeerForma(const Argumentos& args, const ConfiguracionRegional& regional,
                                     PedidoTormenta& parametros) {
    if (args.pico) {
        if (!AdmitePico(parametros.orden)) return "--peak solo vale con " + ListaOrdenes("--order ", {}, AdmitePico);
        parametros.pico = LeerPico(*args.pico, regional);
        if (!parametros.pico) {
            return "--peak necesita un número entre 0 y 1 (la posición del pico como "
                   "fracción de la duración), no '" + *args.pico + "': " + kPistaPico;
        }
    }
    if (args.area) {
        parametros.area = LeerPositivo(*args.area, regional);
        if (!parametros.area) {
            return "--area necesita la superficie de la cuenca en km², un número mayor "
                   "que 0, no '" + *args.area + "'";
        }
    }
    if (args.factor) {
        parametros.factor = LeerPositivo(*args.factor, regional);
        if (!parametros.factor) {
            return "--factor necesita el factor de lluvia, un número mayor que 0 (1 deja "
                   "la lluvia igual), no '" + *args.factor + "'";
        }
    }
    return std::nullopt;
}

// The warnings of the texts the options give: one not read whole, one
// that looks grouped in thousands.
std::vector<std::string> AvisosDeOpciones(const Argumentos& args, const PedidoTormenta& parametros,
                                          const ConfiguracionRegional& regional) {
    std::vector<std::string> avisos;
    for (const auto& [opcion, texto] : {std::pair{"--peak", args.pico}, std::pair{"--area", args.area},
                                        std::pair{"--factor", args.factor}}) {
        if (!texto) continue;
        if (auto aviso = AvisoMiles(opcion, *texto, regional)) avisos.push_back(std::move(*aviso));
    }
    for (const auto& [campo, texto] : parametros.campos) {
        if (auto aviso = AvisoLectura("--" + std::string(NombreOpcion(campo)), campo, texto, regional)) {
            avisos.push_back(std::move(*aviso));
        }
    }
    return avisos;
}

// Why one storm's command line cannot be run, found before any file is touched.
std::optional<std::string> ProblemaDeTormenta(const Argumentos& args, const PedidoTormenta& parametros,
                                              const ConfiguracionRegional& regional) {
    // A parameter the curve needs and that was not given at all is not taken
    // as an empty field: that would compute a storm of zeros without a word.
    for (const Campo campo : CamposNecesarios(parametros.curva)) {
        if (!parametros.campos.contains(campo)) {
            return "falta --" + std::string(NombreOpcion(campo)) + ": la curva " +
                   std::string(NombreCurva(parametros.curva)) + " lo necesita (un valor "
                   "vacío se da con --" + std::string(NombreOpcion(campo)) + "=)";
        }
    }
    // Nor is a text with no number in it: the window reads it as 0, which
    // here would write a storm the user never asked for.
    if (auto problema = ParametroSinValor(parametros, CamposNecesarios(parametros.curva), regional,
                                          [](Campo c) { return "--" + std::string(NombreOpcion(c)); })) {
        return problema;
    }
    if (auto problema = ProblemaScs(parametros, regional)) return problema;
    return MismoArchivo(Destinos(args));
}

}  // namespace

int main(int argc, char** argv) {
    IgnorarSenalesDeEscritura();
    const std::vector<std::string> lista(argv + 1, argv + argc);
    const auto leidos = LeerArgumentos(lista);
    if (const auto* error = std::get_if<ErrorUso>(&leidos)) return ErrorDeUso(error->mensaje);
    const Argumentos& args = std::get<Argumentos>(leidos);

    if (args.ayuda) {
        std::fputs(TextoAyuda().c_str(), stdout);
        std::printf("\n--version muestra la versión como la da la ventana en \"Acerca de\" (%s) y,\n"
                    "entre paréntesis, la del paquete y del módulo de Python (%s).\n",
                    kVersionTexto, kVersionPaquete);
        return SalidaEstandarEscrita();
    }
    if (args.version) {
        // The version the window's About shows, then the package's.
        std::printf("pluvenco-cli %s (paquete %s)\n", kVersionTexto, kVersionPaquete);
        return SalidaEstandarEscrita();
    }

    PedidoTormenta parametros;
    parametros.campos = args.campos;
    if (const auto problema = LeerCurvaYOrden(args, parametros)) return ErrorDeUso(*problema);
    const auto leida = LeerRegional(args);
    if (const auto* problema = std::get_if<std::string>(&leida)) return ErrorDeUso(*problema);
    const ConfiguracionRegional& regional = std::get<ConfiguracionRegional>(leida);
    const auto escrita = LeerEscritura(args, regional);
    if (const auto* problema = std::get_if<std::string>(&escrita)) return ErrorDeUso(*problema);
    const Escritura& escritura = std::get<Escritura>(escrita);
    if (const auto problema = LeerForma(args, regional, parametros)) return ErrorDeUso(*problema);

    const std::vector<std::string> avisos = AvisosDeOpciones(args, parametros, regional);
    if (args.lote) {
        EmitirAvisos(avisos, args.callado);
        // A warned option would warn every row it gives: under --strict nothing runs.
        if (args.estricto && !avisos.empty()) return kAvisosEstricto;
        return Lote(args, parametros, regional, escritura);
    }
    if (const auto problema = ProblemaDeTormenta(args, parametros, regional)) return ErrorDeUso(*problema);
    EmitirAvisos(avisos, args.callado);
    if (args.estricto && !avisos.empty()) return kAvisosEstricto;
    BorrarTemporalesAlInterrumpir();
    return UnaTormenta(args, parametros, regional, escritura);
}
