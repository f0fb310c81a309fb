#pragma once
// A batch of storms: one storm per row of a CSV file, each row's outputs
// into one folder, a rejected row reported without stopping the others.
// The header is read in cabecera_lote, each row in fila_lote, the repeated
// names found in repetidos_lote, and the files written by escritura_lote.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argumentos.h"
#include "cabecera_lote.h"
#include "configuracion_regional.h"
#include "cuenta_lote.h"
#include "fila_lote.h"
#include "inicio_lote.h"
#include "lector_csv.h"
#include "salida_tormenta.h"
#include "tormenta_cli.h"

namespace pluvenco::cli {

// The rule book's options (inicio_lote.h) and where the rows go.
struct ConfigLote : ReglasLote {
    std::filesystem::path dirSalida;
    bool jsonLineas = false;                 // one JSON line per accepted row to `salida`
    bool callado = false;                    // --quiet: no warnings
    std::FILE* salida = stdout;
    std::FILE* errores = stderr;
    bool progreso = false;                   // standard error is a terminal for a progress bar
    PintarGrafico exportarGrafico;            // the chart page, SVG or PNG
    bool estricto = false;     // --strict: a warned row writes nothing
    bool reescribir = false;   // --force: files whose bytes would not change are rewritten
    // --summary: one CSV row per storm written, saved when the batch ends.
    std::optional<std::string> resumen;
};

// A batch of more rows than this shows a progress bar, when its rows can be
// counted beforehand (a regular file).
constexpr int kLoteLargo = 100;

// Reads, computes and writes row by row: the memory it takes does not grow
// with the number of rows. A source that can start again is read first to
// count the rows for the progress bar and to find the repeated names.
std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& config, FuenteCsv& fuente);
std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& config, std::string_view csv);

}  // namespace pluvenco::cli
