/*
 * Turns a Python write destination into either a filesystem path or an open file object, and sends
 * a file's bytes there. ComprobarDestino refuses anything that is neither before EsArchivoAbierto
 * decides which kind it is, so a str, bytes or os.PathLike always counts as a path even if it also
 * has a write attribute. Paths go to EscribirArchivoCompleto with the GIL released. Open files get
 * write() called on them under the GIL, with the bytes decoded first for a text stream.
 */
#include "destino.h"

#include "archivo_seguro.h"
#include "lectura_argumentos.h"
#include "errores.h"

namespace pluvenco::python {

namespace {

void ComprobarDestino(py::handle destino) {
    if (py::isinstance<py::str>(destino) || py::isinstance<py::bytes>(destino) ||
        py::hasattr(destino, "__fspath__") || py::hasattr(destino, "write")) {
        return;
    }
    // The TypeError names the type given, e.g. "... no int" for path=5.
    throw py::type_error("path debe ser una ruta (str, bytes u os.PathLike) o un archivo abierto, no " +
                         std::string(py::str(py::type::of(destino).attr("__name__"))));
}

}  // namespace

bool EsArchivoAbierto(py::handle destino) {
    if (py::isinstance<py::str>(destino) || py::isinstance<py::bytes>(destino)) return false;
    if (py::hasattr(destino, "__fspath__")) return false;
    return py::hasattr(destino, "write");
}

std::optional<std::string> RutaDe(py::handle destino) {
    ComprobarDestino(destino);
    if (!EsArchivoAbierto(destino)) return Ruta(destino);
    // An open file with no name attribute, such as an io.BytesIO, has no path.
    if (!py::hasattr(destino, "name")) return std::nullopt;
    const py::object nombre = destino.attr("name");
    if (py::isinstance<py::str>(nombre) || py::isinstance<py::bytes>(nombre) || py::hasattr(nombre, "__fspath__")) {
        return Ruta(nombre);
    }
    return std::nullopt;   // a file opened from a descriptor names it by number
}

py::str TextoDe(const std::string& bytes, const char* codificacion) {
    return py::bytes(bytes).attr("decode")(codificacion, "surrogateescape");
}

void EscribirEn(py::handle destino, const std::string& bytes, const char* codificacion) {
    ComprobarDestino(destino);
    if (EsArchivoAbierto(destino)) {
        // Looked up once and released, so the reference is never dropped after the interpreter
        // ends; text streams such as sys.stdout or open(p, "w") derive from TextIOBase.
        static const py::handle textoBase = py::object(py::module_::import("io").attr("TextIOBase")).release();
        if (py::isinstance(destino, textoBase)) {
            destino.attr("write")(TextoDe(bytes, codificacion));
        } else {
            destino.attr("write")(py::bytes(bytes));
        }
        return;
    }
    const std::string ruta = Ruta(destino);
    ResultadoEscritura error;
    {
        // Only the disk write, which touches no Python object, runs without the GIL; the error is
        // raised after the GIL is taken back, because raising needs the interpreter.
        py::gil_scoped_release sinGil;
        error = EscribirArchivoCompleto(ruta, bytes);
    }
    if (error) LanzarErrorArchivo(*error);
}

}  // namespace pluvenco::python
