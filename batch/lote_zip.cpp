/*
 * Runs a storm batch held in memory into a stored .zip, a few rows at a time. Empezar builds the
 * shared Estado and calls Preparar. Preparar reads the header, counts every row and marks repeated
 * names, then leaves a fresh reader just past the header. Each Avanzar call reads rows through
 * that reader and hands each one to Estado::Fila, which decides, warns or refuses, makes the row's
 * files and appends their .zip pieces to the caller's string. Cerrar fills in the summary's
 * warning total and returns the piece that finishes the archive.
 */
#include "lote_zip.h"

#include <optional>
#include <utility>

#include "archivos_fila.h"
#include "cuenta_avisos.h"
#include "decision_fila.h"
#include "lector_csv.h"
#include "repetidos_lote.h"
#include "textos_aviso.h"

namespace pluvenco {

// Holds all of the batch's state behind LoteZip's pointer. Members are built in declaration order,
// so texto is already filled when origen and fuente are built from it.
struct LoteZip::Estado {
    Estado(const OpcionesLoteZip& dadas, std::string bytes)
        : opciones(dadas), texto(std::move(bytes)), origen(texto), fuente(origen), zip(dadas.fecha, dadas.limiteZip) {}

    OpcionesLoteZip opciones;
    const std::string texto;
    FuenteTexto origen;
    FuenteUtf8 fuente;
    std::unique_ptr<LectorCsv> lector;
    Cabecera cabecera;
    Recuento recuento;
    std::optional<NombresUsados> nombres;
    std::vector<ArchivoDeFila> salidas;
    OpcionesSalida salida;
    CuentaAvisos avisos;
    ResumenLote resumen;
    ZipGuardado zip;
    // Set once the counted rows run out, a read fails or the .zip is full; after that Avanzar runs
    // no more rows.
    bool terminado = false;
    // A row buffer reused across calls: Avanzar fills it and Fila hands it to DecidirFila.
    std::vector<std::string> celdas;

    // "12 de 40 filas escritas", as pluvenco-cli says it when it stops.
    std::string Escritas() const {
        return std::to_string(resumen.escritas) + " de " + std::to_string(recuento.filas) + " filas escritas";
    }
    // Says the warnings of a row; whether there was any.
    bool Avisar(const std::vector<std::string>& lista, std::vector<std::string>& mensajes) {
        for (const auto& aviso : lista) {
            if (auto linea = avisos.Decir(aviso)) mensajes.push_back(std::move(*linea));
        }
        // Counts the warnings given, not the lines said: Decir may hold a line back, yet the row
        // still counts as warned.
        return !lista.empty();
    }
    // Runs one row; false when the .zip is full and the batch stops.
    bool Fila(int fila, std::string& destino, std::vector<std::string>& mensajes);
};

namespace {

// The header and the count, over the text's UTF-8; the whole batch's refusal otherwise.
std::optional<ErrorLote> Preparar(LoteZip::Estado& e, std::vector<std::string>& mensajes) {
    // The template pieces are checked before the header is read, so a bad template refuses the
    // batch before any header warning is said.
    auto piezas = PiezasDePlantilla(e.opciones);
    if (auto* error = std::get_if<ErrorLote>(&piezas)) return std::move(*error);
    e.lector = std::make_unique<LectorCsv>(e.fuente);
    // Only the ReglasLote part of opciones is replaced, with rules that take the reader's
    // separator into account; the fields that belong only to the .zip stay as given.
    static_cast<ReglasLote&>(e.opciones) = ReglasDelArchivo(e.opciones, e.lector->Separador());
    e.Avisar(AvisosAlEmpezar(e.opciones, e.fuente.Encontrada()), mensajes);
    std::vector<std::string> celdas;
    // A source with no first record has no header, and the whole batch is refused.
    if (!e.lector->Siguiente(celdas)) return SinCabecera();
    std::vector<std::string> avisos;
    auto cabecera = CabeceraDelLote(celdas, e.lector->ComillaSinCerrar(), e.opciones,
                                    std::get<std::vector<PiezaPlantilla>>(piezas), avisos);
    e.Avisar(avisos, mensajes);
    if (auto* error = std::get_if<ErrorLote>(&cabecera)) return std::move(*error);
    e.cabecera = std::move(std::get<Cabecera>(cabecera));
    // Counted first, as pluvenco-cli counts a file it can read again: the
    // progress gets its total and the repeated names are known.
    int codigo = 0;
    auto recuento = ContarFilas(e.fuente, e.cabecera, e.opciones.porDefecto, e.opciones.regional, codigo);
    if (!recuento) return ErrorLote{"No se pudo leer el archivo de tormentas " + e.opciones.rutaTormentas, true};
    e.recuento = std::move(*recuento);
    // Without a name column nombres stays empty and Fila passes null. The pointer to e.recuento
    // stays valid because Estado lives behind a unique_ptr and is never moved.
    if (e.cabecera.conNombre) e.nombres.emplace(&e.recuento);
    e.lector = std::make_unique<LectorCsv>(e.fuente);
    e.fuente.Rebobinar();
    // Skipping one record passes the header, so the first Siguiente in Avanzar returns row 1.
    e.lector->Saltar();
    e.salidas = ArchivosDeFila(e.opciones.tipos, e.opciones.formatoGrafico, e.opciones.formatosGrafico);
    e.salida = OpcionesDelLote(e.opciones, e.opciones.pintar);
    return std::nullopt;
}

}  // namespace

// Each path through here adds exactly one to resumen: rechazadas, avisadas, fallosEscritura (no
// chart, or .zip full) or escritas.
bool LoteZip::Estado::Fila(int fila, std::string& destino, std::vector<std::string>& mensajes) {
    // The reader's line is taken before deciding, so every message about this row names where it
    // was read.
    const int linea = lector->Linea();
    DecisionFila d = DecidirFila(opciones, cabecera, fila, linea, celdas, lector->ComillaSinCerrar(),
                                 nombres ? &*nombres : nullptr);
    // Warnings are said even for a row that is then refused or held back.
    const bool avisada = Avisar(d.avisos, mensajes);
    if (d.rechazo) {
        ++resumen.rechazadas;
        mensajes.push_back(EnLinea(linea) + *d.rechazo);
        return true;
    }
    // In strict mode a warned row writes nothing and counts as avisadas, not as a refusal.
    if (opciones.estricto && avisada) {
        ++resumen.avisadas;
        return true;
    }
    ArchivosFila hechos = HacerArchivos(salidas, d.nombre, d.tormenta, salida);
    if (hechos.sinGrafico) {
        ++resumen.fallosEscritura;
        mensajes.push_back(EnLinea(linea) + "No se pudo guardar el archivo " + *hechos.sinGrafico +
                           ": no se pudo dibujar el gráfico");
        return true;
    }
    // A row's files go in all together or not at all.
    if (auto lleno = zip.SinSitio(hechos.archivos)) {
        ++resumen.fallosEscritura;
        resumen.detenido = true;
        mensajes.push_back("lote detenido: " + *lleno + "; " + Escritas());
        return false;
    }
    std::string pieza;
    for (const auto& [nombre, bytes] : hechos.archivos) {
        // Each file's local header and bytes go straight onto destino; its directory record stays
        // inside zip until Cerrar.
        zip.Anadir(nombre, bytes, pieza);
        destino += pieza;
    }
    // The note is said only once the row's files are in the .zip.
    if (d.hecras) mensajes.push_back(EnLinea(linea) + NotaHecRas(*d.hecras));
    ++resumen.escritas;
    return true;
}

std::variant<std::unique_ptr<LoteZip>, ErrorLote> LoteZip::Empezar(const OpcionesLoteZip& opciones, std::string bytes,
                                                                   std::vector<std::string>& mensajes) {
    auto estado = std::make_unique<Estado>(opciones, std::move(bytes));
    // Any lines Preparar said stay in mensajes even when it refuses; the Estado is then dropped.
    if (auto error = Preparar(*estado, mensajes)) return std::move(*error);
    return std::unique_ptr<LoteZip>(new LoteZip(std::move(estado)));
}

LoteZip::LoteZip(std::unique_ptr<Estado> estado) : estado_(std::move(estado)) {}
LoteZip::~LoteZip() = default;

int LoteZip::Filas() const { return estado_->recuento.filas; }
int LoteZip::Leidas() const { return estado_->resumen.filas; }
const ResumenLote& LoteZip::Resumen() const { return estado_->resumen; }

bool LoteZip::Avanzar(int cuantas, std::string& zip, std::vector<std::string>& mensajes) {
    Estado& e = *estado_;
    for (int i = 0; i < cuantas && !e.terminado; ++i) {
        // A counted file is run as counted.
        const int fila = e.resumen.filas + 1;
        if (fila > e.recuento.filas || !e.lector->Siguiente(e.celdas)) {
            e.terminado = true;
            break;
        }
        // Set before Fila runs, so Leidas includes a row that stopped the batch.
        e.resumen.filas = fila;
        if (!e.Fila(fila, zip, mensajes)) e.terminado = true;
    }
    return !e.terminado;
}

std::string LoteZip::Cerrar(std::vector<std::string>& mensajes) {
    Estado& e = *estado_;
    // The warning total lives in CuentaAvisos and is copied into the summary only here.
    e.resumen.avisos = e.avisos.Total();
    mensajes.push_back(LineaResumen(e.resumen, e.avisos));
    // Its bytes come after every piece Avanzar gave, so nothing added after this call is listed in
    // the .zip.
    return e.zip.Cerrar();
}

}  // namespace pluvenco
