#pragma once
// Python's arguments read as the core's numbers, texts and paths, with
// errors that name the argument.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "configuracion_regional.h"
#include "limites.h"
#include "parametros.h"

namespace pluvenco::python {

namespace py = pybind11;

// The longest storm, as in pluvenco-cli: the core's limit for scripts.
inline constexpr int kMaxIntervalos = kMaxIntervalosGuiones;

// A number given to an argument: int, float or a real numpy number; not a
// bool, a complex number, a text or None, which are a TypeError naming the
// argument. NaN is a ValueError.
double Numero(py::handle valor, const std::string& nombre);

// A text given to an argument, as UTF-8; a TypeError for anything else and a
// ValueError for a string that holds a lone surrogate.
std::string Texto(py::handle valor, const std::string& nombre);

// A path as Python's open() takes it (str, bytes or os.PathLike), as the
// bytes the system gets; a ValueError for an embedded null byte.
std::string Ruta(py::handle ruta);

// "." or "," as the decimal separator of a file.
ConfiguracionRegional ConDecimal(const std::string& decimal);

// What storm() refuses as a ValueError before the core sees the storm: a
// peak where the order takes none or outside 0..1 (`hayPico`: one given), an
// area or factor not above 0, an SCS storm not of 1440 min.
std::optional<std::string> ProblemaDeForma(const ParametrosTormenta& p, bool hayPico);

// The parameters of storm(**nombrados): the curve's parameters required,
// bad types and values refused with the argument named.
ParametrosTormenta LeerParametros(const py::args& posicionales, const py::kwargs& nombrados);

}  // namespace pluvenco::python
