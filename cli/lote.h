#pragma once
// A batch of storms: one storm per row of a CSV file, each row's outputs
// into one folder, a rejected row reported without stopping the others.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "argumentos.h"
#include "configuracion_regional.h"
#include "tormenta_cli.h"

namespace pluvenco::cli {

// The chart of an accepted storm as SVG or PNG bytes; nothing when it cannot be drawn.
using ExportadorGrafico =
    std::function<std::optional<std::string>(const ResultadoTormenta&, FormatoGrafico)>;

struct ConfigLote {
    // Curve, order and field texts for the columns the file does not have.
    ParametrosTormenta porDefecto;
    std::filesystem::path dirSalida;
    std::vector<Salida> tipos;               // files per row
    FormatoGrafico formatoGrafico = FormatoGrafico::Svg;
    bool jsonLineas = false;                 // one JSON line per accepted row to `salida`
    ConfiguracionRegional regional;
    std::FILE* salida = stdout;
    std::FILE* errores = stderr;
    bool progreso = false;                   // draw a progress bar on `errores`
    ExportadorGrafico exportarGrafico;
};

struct ResumenLote {
    int filas = 0;
    int rechazadas = 0;
    int fallosEscritura = 0;
};

// The whole file was refused (its header cannot be used).
struct ErrorLote {
    std::string mensaje;
};

// The records of a CSV text: fields split by the separator, "..." quoting
// with "" for a quote, CR LF or LF line ends, a UTF-8 byte order mark
// ignored, empty lines skipped.
std::vector<std::vector<std::string>> LeerRegistrosCsv(std::string_view texto, char separador);

// ';' when the header line has one, otherwise ','.
char SeparadorDeCabecera(std::string_view texto);

// Why a row's name cannot name its files; nothing when it can.
std::optional<std::string> ProblemaDeNombre(std::string_view nombre);

std::variant<ResumenLote, ErrorLote> EjecutarLote(const ConfigLote& config, std::string_view csv);

}  // namespace pluvenco::cli
