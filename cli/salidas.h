#pragma once
// The tool's own result formats (JSON and CSV) and where the bytes go:
// a whole file or nothing, or standard output for "-".

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "configuracion_regional.h"
#include "error_archivo.h"
#include "salida_tormenta.h"

namespace pluvenco::cli {

// The JSON and CSV texts are the writers' own (salida_tormenta.h).
using pluvenco::NumeroJson;
using pluvenco::TextoCsv;
using pluvenco::TextoJson;

// Writes the bytes to the file, or to standard output when the path is "-".
ResultadoEscritura EscribirSalida(const std::string& ruta, std::string_view bytes);

// Writes the bytes to an open stream and checks that they all got there;
// `codigo`, when given, gets the errno of a failure (0 if there is none).
ResultadoEscritura EscribirEnFlujo(std::FILE* flujo, const std::string& nombre,
                                   std::string_view bytes, int* codigo = nullptr);

// Two outputs that go to one file however their paths are spelled
// ("x.json" and "./x.json", a link and the file it names): the second would
// replace the first. The usage error that names both; nothing otherwise.
std::optional<std::string> MismoArchivo(const std::vector<std::pair<Salida, std::string>>& archivos);

}  // namespace pluvenco::cli
