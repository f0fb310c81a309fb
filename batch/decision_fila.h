#pragma once
// What becomes of one row of a storms file: its warnings, in the order they
// are said, and either its refusal or its name and storm. Whether its files
// then reach their place is the front end's.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archivos_fila.h"
#include "cabecera_lote.h"
#include "inicio_lote.h"
#include "precipitacion_hecras.h"
#include "repetidos_lote.h"

namespace pluvenco {

// Messages name the file's line, as a spreadsheet or an editor shows it:
// "línea 7: ".
std::string EnLinea(int linea);

struct DecisionFila {
    // Each already after its "línea N: ", all said before the refusal.
    std::vector<std::string> avisos;
    // Why the row is not run, without its line; nothing when it is.
    std::optional<std::string> rechazo;
    std::string nombre;
    TormentaAceptada tormenta;
    std::optional<PrecipitacionHecRas> hecras;   // when its block was asked for
};

// Row number `fila`, which began on the file's line `linea`, of `celdas`;
// `comillaAbierta` is the line of a quote its record never closed, or 0.
// `nombres` checks the name against the other rows' when rows are named.
DecisionFila DecidirFila(const ReglasLote& reglas, const Cabecera& cabecera, int fila, int linea,
                         const std::vector<std::string>& celdas, int comillaAbierta, NombresUsados* nombres);

// The bytes of the row's files, named after it; nothing but the name of the
// file whose chart could not be painted, when one could not.
struct ArchivosFila {
    std::vector<std::pair<std::string, std::string>> archivos;   // name, bytes
    std::optional<std::string> sinGrafico;
};
ArchivosFila HacerArchivos(const std::vector<ArchivoDeFila>& salidas, const std::string& nombre,
                           const TormentaAceptada& tormenta, OpcionesSalida& opciones);

}  // namespace pluvenco
