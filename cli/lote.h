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
#include "fila_lote.h"
#include "lector_csv.h"
#include "salida_tormenta.h"
#include "tormenta_cli.h"

namespace pluvenco::cli {

struct ConfigLote {
    // Curve, order and field texts for the columns the file does not have.
    PedidoTormenta porDefecto;
    std::filesystem::path dirSalida;
    std::vector<Salida> tipos;               // files per row
    FormatoGrafico formatoGrafico = FormatoGrafico::Svg;
    bool jsonLineas = false;                 // one JSON line per accepted row to `salida`
    ConfiguracionRegional regional;
    // Given with --decimal-separator: a file separated by ';' keeps it then,
    // instead of reading the decimal comma.
    bool separadorDecimalDado = false;
    bool callado = false;                    // --quiet: no warnings
    std::FILE* salida = stdout;
    std::FILE* errores = stderr;
    bool progreso = false;                   // standard error is a terminal for a progress bar
    PintarGrafico exportarGrafico;            // the chart page, SVG or PNG
    std::string rutaTormentas = "(archivo de tormentas)";   // named when it cannot be read
    // --name-template: each row's name made of its cells, e.g. "{municipio}_T{t}".
    std::optional<std::string> plantillaNombre;
    // --chart=png,svg: the chart in each format; empty for formatoGrafico alone.
    std::vector<FormatoGrafico> formatosGrafico;
    bool estricto = false;     // --strict: a warned row writes nothing
    bool reescribir = false;   // --force: files whose bytes would not change are rewritten
    Codificacion codificacion = Codificacion::Windows1252;   // --encoding
    // --output-decimal-separator: what the outputs are written with, apart
    // from `regional`, with which the file is read.
    std::optional<ConfiguracionRegional> regionalSalida;
    // --summary: one CSV row per storm written, saved when the batch ends.
    std::optional<std::string> resumen;
};

// A batch of more rows than this shows a progress bar, when its rows can be
// counted beforehand (a regular file).
constexpr int kLoteLargo = 100;

struct ResumenLote {
    int filas = 0;
    int rechazadas = 0;
    int fallosEscritura = 0;
    int senal = 0;   // the SIGINT or SIGTERM that stopped the batch, or 0
    int escritas = 0;        // rows whose outputs were all written
    bool detenido = false;   // stopped early: a full disk, or standard output failed
    int sinCambios = 0;      // of the rows written, those whose files already held their bytes
    int avisadas = 0;        // --strict: rows not written for their warnings
    int avisos = 0;          // warnings, printed or only counted
};

// Reads, computes and writes row by row: the memory it takes does not grow
// with the number of rows. A source that can start again is read first to
// count the rows for the progress bar and to find the repeated names.
std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& config, FuenteCsv& fuente);
std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& config, std::string_view csv);

}  // namespace pluvenco::cli
