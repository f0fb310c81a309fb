/*
 * Reads the Python values given to storm() and to the writers as the core's doubles, UTF-8
 * strings, path bytes and ParametrosTormenta, raising TypeError or ValueError with the argument's
 * name before the core sees anything. LeerParametros walks the keyword arguments once. It sends
 * curve and order through the core's name tables, and peak, area and factor through Numero, with
 * None meaning not given. The eight numeric parameters go through kArgumentos. It then checks that
 * every parameter the chosen curve needs was given, and finally hands the assembled storm to
 * ProblemaDeForma.
 */
#include "lectura_argumentos.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "conversiones.h"
#include "tormentas_scs.h"

namespace pluvenco::python {
namespace {

std::string NombreDeTipo(py::handle valor) {
    return std::string(py::str(py::type::of(valor).attr("__name__")));
}

// The parameters each argument gives, in the order a missing one is named.
struct Argumento {
    // The keyword exactly as Python callers write it.
    const char* nombre;
    Campo campo;
};
// The order matters: the missing-argument check walks this array, so when both duration and step
// are missing, duration is the one named.
constexpr Argumento kArgumentos[] = {
    {"duration", Campo::duracion}, {"step", Campo::paso}, {"p24", Campo::p24}, {"fr", Campo::fr},
    {"a", Campo::a},          {"b", Campo::b},      {"c", Campo::c},     {"d", Campo::d},
};

// Worked case: for Dgc, duration, step, p24 and fr are required; every other field, a to d among
// them, falls to the default branch and is required only for Idf.
bool Necesario(Curva curva, Campo campo) {
    switch (campo) {
        case Campo::duracion:
        case Campo::paso: return true;
        case Campo::p24:
        case Campo::fr: return curva == Curva::Dgc;
        default: return curva == Curva::Idf;
    }
}

}  // namespace

double Numero(py::handle valor, const std::string& nombre) {
    // Held for the life of the process: a static py::object would give its
    // reference back after the interpreter is gone.
    static const py::handle numpy = py::object(py::module_::import("numpy")).release();
    static const py::handle numeroNumpy = py::object(numpy.attr("number")).release();
    static const py::handle boolNumpy = py::object(numpy.attr("bool_")).release();
    static const py::handle complejoNumpy = py::object(numpy.attr("complexfloating")).release();
    // Python's bool is a subclass of int and numpy's complex types are numpy numbers, so both are
    // excluded explicitly after the positive checks; True is refused rather than read as 1.
    const bool esNumero = (PyLong_Check(valor.ptr()) || PyFloat_Check(valor.ptr()) ||
                           py::isinstance(valor, numeroNumpy)) &&
                          !PyBool_Check(valor.ptr()) && !py::isinstance(valor, boolNumpy) &&
                          !py::isinstance(valor, complejoNumpy);
    if (!esNumero) {
        throw py::type_error("el argumento '" + nombre + "' debe ser un número real, no " + NombreDeTipo(valor));
    }
    double x = 0;
    if (PyLong_Check(valor.ptr())) {
        x = PyLong_AsDouble(valor.ptr());
        // -1.0 is also a legitimate result, so only -1.0 together with a pending error marks an
        // overflow; e.g. 10**400 becomes +inf and -10**400 becomes -inf.
        if (x == -1.0 && PyErr_Occurred()) {
            // An integer too large for a double reads as the largest number,
            // as an overlong text in a field does.
            PyErr_Clear();
            const bool negativo = PyObject_RichCompareBool(valor.ptr(), py::int_(0).ptr(), Py_LT) == 1;
            x = negativo ? -INFINITY : INFINITY;
        }
    } else {
        // float() conversion for floats and numpy reals; infinity passes through, and only NaN is
        // refused below.
        x = py::float_(py::reinterpret_borrow<py::object>(valor)).cast<double>();
    }
    if (std::isnan(x)) throw py::value_error("el argumento '" + nombre + "' no es un número (NaN)");
    return x;
}

std::string Texto(py::handle valor, const std::string& nombre) {
    if (!py::isinstance<py::str>(valor)) {
        throw py::type_error("el argumento '" + nombre + "' debe ser un texto, no " + NombreDeTipo(valor));
    }
    Py_ssize_t largo = 0;
    // Fails for a str holding a lone surrogate; the pending Python error is cleared so the
    // ValueError below is the only one raised. The length keeps any embedded NUL inside the text.
    const char* utf8 = PyUnicode_AsUTF8AndSize(valor.ptr(), &largo);
    if (utf8 == nullptr) {
        PyErr_Clear();
        throw py::value_error("el argumento '" + nombre +
                              "' tiene un carácter que no se puede escribir en UTF-8 (un sustituto suelto)");
    }
    return std::string(utf8, static_cast<std::size_t>(largo));
}

std::string Ruta(py::handle ruta) {
    static const py::handle os = py::object(py::module_::import("os")).release();
    // As open(): str, bytes or os.PathLike; a str goes to the system as
    // os.fsencode gives it, so a name Python read from the disk comes back.
    const py::bytes bytes = os.attr("fsencode")(os.attr("fspath")(ruta));
    // The bytes are copied whole, NULs included; a NUL would cut the path short at the system, so
    // it is refused as open() refuses it.
    std::string texto = bytes;
    if (texto.find('\0') != std::string::npos) throw py::value_error("embedded null byte");
    return texto;
}

ConfiguracionRegional ConDecimal(const std::string& decimal) {
    // Any other text, "" or ";" included, is refused.
    if (decimal != "." && decimal != ",") {
        throw py::value_error("decimal vale \".\" o \",\", no '" + decimal + "'");
    }
    ConfiguracionRegional r;
    r.separadorDecimal = decimal;
    return r;
}

std::optional<std::string> ProblemaDeForma(const ParametrosTormenta& p, bool hayPico) {
    if (hayPico) {
        if (!AdmitePico(p.forma.orden)) return "peak solo vale con order=\"general\" u order=\"chicago\"";
        // Written as a negated range so that infinity also fails; NaN never gets here because
        // Numero refuses it. E.g. 0.375 passes and 1.5 fails.
        if (!(*p.forma.pico >= 0 && *p.forma.pico <= 1)) {
            return "peak necesita un número entre 0 y 1 (la posición del pico como fracción de la duración: "
                   "0.3333 para 1/3, 0.375, 0.5)";
        }
    }
    // An area given as a huge integer arrives as infinity from Numero and is refused here.
    if (p.forma.area && !(std::isfinite(*p.forma.area) && *p.forma.area > 0)) {
        return "area necesita la superficie de la cuenca en km², un número mayor que 0";
    }
    if (p.forma.factor && !(std::isfinite(*p.forma.factor) && *p.forma.factor > 0)) {
        return "factor necesita el factor de lluvia, un número mayor que 0 (1 deja la lluvia igual)";
    }
    // The duration is rounded with RedondearAlPar before the comparison, so an SCS order with
    // duration=60 is refused here rather than by the core.
    if (EsScs(p.forma.orden) && RedondearAlPar(p.duracion) != kDuracionScs) {
        return "las tormentas SCS (" + std::string(NombreOrden(p.forma.orden)) +
               ") son de 24 horas: duration debe ser 1440 min";
    }
    return std::nullopt;
}

ParametrosTormenta LeerParametros(const py::args& posicionales, const py::kwargs& nombrados) {
    if (!posicionales.empty()) {
        throw py::type_error("storm() solo admite argumentos por nombre (duration=60, step=10...)");
    }
    ParametrosTormenta p;
    // Storms made from Python get the script limit on intervals, not the window's.
    p.maxIntervalos = kMaxIntervalos;
    std::optional<double> pico;
    bool hayPico = false;
    std::vector<Campo> dados;
    for (const auto& [clave, valor] : nombrados) {
        // Keywords of **kwargs are normally str; Texto still refuses any other key by type.
        const std::string nombre = Texto(clave, "(nombre de un argumento)");
        if (nombre == "curve") {
            const std::string curva = Texto(valor, nombre);
            const auto c = CurvaDeNombre(curva);
            if (!c) throw py::value_error("curve vale \"idf\" o \"dgc\", no '" + curva + "'");
            p.curva = *c;
            continue;
        }
        if (nombre == "order") {
            const std::string orden = Texto(valor, nombre);
            const auto o = OrdenDeNombre(orden);
            if (!o) {
                throw py::value_error("order vale \"general\", \"centrada\", \"general-media\", "
                                      "\"chicago\", \"scs-i\", \"scs-ia\", \"scs-ii\" o \"scs-iii\", no '" +
                                      orden + "'");
            }
            p.forma.orden = *o;
            continue;
        }
        // peak=None counts as not given: it neither sets hayPico nor runs the order check.
        if (nombre == "peak") {
            if (valor.is_none()) continue;
            hayPico = true;
            pico = Numero(valor, nombre);
            continue;
        }
        if (nombre == "area" || nombre == "factor") {
            if (valor.is_none()) continue;
            (nombre == "area" ? p.forma.area : p.forma.factor) = Numero(valor, nombre);
            continue;
        }
        bool conocido = false;
        // The loop goes on after a match, but only one entry can match, because the names are
        // distinct.
        for (const Argumento& a : kArgumentos) {
            if (nombre != a.nombre) continue;
            conocido = true;
            if (valor.is_none()) break;   // as not given; named below if the curve needs it
            // Only a number given is recorded in dados; None leaves the field at its default and
            // out of dados, so a required parameter given as None is reported missing.
            p[a.campo] = Numero(valor, nombre);
            dados.push_back(a.campo);
        }
        // An unknown keyword is a TypeError, as Python raises for an unexpected keyword argument.
        if (!conocido) throw py::type_error("storm() no tiene el argumento '" + nombre + "'");
    }
    for (const Argumento& a : kArgumentos) {
        if (Necesario(p.curva, a.campo) && std::find(dados.begin(), dados.end(), a.campo) == dados.end()) {
            throw py::type_error("falta el argumento '" + std::string(a.nombre) + "': la curva " +
                                 std::string(NombreCurva(p.curva)) + " lo necesita");
        }
    }
    // peak is checked against the order only after the loop, because order may come after peak
    // among the keywords.
    if (hayPico) p.forma.pico = pico;
    if (const auto problema = ProblemaDeForma(p, hayPico)) throw py::value_error(*problema);
    return p;
}

}  // namespace pluvenco::python
