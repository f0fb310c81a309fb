#pragma once
// The signatures help() and inspect.signature() show for the module's
// functions and the methods of its classes, taken from their pybind11
// declarations (names, defaults, positional and keyword-only arguments).

#include <pybind11/pybind11.h>

namespace pluvenco::python {

namespace py = pybind11;

// Gives each function of the module or class `ambito` declared with
// py::arg a text signature, as Python's own built-in functions have. Called
// once every function and overload of `ambito` is defined.
void PonerFirmas(py::handle ambito);

}  // namespace pluvenco::python
