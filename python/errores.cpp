/*
 * Creates the module's two exception classes at import and raises or warns with them.
 * RegistrarErrores must run before LanzarRechazo or Avisar, because both use the class pointers it
 * stores in file-level variables. Each raiser builds the Python exception object, sets it as the
 * current error and throws error_already_set, so pybind11 passes it to Python unchanged.
 */
#include "errores.h"

#include "configuracion_regional.h"

namespace pluvenco::python {
namespace {

// Owned references made by RegistrarErrores and kept for the life of the process; null until it
// runs.
PyObject* rechazada = nullptr;
PyObject* avisoTormenta = nullptr;

}  // namespace

void RegistrarErrores(py::module_& m) {
    rechazada = PyErr_NewExceptionWithDoc(
        "pluvenco.Rejected",
        "Tormenta rechazada. str(e) nombra el argumento y su rango; e.message es el mensaje de la\n"
        "ventana; e.field el argumento (\"step\", \"duration\", \"p24\", \"fr\", \"area\", \"factor\"),\n"
        "e.value el valor tomado, e.minimum y e.maximum el rango admitido; None donde no los hay.",
        PyExc_ValueError, nullptr);
    avisoTormenta = PyErr_NewExceptionWithDoc(
        "pluvenco.StormWarning", "Aviso de una tormenta o de un archivo, con los textos de pluvenco-cli.",
        PyExc_UserWarning, nullptr);
    if (rechazada == nullptr || avisoTormenta == nullptr) throw py::error_already_set();
    py::object clase = py::reinterpret_borrow<py::object>(rechazada);
    // These class-level None defaults let a Rejected with no field or range still answer e.field
    // or e.minimum with None instead of raising AttributeError.
    for (const char* atributo : {"message", "field", "value", "minimum", "maximum"}) {
        clase.attr(atributo) = py::none();
    }
    m.attr("Rejected") = clase;
    m.attr("StormWarning") = py::reinterpret_borrow<py::object>(avisoTormenta);
}

void LanzarRechazo(const Rechazo& r) {
    py::object e = py::reinterpret_borrow<py::object>(rechazada)(ExplicarRechazo(r, ConfiguracionRegional{}));
    e.attr("message") = r.mensaje;
    // value is set only together with field; an empty campo leaves both at the class's None, as a
    // HEC-RAS refusal built from a message alone does.
    if (!r.campo.empty()) {
        e.attr("field") = r.campo;
        e.attr("value") = r.valor;
    }
    if (r.minimo) e.attr("minimum") = *r.minimo;
    if (r.maximo) e.attr("maximum") = *r.maximo;
    PyErr_SetObject(rechazada, e.ptr());
    throw py::error_already_set();
}

void LanzarErrorArchivo(const ErrorArchivo& error) {
    // OSError(errno, strerror, filename) becomes the subclass of the errno,
    // as open() raises it; the file's name as given, undecoded bytes kept.
    py::object nombre = py::reinterpret_steal<py::object>(
        PyUnicode_DecodeFSDefaultAndSize(error.ruta.data(), static_cast<Py_ssize_t>(error.ruta.size())));
    if (!nombre) throw py::error_already_set();
    py::object e = py::reinterpret_borrow<py::object>(PyExc_OSError)(error.codigo, error.motivo, nombre);
    // The type is taken from the built instance rather than PyExc_OSError, so except clauses match
    // the subclass the constructor picked.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(e.ptr())), e.ptr());
    throw py::error_already_set();
}

void Avisar(const std::string& texto) {
    // Called from C++, the innermost frame is the caller's own line.
    if (PyErr_WarnEx(avisoTormenta, texto.c_str(), 1) != 0) throw py::error_already_set();
}

}  // namespace pluvenco::python
