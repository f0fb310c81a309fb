#pragma once
// What Python raises and warns: pluvenco.Rejected with the field at fault,
// OSError with errno and the file's name, pluvenco.StormWarning at the
// caller's line.

#include <pybind11/pybind11.h>

#include <string>

#include "calculo.h"
#include "error_archivo.h"

namespace pluvenco::python {

namespace py = pybind11;

// Adds Rejected and StormWarning to the module.
void RegistrarErrores(py::module_& m);

// Raises pluvenco.Rejected: the refusal in words that name the argument,
// with the window's message, the field and its range as attributes.
[[noreturn]] void LanzarRechazo(const Rechazo& rechazo);

// Raises the OSError (FileNotFoundError, PermissionError...) of a failed save.
[[noreturn]] void LanzarErrorArchivo(const ErrorArchivo& error);

// Issues the warning under pluvenco.StormWarning, pointing at the line of
// Python that called into the module.
void Avisar(const std::string& texto);

}  // namespace pluvenco::python
