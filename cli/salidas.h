#pragma once
// The tool's own result formats (JSON and CSV) and where the bytes go:
// a whole file or nothing, or standard output for "-".

#include <cstdio>
#include <string>
#include <string_view>

#include "configuracion_regional.h"
#include "error_archivo.h"
#include "tormenta_cli.h"

namespace pluvenco::cli {

// The shortest text that reads back as the same double; "null" where JSON
// has no number for it.
std::string NumeroJson(double valor);

// One JSON object on one line, ended by a line feed. With a name it opens
// with "name" (the JSON lines of a batch).
std::string TextoJson(const ResultadoTormenta& resultado, const std::string* nombre = nullptr);

// A header and one row per block. A full stop and commas, or, where the
// decimal separator is a comma, decimal commas and semicolons between fields.
std::string TextoCsv(const ResultadoTormenta& resultado, const ConfiguracionRegional& regional);

// Writes the bytes to the file, or to standard output when the path is "-".
ResultadoEscritura EscribirSalida(const std::string& ruta, std::string_view bytes);

// Writes the bytes to an open stream and checks that they all got there.
ResultadoEscritura EscribirEnFlujo(std::FILE* flujo, const std::string& nombre,
                                   std::string_view bytes);

}  // namespace pluvenco::cli
