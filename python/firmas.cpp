#include "firmas.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace pluvenco::python {
namespace {

// The pybind11 record of a function: its first overload, the one the
// signature shows (later overloads only word the errors of a bad call).
const py::detail::function_record* Registro(py::handle funcion) {
    if (!PyCFunction_Check(funcion.ptr())) return nullptr;
    py::handle propio = PyCFunction_GET_SELF(funcion.ptr());
    if (!propio || !py::isinstance<py::capsule>(propio)) return nullptr;
    const auto capsula = py::reinterpret_borrow<py::capsule>(propio);
    if (!py::detail::is_function_record_capsule(capsula)) return nullptr;
    return capsula.get_pointer<py::detail::function_record>();
}

// "($self, path, *, decimal='.')": Python's text signature of the record,
// or nothing for one that takes *args or **kwargs or names no argument.
std::optional<std::string> Firma(const py::detail::function_record& r) {
    if (r.has_args || r.has_kwargs) return std::nullopt;
    const bool conNombres = r.args.size() == r.nargs;
    if (!conNombres && !(r.args.empty() && r.is_method && r.nargs == 1)) return std::nullopt;
    std::string firma = "(";
    for (std::size_t i = 0; i < r.nargs; ++i) {
        if (i > 0) firma += ", ";
        if (i == r.nargs_pos) firma += "*, ";   // the keyword-only arguments follow
        if (i == 0 && r.is_method) {
            firma += "$self";
            continue;
        }
        const auto& argumento = r.args[i];
        firma += argumento.name;
        if (argumento.value) firma += "=" + std::string(py::repr(argumento.value));
        if (i + 1 == r.nargs_pos_only) firma += ", /";
    }
    return firma + ")";
}

void PonerFirma(py::handle funcion) {
    const py::detail::function_record* r = Registro(funcion);
    if (!r) return;
    const auto firma = Firma(*r);
    if (!firma) return;
    // Python reads a signature from the documentation's first line when a
    // line "--" and an empty line follow it.
    std::string documento = std::string(r->name) + *firma + "\n--\n\n" + (r->doc ? r->doc : "");
    PyMethodDef* definicion = reinterpret_cast<PyCFunctionObject*>(funcion.ptr())->m_ml;
    std::free(const_cast<char*>(definicion->ml_doc));
    definicion->ml_doc = strdup(documento.c_str());
}

}  // namespace

void PonerFirmas(py::handle ambito) {
    // A class's __dict__ is a read-only mapping, a module's a dict.
    for (const py::handle valor : ambito.attr("__dict__").attr("values")()) {
        // A method is kept in its class as an instancemethod around the function.
        if (PyInstanceMethod_Check(valor.ptr())) {
            PonerFirma(PyInstanceMethod_GET_FUNCTION(valor.ptr()));
        } else {
            PonerFirma(valor);
        }
    }
}

}  // namespace pluvenco::python
