#pragma once
// The command line of pluvenco-cli: what it asks for, or why it cannot be read.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "parametros.h"
#include "salida_tormenta.h"

namespace pluvenco::cli {

struct Argumentos {
    bool ayuda = false;
    bool version = false;
    bool callado = false;      // --quiet: no warnings
    bool estricto = false;     // --strict: a warning fails the run and writes nothing for its storm
    bool forzar = false;       // --force: files whose bytes would not change are rewritten too
    std::optional<std::string> codificacion;             // --encoding, checked by the caller
    std::optional<std::string> separadorDecimalSalida;   // --output-decimal-separator
    std::optional<std::string> resumen;                  // --summary: a batch's one-row-per-storm CSV

    std::optional<std::string> curva;    // "idf" | "dgc", checked by the caller
    std::optional<std::string> orden;    // a name of the core's table of shapes (formas.h), checked by the caller
    std::optional<std::string> pico;     // the peak's position, read by the caller
    std::optional<std::string> area;     // the basin's area in km², read by the caller
    std::optional<std::string> factor;   // the rainfall factor, read by the caller
    std::map<Campo, std::string> campos;
    std::optional<std::string> separadorDecimal;
    // --time-separator: still accepted from older scripts and checked, but
    // no output has a time in it, so nothing reads it.
    std::optional<std::string> separadorHora;

    // One storm: the file (or "-") each output goes to.
    std::map<Salida, std::string> archivos;
    // One storm's chart in the other format (--chart t.png --chart t.svg,
    // or --chart=t.png,svg), beside archivos' chart.
    std::optional<std::string> otroGrafico;

    // A batch: the storms file, the output folder and the kinds of output.
    std::optional<std::string> lote;
    std::optional<std::string> dirSalida;
    std::vector<Salida> tipos;
    FormatoGrafico formatoLote = FormatoGrafico::Svg;
    std::vector<FormatoGrafico> formatosLote;   // --chart=png,svg or --chart twice: each, in order
    bool jsonLineas = false;   // --json=- in a batch: JSON lines on standard output
    std::optional<std::string> plantillaNombre;   // --name-template: row names from their cells
};

// A usage error, in Spanish, without the hint line.
struct ErrorUso {
    std::string mensaje;
};

std::variant<Argumentos, ErrorUso> LeerArgumentos(const std::vector<std::string>& args);

// The chart format a file name asks for by its extension.
std::optional<FormatoGrafico> FormatoDeArchivo(const std::string& ruta);

// Every file (or "-") one storm writes, with its kind: archivos' in their
// order, then the chart in its other format.
std::vector<std::pair<Salida, std::string>> Destinos(const Argumentos& args);

}  // namespace pluvenco::cli
