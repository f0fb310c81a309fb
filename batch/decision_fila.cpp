/*
 * Decides what one row of a storms file becomes. DecidirFila reads the cells against the header,
 * checks the name, computes the storm and gathers warnings, stopping at the first refusal.
 * HacerArchivos then turns an accepted storm into the bytes of each file the row asks for.
 * Warnings are prefixed with the row's line, but refusals are not. The HEC-RAS block is built
 * during the decision, so its refusal stops the row before any file is made.
 */
#include "decision_fila.h"

#include <algorithm>

#include "avisos_fila.h"
#include "fila_lote.h"
#include "textos_aviso.h"

namespace pluvenco {
namespace {

bool Pide(const ReglasLote& reglas, Salida salida) {
    return std::find(reglas.tipos.begin(), reglas.tipos.end(), salida) != reglas.tipos.end();
}

// A cell read short of its whole text, or with what looks like a
// thousands separator.
void AvisosDeCeldas(const ReglasLote& reglas, const Columnas& columnas, int linea,
                    const std::vector<std::string>& celdas, std::vector<std::string>& avisos) {
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const DefinicionColumna* definicion = columnas[i].definicion;
        if (definicion == nullptr) continue;
        // Area, factor and peak have no field, so only a possible thousands grouping is checked
        // for them.
        const bool numero = definicion->columna == Columna::Superficie ||
                            definicion->columna == Columna::Factor || definicion->columna == Columna::Pico;
        if (numero) {
            if (auto aviso = AvisoMiles(EnLinea(linea) + std::string(NombreIngles(*definicion)), celdas[i],
                                        reglas.regional)) {
                avisos.push_back(std::move(*aviso));
            }
        }
        // Only Campo columns are read against their field's unit.
        if (definicion->columna != Columna::Campo) continue;
        if (auto aviso = AvisoLectura(EnLinea(linea) + std::string(NombreIngles(*definicion)), definicion->campo,
                                      celdas[i], reglas.regional)) {
            avisos.push_back(std::move(*aviso));
        }
    }
}

// The warnings of the files asked for, and the HEC-RAS block; its refusal
// refuses the row before any of its files.
void AvisosDeArchivos(const ReglasLote& reglas, int linea, DecisionFila& d) {
    // The SWMM warnings are added only when that output is asked for.
    if (Pide(reglas, Salida::Swmm)) {
        if (auto aviso = AvisoHorasSWMM(d.tormenta, reglas.salidaExacta)) d.avisos.push_back(EnLinea(linea) + *aviso);
        if (auto aviso = AvisoRedondeoSWMM(d.tormenta, reglas.regional, reglas.salidaExacta)) {
            d.avisos.push_back(EnLinea(linea) + *aviso);
        }
    }
    if (!Pide(reglas, Salida::HecRas)) return;
    auto bloque = BloqueHecRas(d.tormenta, reglas.regional);
    // A refusal sets rechazo and leaves hecras empty, which stops the row.
    if (const auto* rechazo = std::get_if<RechazoHecRas>(&bloque)) {
        d.rechazo = rechazo->mensaje;
        return;
    }
    d.hecras = std::move(std::get<PrecipitacionHecRas>(bloque));
    if (auto aviso = AvisoSumaHecRas(*d.hecras, reglas.regional)) d.avisos.push_back(EnLinea(linea) + *aviso);
}

}  // namespace

std::string EnLinea(int linea) { return "línea " + std::to_string(linea) + ": "; }

DecisionFila DecidirFila(const ReglasLote& reglas, const Cabecera& cabecera, int fila, int linea,
                         const std::vector<std::string>& celdas, int comillaAbierta, NombresUsados* nombres) {
    DecisionFila d;
    // A row whose quote never closed is refused before its cells are read.
    if (comillaAbierta != 0) {
        d.rechazo = MensajeComilla(comillaAbierta);
        return d;
    }
    // Starts from the options' defaults, and LeerFila overwrites whatever the row's cells give.
    PedidoTormenta pedido = reglas.porDefecto;
    FilaLeida leida = LeerFila(celdas, cabecera, fila, reglas.porDefecto, reglas.regional, &pedido);
    // The name is checked against earlier rows only when a NombresUsados is passed and the row
    // read without a problem.
    if (!leida.problema && nombres != nullptr) leida.problema = nombres->Problema(fila, leida.nombre);
    if (leida.problema) {
        d.rechazo = std::move(leida.problema);
        return d;
    }
    d.nombre = std::move(leida.nombre);
    // Cell warnings are gathered after the row has read, before the storm is computed.
    AvisosDeCeldas(reglas, cabecera.columnas, linea, celdas, d.avisos);

    ResultadoTormenta resultado = CalcularTormenta(pedido, reglas.regional);
    if (!resultado.aceptada) {
        d.rechazo = std::string(SinBlancos(resultado.mensaje));
        return d;
    }
    // Each storm warning gets the row's line prefix.
    for (const auto& aviso : AvisosTormenta(resultado, reglas.regional)) d.avisos.push_back(EnLinea(linea) + aviso);
    d.tormenta = std::move(resultado.tormenta);
    AvisosDeArchivos(reglas, linea, d);
    return d;
}

ArchivosFila HacerArchivos(const std::vector<ArchivoDeFila>& salidas, const std::string& nombre,
                           const TormentaAceptada& tormenta, OpcionesSalida& opciones) {
    // A row's files are all made before any is handed over: one that
    // cannot be made keeps the row's others from being written.
    ArchivosFila hechos;
    // The caller's opciones is changed: its name and chart format are left as those of the last
    // file made.
    opciones.nombre = nombre;
    for (const ArchivoDeFila& s : salidas) {
        std::string archivo = nombre + s.extension;
        // Set per file, so a chart asked for in png and svg gets each format in turn.
        opciones.formatoGrafico = s.formato;
        auto bytes = BytesSalida(s.tipo, tormenta, opciones);
        // A file that cannot be made drops those already made. Its name goes into sinGrafico, and
        // the row is left with no files.
        if (!bytes) {
            hechos.sinGrafico = std::move(archivo);
            hechos.archivos.clear();
            return hechos;
        }
        hechos.archivos.emplace_back(std::move(archivo), std::move(*bytes));
    }
    return hechos;
}

}  // namespace pluvenco
