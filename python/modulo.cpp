// The storm core for Python: `pluvenco.storm(...)` computes a storm from
// numbers with the same rules, checks and messages as pluvenco-cli, and its
// files are those of pluvenco-cli, byte for byte.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "aceptada.h"
#include "archivo_seguro.h"
#include "calculo.h"
#include "configuracion_regional.h"
#include "conversiones.h"
#include "parametros.h"
#include "precipitacion_hecras.h"
#include "salida_tormenta.h"
#include "textos_aviso.h"
#include "tormentas_scs.h"
#include "version.h"

namespace py = pybind11;

namespace pluvenco::python {
namespace {

// The longest storm, as in pluvenco-cli: one-minute steps over the longest
// duration the checks allow.
constexpr int kMaxIntervalos = 5000;

// A storm the core refused; Python sees it as pluvenco.Rejected.
class Rechazada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ErrorDeSistema(const std::string& mensaje) {
    PyErr_SetString(PyExc_OSError, mensaje.c_str());
    throw py::error_already_set();
}

// A number given to an argument: int, float or a numpy number; not a bool,
// a text or None, which are errors that name the argument.
double Numero(py::handle valor, const std::string& nombre) {
    static const py::object numeroNumpy = py::module_::import("numpy").attr("number");
    static const py::object boolNumpy = py::module_::import("numpy").attr("bool_");
    const bool esNumero = (PyLong_Check(valor.ptr()) || PyFloat_Check(valor.ptr()) ||
                           py::isinstance(valor, numeroNumpy)) &&
                          !PyBool_Check(valor.ptr()) && !py::isinstance(valor, boolNumpy);
    if (!esNumero) {
        throw py::type_error("el argumento '" + nombre + "' debe ser un número, no " +
                             std::string(py::str(py::type::of(valor).attr("__name__"))));
    }
    double x = 0;
    if (PyLong_Check(valor.ptr())) {
        x = PyLong_AsDouble(valor.ptr());
        if (x == -1.0 && PyErr_Occurred()) {
            // An integer too large for a double reads as the largest number,
            // as an overlong text in a field does.
            PyErr_Clear();
            const bool negativo = PyObject_RichCompareBool(valor.ptr(), py::int_(0).ptr(), Py_LT) == 1;
            x = negativo ? -INFINITY : INFINITY;
        }
    } else {
        x = py::float_(py::reinterpret_borrow<py::object>(valor)).cast<double>();
    }
    if (std::isnan(x)) throw py::value_error("el argumento '" + nombre + "' no es un número (NaN)");
    return x;
}

std::string Texto(py::handle valor, const std::string& nombre) {
    if (!py::isinstance<py::str>(valor)) {
        throw py::type_error("el argumento '" + nombre + "' debe ser un texto, no " +
                             std::string(py::str(py::type::of(valor).attr("__name__"))));
    }
    return valor.cast<std::string>();
}

std::string Ruta(py::handle ruta) {
    return py::str(py::module_::import("os").attr("fspath")(ruta)).cast<std::string>();
}

ConfiguracionRegional ConDecimal(const std::string& decimal) {
    if (decimal != "." && decimal != ",") {
        throw py::value_error("decimal vale \".\" o \",\", no '" + decimal + "'");
    }
    ConfiguracionRegional r;
    r.separadorDecimal = decimal;
    return r;
}

// The parameters each argument gives, in the order a missing one is named.
struct Argumento {
    const char* nombre;
    Campo campo;
};
constexpr Argumento kArgumentos[] = {
    {"duration", Campo::DTd}, {"step", Campo::ATd}, {"p24", Campo::PDd}, {"fr", Campo::FRd},
    {"a", Campo::a},          {"b", Campo::b},      {"c", Campo::c},     {"d", Campo::d},
};

bool Necesario(Curva curva, Campo campo) {
    switch (campo) {
        case Campo::DTd:
        case Campo::ATd: return true;
        case Campo::PDd:
        case Campo::FRd: return curva == Curva::Dgc;
        default: return curva == Curva::Idf;
    }
}

class Storm {
public:
    Storm(TormentaCalculada calculada, double paso)
        : calculada_(std::move(calculada)), paso_(paso), aceptada_(AceptadaCon(ConfiguracionRegional{})),
          avisos_(calculada_.avisos) {}

    // The accepted storm as pluvenco-cli makes it under the settings: the
    // texts of a..d and of the step carry their decimal separator.
    TormentaAceptada AceptadaCon(const ConfiguracionRegional& regional) const {
        return AceptadaDe(calculada_, regional, FormatoGeneral(paso_, regional));
    }

    const Tormenta& T() const { return aceptada_.tormenta; }
    int N() const { return T().NumIntervalos; }

    py::array_t<double> Arreglo(const Bloques& bloques) const {
        py::array_t<double> a(N());
        auto m = a.mutable_unchecked<1>();
        for (int k = 1; k <= N(); ++k) m(k - 1) = bloques[k];
        return a;
    }
    py::array_t<double> Bloques_() const { return Arreglo(T().Hietograma); }
    py::array_t<double> Incrementos() const { return Arreglo(T().Incremento); }
    py::array_t<double> Inicios() const {
        py::array_t<double> a(N());
        auto m = a.mutable_unchecked<1>();
        for (int k = 1; k <= N(); ++k) m(k - 1) = (k - 1) * T().DeltaT;
        return a;
    }
    py::array_t<double> Intensidades() const {
        py::array_t<double> a(N());
        auto m = a.mutable_unchecked<1>();
        for (int k = 1; k <= N(); ++k) m(k - 1) = T().Hietograma[k] * 60 / T().DeltaT;
        return a;
    }
    // The total as the JSON states it: the computed blocks added up.
    double Total() const {
        double total = 0;
        for (int k = 1; k <= N(); ++k) total += T().Incremento[k];
        return total;
    }
    std::vector<std::string> Avisos() const {
        std::vector<std::string> textos;
        for (const Aviso& a : avisos_) {
            // As pluvenco-cli: only the series file cannot carry such a
            // step, and write_swmm says so when it writes one.
            if (a.tipo == TipoAviso::PasoNoEntero) continue;
            textos.push_back(TextoAviso(a, aceptada_, ConfiguracionRegional{}));
        }
        return textos;
    }
    py::object Pico() const {
        const auto pico = PicoUsado(aceptada_.forma);
        return pico ? py::object(py::float_(*pico)) : py::object(py::none());
    }

    void Escribir(Salida salida, py::handle ruta, const OpcionesSalida& opciones) const {
        const std::string destino = Ruta(ruta);
        const auto bytes = BytesSalida(salida, AceptadaCon(opciones.regional), opciones);
        if (const auto error = EscribirArchivoCompleto(destino, *bytes)) ErrorDeSistema(error->Mensaje());
    }
    void EscribirInforme(py::handle ruta, const std::string& decimal) const {
        OpcionesSalida o;
        o.regional = ConDecimal(decimal);
        Escribir(Salida::Informe, ruta, o);
    }
    void EscribirSwmm(py::handle ruta) const {
        Escribir(Salida::Swmm, ruta, {});
        if (const auto aviso = AvisoHorasSWMM(aceptada_, "write_swmm_inp")) {
            py::module_::import("warnings").attr("warn")(*aviso, py::arg("stacklevel") = 2);
        }
    }
    void EscribirEntradaSwmm(py::handle ruta, std::optional<std::string> nombre) const {
        OpcionesSalida o;
        // As in pluvenco-cli, the gage and the series take the file's name.
        o.nombre = nombre ? *nombre : std::filesystem::path(Ruta(ruta)).stem().string();
        Escribir(Salida::EntradaSwmm, ruta, o);
    }
    void EscribirCsv(py::handle ruta, const std::string& decimal) const {
        OpcionesSalida o;
        o.regional = ConDecimal(decimal);
        Escribir(Salida::Csv, ruta, o);
    }
    void EscribirJson(py::handle ruta) const { Escribir(Salida::Json, ruta, {}); }
    // The HEC-RAS block, or Rejected with the words pluvenco-cli prints; a
    // sum off the storm's total is a UserWarning, as pluvenco-cli warns.
    std::string TextoHecRas() const {
        auto bloque = BloqueHecRas(aceptada_, ConfiguracionRegional{});
        if (const auto* rechazo = std::get_if<RechazoHecRas>(&bloque)) throw Rechazada(rechazo->mensaje);
        auto& escrito = std::get<PrecipitacionHecRas>(bloque);
        if (const auto aviso = AvisoSumaHecRas(escrito, ConfiguracionRegional{})) {
            py::module_::import("warnings").attr("warn")(*aviso, py::arg("stacklevel") = 2);
        }
        return std::move(escrito.bytes);
    }
    void EscribirHecRas(py::handle ruta) const {
        const std::string destino = Ruta(ruta);
        const std::string bytes = TextoHecRas();
        if (const auto error = EscribirArchivoCompleto(destino, bytes)) ErrorDeSistema(error->Mensaje());
    }
    std::string Json() const { return *BytesSalida(Salida::Json, aceptada_, {}); }
    py::object Diccionario() const { return py::module_::import("json").attr("loads")(Json()); }

    std::string Repr() const {
        const ConfiguracionRegional punto;
        return "<pluvenco.Storm " + std::string(NombreCurva(T().CurvaDGC ? Curva::Dgc : Curva::Idf)) +
               " " + std::string(NombreOrden(aceptada_.forma.orden)) + ", " + std::to_string(T().Duracion) +
               " min en " + std::to_string(N()) + " bloques de " + FormatoGeneral(T().DeltaT, punto) +
               " min, " + FormatoGeneral(Total(), punto) + " mm>";
    }

    const TormentaAceptada& Aceptada() const { return aceptada_; }

private:
    TormentaCalculada calculada_;
    double paso_;
    TormentaAceptada aceptada_;
    std::vector<Aviso> avisos_;
};

Storm CalcularStorm(const py::args& posicionales, const py::kwargs& nombrados) {
    if (!posicionales.empty()) {
        throw py::type_error("storm() solo admite argumentos por nombre (duration=60, step=10...)");
    }
    ParametrosTormenta p;
    p.maxIntervalos = kMaxIntervalos;
    std::optional<double> pico;
    bool hayPico = false;
    std::vector<Campo> dados;
    for (const auto& [clave, valor] : nombrados) {
        const std::string nombre = py::str(clave);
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
        if (nombre == "peak") {
            if (valor.is_none()) continue;
            hayPico = true;
            pico = Numero(valor, nombre);
            continue;
        }
        if (nombre == "area" || nombre == "factor") {
            if (valor.is_none()) continue;
            const double v = Numero(valor, nombre);
            if (!std::isfinite(v) || !(v > 0)) {
                throw py::value_error(nombre == "area"
                                          ? "area necesita la superficie de la cuenca en km², un número mayor que 0"
                                          : "factor necesita el factor de lluvia, un número mayor que 0 (1 deja "
                                            "la lluvia igual)");
            }
            (nombre == "area" ? p.forma.area : p.forma.factor) = v;
            continue;
        }
        bool conocido = false;
        for (const Argumento& a : kArgumentos) {
            if (nombre != a.nombre) continue;
            conocido = true;
            if (valor.is_none()) break;   // as not given; named below if the curve needs it
            p[a.campo] = Numero(valor, nombre);
            dados.push_back(a.campo);
        }
        if (!conocido) throw py::type_error("storm() no tiene el argumento '" + nombre + "'");
    }
    for (const Argumento& a : kArgumentos) {
        if (Necesario(p.curva, a.campo) && std::find(dados.begin(), dados.end(), a.campo) == dados.end()) {
            throw py::type_error("falta el argumento '" + std::string(a.nombre) + "': la curva " +
                                 std::string(NombreCurva(p.curva)) + " lo necesita");
        }
    }
    if (hayPico) {
        if (!AdmitePico(p.forma.orden)) {
            throw py::value_error("peak solo vale con order=\"general\" u order=\"chicago\"");
        }
        if (!(*pico >= 0 && *pico <= 1)) {
            throw py::value_error("peak necesita un número entre 0 y 1 (la posición del pico como "
                                  "fracción de la duración: 0.3333 para 1/3, 0.375, 0.5)");
        }
        p.forma.pico = pico;
    }
    if (EsScs(p.forma.orden) && RedondearAlPar(p.duracion) != kDuracionScs) {
        throw py::value_error("las tormentas SCS (" + std::string(NombreOrden(p.forma.orden)) +
                              ") son de 24 horas: duration debe ser 1440 min");
    }

    const ResultadoCalculo resultado = CalcularTormenta(p);
    if (const auto* rechazo = std::get_if<Rechazo>(&resultado)) throw Rechazada(rechazo->mensaje);
    return Storm(std::get<TormentaCalculada>(resultado), p.paso);
}

}  // namespace
}  // namespace pluvenco::python

PYBIND11_MODULE(_nucleo, m) {
    using namespace pluvenco::python;
    m.doc() = "Núcleo de Pluvenco: hietogramas de tormentas de diseño por bloques alternados.";
    m.attr("__version__") = pluvenco::kVersionPaquete;

    py::register_exception<Rechazada>(m, "Rejected", PyExc_ValueError);

    py::class_<Storm>(m, "Storm", "Una tormenta calculada y aceptada.")
        .def_property_readonly("blocks", &Storm::Bloques_,
                               "Lluvia de cada bloque en mm, en orden de tiempo (numpy).")
        .def_property_readonly("increments", &Storm::Incrementos,
                               "Los bloques tal como se calculan de la curva, antes de ordenarlos (mm).")
        .def_property_readonly("start_min", &Storm::Inicios, "Minuto en que empieza cada bloque.")
        .def_property_readonly("intensity_mm_h", &Storm::Intensidades, "Intensidad de cada bloque en mm/h.")
        .def_property_readonly("step_min", [](const Storm& s) { return s.T().DeltaT; },
                               "Intervalo usado en minutos (acortado si no divide la duración).")
        .def_property_readonly("duration_min", [](const Storm& s) { return int(s.T().Duracion); },
                               "Duración en minutos enteros, como la lee la ventana.")
        .def_property_readonly("n", &Storm::N, "Número de bloques.")
        .def_property_readonly("total_mm", &Storm::Total, "Lluvia total de la tormenta en mm.")
        .def_property_readonly("depth_top_mm", [](const Storm& s) { return s.T().Maximo; },
                               "Tope del eje de lluvia del gráfico (mm).")
        .def_property_readonly("intensity_top_mm_h",
                               [](const Storm& s) { return s.T().Maximo * 60 / s.T().DeltaT; },
                               "Tope del eje de intensidad del gráfico (mm/h).")
        .def_property_readonly("curve", [](const Storm& s) {
            return std::string(pluvenco::NombreCurva(s.T().CurvaDGC ? pluvenco::Curva::Dgc : pluvenco::Curva::Idf));
        }, "\"idf\" o \"dgc\".")
        .def_property_readonly("order", [](const Storm& s) {
            return std::string(pluvenco::NombreOrden(s.Aceptada().forma.orden));
        }, "La forma: \"general\", \"centrada\", \"general-media\", \"chicago\", \"scs-i\", "
           "\"scs-ia\", \"scs-ii\" o \"scs-iii\".")
        .def_property_readonly("area", [](const Storm& s) { return s.Aceptada().forma.area; },
                               "Superficie de la cuenca en km², o None si no se dio.")
        .def_property_readonly("k_a", [](const Storm& s) -> std::optional<double> {
            const auto& area = s.Aceptada().forma.area;
            if (!area) return std::nullopt;
            return pluvenco::ReduccionAreal(*area);
        }, "Reducción areal K_A de la 5.2-IC (2016) de la superficie, o None.")
        .def_property_readonly("factor", [](const Storm& s) { return s.Aceptada().forma.factor; },
                               "Factor de lluvia, o None si no se dio.")
        .def_property_readonly("peak", &Storm::Pico, "Posición del pico (0..1), o None.")
        .def_property_readonly("warnings", &Storm::Avisos,
                               "Avisos de la tormenta, con los textos de pluvenco-cli.")
        .def("write_report", &Storm::EscribirInforme, py::arg("path"), py::kw_only(),
             py::arg("decimal") = ".",
             "Escribe el informe de resultados (el de \"Guardar Resultados...\").")
        .def("write_swmm", &Storm::EscribirSwmm, py::arg("path"),
             "Escribe la serie temporal para SWMM (el archivo .dat). Sus horas van en minutos "
             "enteros: con un intervalo que no lo es, avisa (UserWarning) y write_swmm_inp la da exacta.")
        .def("write_swmm_inp", &Storm::EscribirEntradaSwmm, py::arg("path"), py::kw_only(),
             py::arg("name") = py::none(),
             "Escribe las secciones [RAINGAGES] y [TIMESERIES] de un .inp de SWMM; "
             "el nombre es el del archivo si no se da.")
        .def("write_csv", &Storm::EscribirCsv, py::arg("path"), py::kw_only(), py::arg("decimal") = ".",
             "Escribe una fila por bloque en CSV.")
        .def("write_json", &Storm::EscribirJson, py::arg("path"), "Escribe la tormenta en JSON.")
        .def("write_hecras", &Storm::EscribirHecRas, py::arg("path"),
             "Escribe el hidrograma de precipitación de HEC-RAS (el de pluvenco-cli --hecras): "
             "Interval= con la palabra de HEC-RAS para el intervalo y Precipitation Hydrograph= con la "
             "lluvia de cada bloque en mm, diez por línea en campos de 8 caracteres, con punto decimal y "
             "fin de línea CR LF. En el archivo .u sustituye esas dos líneas y los valores que siguen, en "
             "la condición de lluvia del área 2D; el proyecto debe estar en unidades SI. Un intervalo sin "
             "palabra de HEC-RAS o un bloque de 100000 mm o más lanza pluvenco.Rejected sin escribir nada.")
        .def("hecras_text", &Storm::TextoHecRas,
             "El mismo texto que escribe write_hecras (con fin de línea CR LF), o pluvenco.Rejected.")
        .def("to_dict", &Storm::Diccionario, "Las mismas claves que el JSON de pluvenco-cli.")
        .def("__repr__", &Storm::Repr);

    m.def("storm", &CalcularStorm,
          "storm(*, curve=\"idf\", order=\"general\", peak=None, area=None, factor=None, duration, step,\n"
          "      p24, fr, a, b, c, d)\n\n"
          "Calcula una tormenta de diseño. Solo argumentos por nombre. curve=\"dgc\" necesita p24 y fr;\n"
          "curve=\"idf\" (I = c / (D^a + b)^d, I en mm/h, D en minutos) necesita a, b, c y d.\n"
          "order=\"scs-i\", \"scs-ia\", \"scs-ii\" o \"scs-iii\": tormentas de 24 horas del NRCS (duration=1440).\n"
          "area (km²) multiplica la lluvia por la reducción areal K_A de la 5.2-IC (2016), 1 - log10(A)/15\n"
          "desde 1 km²; factor la multiplica por un factor de lluvia. Ambos mayores que 0.\n"
          "Una tormenta que Pluvenco rechaza lanza pluvenco.Rejected con el mensaje de la ventana.");
}
