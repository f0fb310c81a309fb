#pragma once
// Where a writer puts a file's bytes: a path, saved whole as pluvenco-cli
// saves it, or a file object already open.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

namespace pluvenco::python {

namespace py = pybind11;

// Whether the writer was given an open file object rather than a path.
bool EsArchivoAbierto(py::handle destino);

// The path's bytes of a path, or of an open file's `name` when it has one.
std::optional<std::string> RutaDe(py::handle destino);

// Writes `bytes` to the path (whole or not at all, OSError on failure) or
// to the open file: a binary one gets the bytes, a text one the text they
// hold, read as `codificacion` ("utf-8", or "cp1252" for the report).
void EscribirEn(py::handle destino, const std::string& bytes, const char* codificacion);

// The text the bytes hold in that encoding; a byte it has no character for
// becomes a lone surrogate, so .encode(codificacion, "surrogateescape") gives
// the bytes back.
py::str TextoDe(const std::string& bytes, const char* codificacion);

}  // namespace pluvenco::python
