#include "lote.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <utility>

#include <unistd.h>

#include "archivo_seguro.h"
#include "avisos.h"
#include "barra_progreso.h"
#include "archivos_fila.h"
#include "codificacion.h"
#include "cuenta_avisos.h"
#include "decision_fila.h"
#include "entrada_swmm.h"
#include "linea_resumen.h"
#include "resumen_lote.h"
#include "escritura_lote.h"
#include "filas_resumen.h"
#include "fila_lote.h"
#include "interrupcion.h"
#include "precipitacion_hecras.h"
#include "repetidos_lote.h"
#include "salidas.h"
#include "serie_swmm.h"

namespace pluvenco::cli {
namespace {

using Resultado = std::variant<ResumenLote, ErrorLote>;

ErrorLote ErrorDeLectura(const ConfigLote& config, int codigo) {
    return ErrorLote{"No se pudo leer el archivo de tormentas " + config.rutaTormentas + ": " + MotivoDeError(codigo),
                     true};
}

std::string SinEspacioEn(const std::string& donde) { return "no queda espacio en " + donde; }

// Warnings before the rows start, when nothing else has been said; they
// count in the closing summary like the rows' own.
void AvisarAntes(const ConfigLote& config, CuentaAvisos& cuenta, const std::string& aviso) {
    cuenta.Anotar(aviso);
    if (!config.callado) std::fprintf(config.errores, "aviso: %s\n", aviso.c_str());
}

// The header, read and checked against the command line: the columns, the
// name template bound to them, and a parameter nobody gives.
std::variant<Cabecera, ErrorLote> PrepararCabecera(LectorCsv& lector, const ConfigLote& config,
                                                   const std::vector<PiezaPlantilla>& piezas, CuentaAvisos& cuenta) {
    std::vector<std::string> celdas;
    if (!lector.Siguiente(celdas)) {
        if (lector.ErrorDeLectura()) return ErrorDeLectura(config, lector.Errno());
        return SinCabecera();
    }
    std::vector<std::string> avisos;
    auto cabecera = CabeceraDelLote(celdas, lector.ComillaSinCerrar(), config, piezas, avisos);
    for (const auto& aviso : avisos) AvisarAntes(config, cuenta, aviso);
    return cabecera;
}

// One batch's run over the rows, once its header is accepted: it counts a
// file that can be read again, makes the folder, and computes and writes
// row by row, saying each refusal and failure on its line.
class EjecucionLote {
public:
    EjecucionLote(const ConfigLote& config, FuenteUtf8& fuente, std::unique_ptr<LectorCsv> lector,
                  Cabecera cabecera, CuentaAvisos cuentaAvisos)
        : config_(config), fuente_(fuente), lector_(std::move(lector)), cabecera_(std::move(cabecera)),
          opciones_(OpcionesDelLote(config, config.exportarGrafico)), cuentaAvisos_(std::move(cuentaAvisos)),
          salidas_(ArchivosDeFila(config.tipos, config.formatoGrafico, config.formatosGrafico)),
          regionalSalida_(config.regionalSalida.value_or(config.regional)) {
        if (config.resumen) filasResumen_.emplace(CabeceraResumen(regionalSalida_));
    }

    Resultado Ejecutar();

private:
    std::optional<Resultado> Contar();
    std::optional<ErrorLote> AbrirCarpeta();
    // Runs one row; false when the batch cannot go on.
    bool Fila(int fila, const std::vector<std::string>& celdas);
    bool SinEnlaces(int linea, const std::string& nombre);
    // What became of a row's files: handed over, failed, or the batch must stop.
    enum class Entrega { Hecha, Fallida, Parar };
    Entrega Entregar(int linea, const std::string& nombre, const TormentaAceptada& tormenta);
    bool Lleno();
    Resultado Terminar();
    void GuardarResumen();

    std::string Escritas() const;
    ResumenLote Interrumpido();
    void Informar(const std::string& texto);
    void Rechazar(int linea, const std::string& motivo);
    void Fallo(int linea, const ErrorArchivo& error);
    void Fallos(const std::vector<FalloLote>& lista);
    void Avisar(const std::string& aviso);
    void Confirmar();
    ResumenLote Detener(const std::string& motivo);

    const ConfigLote& config_;
    FuenteUtf8& fuente_;
    std::unique_ptr<LectorCsv> lector_;
    const Cabecera cabecera_;
    ResumenLote resumen_;
    std::optional<Recuento> recuento_;
    std::optional<NombresUsados> nombresUsados_;
    std::unique_ptr<EscritorLote> escritor_;
    BarraProgreso barra_{nullptr, 0, false};
    OpcionesSalida opciones_;
    // Why the batch stopped early (a full disk, or standard output that
    // takes no more), said once it has put in place the rows written whole.
    std::string motivoDetenido_;
    // Each kind of warning in full the first few times, then only counted.
    CuentaAvisos cuentaAvisos_;
    bool filaAvisada_ = false;   // the row being run has warned
    bool conBarra_ = false;
    // --summary: the rows of the storms handed over; a row whose files
    // then fail leaves it.
    std::optional<FilasResumen> filasResumen_;
    const std::vector<ArchivoDeFila> salidas_;
    const ConfiguracionRegional regionalSalida_;
    // A batch read from a pipe has no count: its syncs are the largest.
    std::size_t porSincronizacion_ = EscritorLote::kMaximoPorSincronizacion;
};

// How many rows got all their outputs: "12 de 40 filas escritas".
std::string EjecucionLote::Escritas() const {
    const int n = resumen_.escritas;
    if (recuento_) return std::to_string(n) + " de " + std::to_string(recuento_->filas) + " filas escritas";
    return std::to_string(n) + (n == 1 ? " fila escrita" : " filas escritas");
}

ResumenLote EjecucionLote::Interrumpido() {
    resumen_.senal = SenalRecibida();
    std::fprintf(config_.errores, "lote interrumpido: %s\n", Escritas().c_str());
    return resumen_;
}

void EjecucionLote::Informar(const std::string& texto) {
    barra_.Borrar();
    std::fprintf(config_.errores, "%s\n", texto.c_str());
}

void EjecucionLote::Rechazar(int linea, const std::string& motivo) {
    ++resumen_.rechazadas;
    Informar(EnLinea(linea) + motivo);
}

void EjecucionLote::Fallo(int linea, const ErrorArchivo& error) {
    if (filasResumen_) filasResumen_->Quitar(linea);
    ++resumen_.fallosEscritura;
    Informar(linea > 0 ? EnLinea(linea) + error.Mensaje() : error.Mensaje());
}

// A full disk is said once, when the batch stops; other failures row by row.
void EjecucionLote::Fallos(const std::vector<FalloLote>& lista) {
    for (const FalloLote& f : lista) {
        if (SinEspacio(f.codigo)) {
            ++resumen_.fallosEscritura;
        } else {
            Fallo(f.fila, f.error);
        }
    }
}

void EjecucionLote::Avisar(const std::string& aviso) {
    filaAvisada_ = true;
    const auto linea = cuentaAvisos_.Decir(aviso);
    if (linea && !config_.callado) Informar(*linea);
}

void EjecucionLote::Confirmar() {
    if (!escritor_) return;
    Fallos(escritor_->Confirmar());
    resumen_.escritas = escritor_->FilasEscritas();
    resumen_.sinCambios = escritor_->FilasSinCambios();
}

ResumenLote EjecucionLote::Detener(const std::string& motivo) {
    Confirmar();
    barra_.Terminar();
    resumen_.detenido = true;
    ++resumen_.fallosEscritura;
    Informar("lote detenido: " + motivo + "; " + Escritas());
    return resumen_;
}

// A file that can be read again is counted first: the bar gets its total
// and the repeated names are known without keeping every name. A pipe is
// read once, from where the header ended.
std::optional<Resultado> EjecucionLote::Contar() {
    if (!fuente_.Rebobinar()) return std::nullopt;
    int codigo = EIO;
    recuento_ = ContarFilas(fuente_, cabecera_, config_.porDefecto, config_.regional, codigo,
                           [] { return SenalRecibida() != 0; });
    if (SenalRecibida() != 0) return Interrumpido();
    if (!recuento_) return ErrorDeLectura(config_, codigo);
    lector_ = std::make_unique<LectorCsv>(fuente_);
    if (!fuente_.Rebobinar() || !lector_->Saltar()) return ErrorDeLectura(config_, lector_->Errno());
    return std::nullopt;
}

// The folder is made only for a batch whose file was accepted.
std::optional<ErrorLote> EjecucionLote::AbrirCarpeta() {
    if (config_.tipos.empty()) return std::nullopt;
    // Made folder by folder, with the rule for links in shared folders
    // on the way: another user's link cannot choose where the files go.
    auto creada = AbrirCarpetaSegura(config_.dirSalida.string(), true);
    if (const auto* motivo = std::get_if<std::string>(&creada)) {
        return ErrorLote{"No se pudo crear la carpeta " + config_.dirSalida.string() + ": " + *motivo, true};
    }
    ::close(std::get<int>(creada));
    auto abierto = EscritorLote::Abrir(config_.dirSalida, config_.reescribir);
    if (const auto* error = std::get_if<ErrorArchivo>(&abierto)) {
        return ErrorLote{"No se puede escribir en la carpeta " + error->ruta + ": " + error->motivo, true};
    }
    escritor_ = std::move(std::get<std::unique_ptr<EscritorLote>>(abierto));
    return std::nullopt;
}

Resultado EjecucionLote::Ejecutar() {
    if (auto fin = Contar()) return std::move(*fin);
    if (cabecera_.conNombre) nombresUsados_.emplace(recuento_ ? &*recuento_ : nullptr);
    if (auto error = AbrirCarpeta()) return std::move(*error);

    const int total = recuento_ ? recuento_->filas : 0;
    if (recuento_) {
        porSincronizacion_ = EscritorLote::ArchivosPorSincronizacion(static_cast<std::size_t>(total) * salidas_.size());
    }
    conBarra_ = config_.progreso && total > kLoteLargo;
    barra_ = BarraProgreso(config_.errores, total, conBarra_);

    // A counted file is run as counted: rows added to it meanwhile wait for the next batch.
    const int ultima = recuento_ ? recuento_->filas : std::numeric_limits<int>::max();
    std::vector<std::string> celdas;
    for (int fila = 1; fila <= ultima && lector_->Siguiente(celdas); ++fila) {
        if (SenalRecibida() != 0) break;
        resumen_.filas = fila;
        barra_.Avanzar(fila - 1);
        filaAvisada_ = false;
        if (!Fila(fila, celdas)) break;
    }
    return Terminar();
}

// A link at one of the row's file names is never followed nor replaced:
// the row writes none of its files.
bool EjecucionLote::SinEnlaces(int linea, const std::string& nombre) {
    if (!escritor_) return true;
    const auto enlace = std::find_if(salidas_.begin(), salidas_.end(), [&](const ArchivoDeFila& s) {
        return escritor_->EsEnlace(nombre + s.extension);
    });
    if (enlace == salidas_.end()) return true;
    const std::string archivo = nombre + enlace->extension;
    Rechazar(linea, "el archivo " + (config_.dirSalida / archivo).string() + " " +
                        std::string(EscritorLote::kMotivoEnlace));
    return false;
}

// Makes the row's files and hands them to the writer, with its JSON line.
EjecucionLote::Entrega EjecucionLote::Entregar(int linea, const std::string& nombre, const TormentaAceptada& tormenta) {
    ArchivosFila hechos = HacerArchivos(salidas_, nombre, tormenta, opciones_);
    if (hechos.sinGrafico) {
        Fallo(linea, ErrorArchivo{(config_.dirSalida / *hechos.sinGrafico).string(), "no se pudo dibujar el gráfico"});
        return Entrega::Fallida;
    }
    if (config_.jsonLineas) {
        int codigo = 0;
        if (const auto error = EscribirEnFlujo(config_.salida, "(salida estándar)",
                                               *BytesSalida(Salida::Json, tormenta, opciones_), &codigo)) {
            // What follows would fail the same way.
            motivoDetenido_ = SinEspacio(codigo) ? SinEspacioEn("la salida estándar")
                                                 : "no se pudo escribir en la salida estándar: " + error->motivo;
            return Entrega::Parar;
        }
    }
    for (auto& [archivo, bytes] : hechos.archivos) escritor_->Escribir(archivo, std::move(bytes), linea);
    if (filasResumen_) filasResumen_->Anadir(linea, FilaResumen(nombre, tormenta, regionalSalida_));
    return Entrega::Hecha;
}

// Whether the disk is full: the batch then stops, saying where.
bool EjecucionLote::Lleno() {
    if (!escritor_->DiscoLleno()) return false;
    motivoDetenido_ = SinEspacioEn(config_.dirSalida.string());
    return true;
}

bool EjecucionLote::Fila(int fila, const std::vector<std::string>& celdas) {
    const int linea = lector_->Linea();
    DecisionFila decision = DecidirFila(config_, cabecera_, fila, linea, celdas, lector_->ComillaSinCerrar(),
                                        nombresUsados_ ? &*nombresUsados_ : nullptr);
    for (const auto& aviso : decision.avisos) Avisar(aviso);
    if (decision.rechazo) {
        Rechazar(linea, *decision.rechazo);
        return true;
    }
    const std::string& nombre = decision.nombre;
    // --strict: a warned row writes nothing, and the others go on.
    if (config_.estricto && filaAvisada_) {
        ++resumen_.avisadas;
        return true;
    }
    if (!SinEnlaces(linea, nombre)) return true;

    const Entrega entrega = Entregar(linea, nombre, decision.tormenta);
    if (entrega != Entrega::Hecha) return entrega == Entrega::Fallida;
    if (decision.hecras && !config_.callado) Informar(EnLinea(linea) + NotaHecRas(*decision.hecras));
    if (!escritor_) {
        ++resumen_.escritas;
        return true;
    }
    Fallos(escritor_->TomarFallos());
    if (Lleno()) return false;
    // The writing thread puts these in place while the next rows are computed.
    if (escritor_->Pendientes() >= porSincronizacion_) escritor_->ConfirmarMasTarde();
    return true;
}

Resultado EjecucionLote::Terminar() {
    if (SenalRecibida() != 0) {
        // The temporary files go with the writer; the files in place stay,
        // and so do the rows the writer was putting in place.
        if (escritor_) {
            escritor_->Abandonar();
            Fallos(escritor_->TomarFallos());
            resumen_.escritas = escritor_->FilasEscritas();
            resumen_.sinCambios = escritor_->FilasSinCambios();
        }
        barra_.Terminar();
        return Interrumpido();
    }
    if (!motivoDetenido_.empty()) return Detener(motivoDetenido_);
    if (lector_->ErrorDeLectura()) {
        Confirmar();
        barra_.Terminar();
        ++resumen_.fallosEscritura;
        Informar(ErrorDeLectura(config_, lector_->Errno()).mensaje);
        return resumen_;
    }
    Confirmar();
    if (escritor_ && escritor_->DiscoLleno()) return Detener(SinEspacioEn(config_.dirSalida.string()));
    barra_.Avanzar(resumen_.filas);
    barra_.Terminar();
    GuardarResumen();
    resumen_.avisos = cuentaAvisos_.Total();
    if (ConLineaResumen(conBarra_, cuentaAvisos_, config_)) Informar(LineaResumen(resumen_, cuentaAvisos_));
    return resumen_;
}

// --summary, saved only by a batch that ran to its end: an interrupted one
// keeps the old summary.
void EjecucionLote::GuardarResumen() {
    if (!filasResumen_) return;
    const std::string bytes = std::move(*filasResumen_).Texto();
    filasResumen_.reset();
    if (const auto error = EscribirArchivoCompleto(*config_.resumen, bytes, config_.reescribir)) Fallo(0, *error);
}

}  // namespace

std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& config, std::string_view csv) {
    FuenteTexto fuente(csv);
    return EjecutarLote(config, fuente);
}

std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& dada, FuenteCsv& origen) {
    auto piezas = PiezasDePlantilla(dada);
    if (auto* error = std::get_if<ErrorLote>(&piezas)) return std::move(*error);
    // The rows are read in UTF-8 whatever the file's encoding; another one is said.
    FuenteUtf8 fuente(origen);
    auto lector = std::make_unique<LectorCsv>(fuente);
    ConfigLote config = dada;
    static_cast<ReglasLote&>(config) = ReglasDelArchivo(dada, lector->Separador());
    CuentaAvisos cuenta;
    for (const auto& aviso : AvisosAlEmpezar(config, fuente.Encontrada())) AvisarAntes(dada, cuenta, aviso);
    auto cabecera = PrepararCabecera(*lector, config, std::get<std::vector<PiezaPlantilla>>(piezas), cuenta);
    if (auto* error = std::get_if<ErrorLote>(&cabecera)) return std::move(*error);
    EjecucionLote ejecucion(config, fuente, std::move(lector), std::move(std::get<Cabecera>(cabecera)),
                            std::move(cuenta));
    return ejecucion.Ejecutar();
}

}  // namespace pluvenco::cli
