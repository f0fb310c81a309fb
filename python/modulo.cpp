// The storm core for Python: `pluvenco.storm(...)` computes a storm from
// numbers with the same rules, checks and messages as pluvenco-cli, and its
// files are those of pluvenco-cli, byte for byte.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "aceptada.h"
#include "lectura_argumentos.h"
#include "calculo.h"
#include "configuracion_regional.h"
#include "conversiones.h"
#include "destino.h"
#include "errores.h"
#include "firmas.h"
#include "parametros.h"
#include "precipitacion_hecras.h"
#include "salida_tormenta.h"
#include "textos_aviso.h"
#include "tormentas_scs.h"
#include "vectorizado.h"
#include "version.h"

namespace py = pybind11;

namespace pluvenco::python {
namespace {

// SWMM's files, as the report, are written in Windows-1252 with CR LF.
constexpr const char* kCodificacionSwmm = "cp1252";

// Holds one accepted storm, built once from a TormentaCalculada by Aceptar with the default
// settings. Every property and writer reads aceptada_, so an instance never changes after
// construction. The JSON bytes are produced on first need and cached in json_, which also backs
// ==, hash, to_dict and pickling by inputs.
class Storm {
public:
    explicit Storm(TormentaCalculada calculada) : aceptada_(Aceptar(std::move(calculada))) {}

    // The accepted storm as pluvenco-cli makes it under the settings: the
    // texts of a..d and of the step carry their decimal separator.
    TormentaAceptada AceptadaCon(const ConfiguracionRegional& regional) const {
        // A new acceptance is built on each call from the stored computed storm, so a writer
        // asking for decimal="," leaves aceptada_ and its default-setting texts untouched.
        return AceptadaDe(T(), regional, FormatoGeneral(Entrada().paso, regional));
    }

    const TormentaCalculada& T() const { return aceptada_.tormenta; }

    const ParametrosTormenta& Entrada() const { return T().entrada; }
    int N() const { return T().Bloques(); }

    // Block k (0 first) of each array.
    template <class Valor>
    py::array_t<double> Arreglo(Valor valor) const {
        // Arreglo calls valor(k) for k from 0 to N-1 in order and writes each result into a fresh
        // array; Acumulada depends on that order.
        py::array_t<double> a(N());
        auto m = a.mutable_unchecked<1>();
        for (int k = 0; k < N(); ++k) m(k) = valor(static_cast<std::size_t>(k));
        return a;
    }
    static py::array_t<double> Copia(const std::vector<double>& bloques) {
        // With no base object, pybind11 copies the data into memory the array owns, so each access
        // gives a new array the caller may change without touching the storm.
        return py::array_t<double>(static_cast<py::ssize_t>(bloques.size()), bloques.data());
    }
    py::array_t<double> Bloques_() const { return Copia(T().hietograma); }
    py::array_t<double> Incrementos() const { return Copia(T().calculados); }
    py::array_t<double> Inicios() const {
        // With a step of 10, the starts are 0, 10, 20 and so on, and Finales gives 10, 20, 30.
        return Arreglo([&](std::size_t k) { return static_cast<double>(k) * T().paso; });
    }
    py::array_t<double> Finales() const {
        return Arreglo([&](std::size_t k) { return static_cast<double>(k + 1) * T().paso; });
    }
    py::array_t<double> Intensidades() const {
        return Arreglo([&](std::size_t k) { return Intensidad(T().hietograma[k], T().paso); });
    }
    // The depth fallen by the end of each block, added up in time order.
    py::array_t<double> Acumulada() const {
        double suma = 0;
        // suma is captured by reference and carried from one call to the next: blocks 1, 3, 2 give
        // 1, 4, 6.
        return Arreglo([&](std::size_t k) { return suma += T().hietograma[k]; });
    }
    // The total as the JSON states it: the computed blocks added up.
    double Total() const { return LluviaCalculada(T().calculados); }
    std::vector<std::string> Avisos() const {
        std::vector<std::string> textos;
        for (const Aviso& a : T().avisos) {
            // As pluvenco-cli: only the series file cannot carry such a
            // step, and write_swmm says so when it writes one.
            if (a.tipo == TipoAviso::PasoNoEntero) continue;
            // Warning texts always use the default settings, whatever separator a writer is later
            // given.
            textos.push_back(TextoAviso(a, aceptada_, ConfiguracionRegional{}));
        }
        return textos;
    }
    void EmitirAvisos() const {
        for (const std::string& aviso : Avisos()) Avisar(aviso);
    }
    py::object Pico() const {
        const auto pico = PicoUsado(T().forma);
        // None when PicoUsado gives no peak for the storm's shape.
        return pico ? py::object(py::float_(*pico)) : py::object(py::none());
    }

    // A parameter as given, or None when the storm's curve does not take it.
    py::object Parametro(Campo campo) const {
        // E.g. an idf storm answers None for p24 and fr.
        if (!EsNecesario(Entrada().curva, campo)) return py::none();
        return py::float_(Entrada()[campo]);
    }
    // The arguments of storm() that make this storm again: the JSON's "inputs".
    py::dict Entradas() const {
        py::dict d;
        d["curve"] = std::string(NombreCurva(Entrada().curva));
        d["order"] = std::string(NombreOrden(Entrada().forma.orden));
        const std::pair<const char*, Campo> campos[] = {
            {"duration", Campo::duracion}, {"step", Campo::paso}, {"p24", Campo::p24}, {"fr", Campo::fr},
            {"a", Campo::a},          {"b", Campo::b},      {"c", Campo::c},     {"d", Campo::d}};
        for (const auto& [nombre, campo] : campos) {
            py::object valor = Parametro(campo);
            if (!valor.is_none()) d[nombre] = valor;
        }
        // peak, area and factor are stored even when None, so storm(**inputs) passes None, which
        // LeerParametros reads as not given.
        d["peak"] = Entrada().forma.pico;
        d["area"] = Entrada().forma.area;
        d["factor"] = Entrada().forma.factor;
        return d;
    }

    std::string Bytes(Salida salida, const OpcionesSalida& opciones) const {
        return *BytesSalida(salida, AceptadaCon(opciones.regional), opciones);
    }
    // What SWMM does with the series file's whole minutes and two decimals.
    void AvisosSwmm() const {
        // Both warnings name write_swmm_inp, the writer that keeps the storm exact.
        if (const auto aviso = AvisoHorasSWMM(aceptada_, "write_swmm_inp")) Avisar(*aviso);
        if (const auto aviso = AvisoRedondeoSWMM(aceptada_, ConfiguracionRegional{}, "write_swmm_inp")) {
            Avisar(*aviso);
        }
    }
    std::string TextoSwmm() const {
        AvisosSwmm();
        return Bytes(Salida::Swmm, {});
    }
    std::string TextoEntradaSwmm(const py::object& nombre, const std::optional<std::string>& ruta) const {
        OpcionesSalida o;
        // As in pluvenco-cli, the gage and the series take the file's name.
        if (!nombre.is_none()) {
            o.nombre = Texto(nombre, "name");
        } else if (ruta) {
            // E.g. a path "datos/tormenta1.dat" names the gage and series "tormenta1"; with
            // neither a name nor a path, o.nombre keeps its default.
            o.nombre = std::filesystem::path(*ruta).stem().string();
        }
        return Bytes(Salida::EntradaSwmm, o);
    }
    std::string BytesInforme(const std::string& decimal) const {
        OpcionesSalida o;
        o.regional = ConDecimal(decimal);
        return Bytes(Salida::Informe, o);
    }

    void EscribirInforme(py::handle destino, const std::string& decimal) const {
        // A text stream receives the report decoded as Windows-1252, the same encoding the file
        // has on disk.
        EscribirEn(destino, BytesInforme(decimal), "cp1252");
    }
    void EscribirSwmm(py::handle destino) const { EscribirEn(destino, TextoSwmm(), kCodificacionSwmm); }
    void EscribirEntradaSwmm(py::handle destino, const py::object& nombre) const {
        // RutaDe is resolved before writing, so an open file's name attribute also names the gage.
        EscribirEn(destino, TextoEntradaSwmm(nombre, RutaDe(destino)), kCodificacionSwmm);
    }
    void EscribirCsv(py::handle destino, const std::string& decimal) const {
        OpcionesSalida o;
        o.regional = ConDecimal(decimal);
        EscribirEn(destino, Bytes(Salida::Csv, o), "utf-8");
    }
    void EscribirJson(py::handle destino) const { EscribirEn(destino, Json(), "utf-8"); }
    const std::string& Json() const {
        // Built once with the default settings; json_ is mutable so that const methods can fill
        // it.
        if (!json_) json_ = *BytesSalida(Salida::Json, aceptada_, {});
        return *json_;
    }
    // The HEC-RAS block, or Rejected with the words pluvenco-cli prints; a
    // sum off the storm's total is a StormWarning, as pluvenco-cli warns.
    std::string TextoHecRas() const {
        auto bloque = BloqueHecRas(aceptada_, ConfiguracionRegional{});
        // The refusal carries only the message, so the Rejected raised has field, value and range
        // left at None.
        if (const auto* rechazo = std::get_if<RechazoHecRas>(&bloque)) LanzarRechazo(Rechazo{rechazo->mensaje});
        auto& escrito = std::get<PrecipitacionHecRas>(bloque);
        // The warning is issued before the text is returned, so hecras_text warns as well as
        // write_hecras.
        if (const auto aviso = AvisoSumaHecRas(escrito, ConfiguracionRegional{})) Avisar(*aviso);
        return std::move(escrito.bytes);
    }
    // A text stream gets the block decoded as ASCII; under surrogateescape, any byte above 127
    // would become a lone surrogate.
    void EscribirHecRas(py::handle destino) const { EscribirEn(destino, TextoHecRas(), "ascii"); }
    // Parsing the cached JSON gives exactly the keys and values the JSON file holds.
    py::object Diccionario() const { return py::module_::import("json").attr("loads")(Json()); }

    py::object Pandas(const py::object& inicio) const;

    std::string Repr() const {
        const ConfiguracionRegional punto;
        // The curve is read from the computed relation, as the curve property reads it; numbers
        // use the point decimal.
        return "<pluvenco.Storm " + std::string(NombreCurva(T().relacion.dgc ? Curva::Dgc : Curva::Idf)) +
               " " + std::string(NombreOrden(T().forma.orden)) + ", " + std::to_string(T().duracion) +
               " min en " + std::to_string(N()) + " bloques de " + FormatoGeneral(T().paso, punto) +
               " min, " + FormatoGeneral(Total(), punto) + " mm>";
    }

    const TormentaAceptada& Aceptada() const { return aceptada_; }

private:
    // The storm kept once, with the texts of the default settings.
    static TormentaAceptada Aceptar(TormentaCalculada calculada) {
        // The default settings fix the step's text that every later use of aceptada_ sees.
        const ConfiguracionRegional punto;
        std::string textoPaso = FormatoGeneral(calculada.entrada.paso, punto);
        return AceptadaDe(std::move(calculada), punto, textoPaso);
    }

    TormentaAceptada aceptada_;
    mutable std::optional<std::string> json_;
};

py::object Storm::Pandas(const py::object& inicio) const {
    py::module_ pd;
    try {
        pd = py::module_::import("pandas");
    } catch (py::error_already_set& e) {
        // Only ImportError is reworded; any other error raised while importing pandas goes on as
        // it was.
        if (!e.matches(PyExc_ImportError)) throw;
        throw py::import_error("to_pandas necesita pandas (en Debian, el paquete python3-pandas)");
    }
    py::dict columnas;
    // Block numbers run from 1 to N, one more than the index k.
    py::array_t<long> bloque(N());
    auto b = bloque.mutable_unchecked<1>();
    for (int k = 0; k < N(); ++k) b(k) = k + 1;
    columnas["block"] = bloque;
    columnas["start_min"] = Inicios();
    columnas["end_min"] = Finales();
    columnas["depth_mm"] = Bloques_();
    columnas["cumulative_mm"] = Acumulada();
    columnas["intensity_mm_h"] = Intensidades();
    if (inicio.is_none()) return pd.attr("DataFrame")(columnas);
    // Each block at its start: the storm's start plus the minutes before it.
    py::object comienzo = pd.attr("Timestamp")(inicio);
    // With start at midnight and a step of 10, the index reads 00:00, 00:10, 00:20, under the
    // index name "time".
    py::object indice = pd.attr("DatetimeIndex")(
        comienzo + pd.attr("to_timedelta")(columnas["start_min"], py::arg("unit") = "min"), py::arg("name") = "time");
    return pd.attr("DataFrame")(columnas, py::arg("index") = indice);
}

// The storm of the parameters, without its warnings.
Storm Calcular(const ParametrosTormenta& p) {
    const ResultadoCalculo resultado = CalcularTormenta(p);
    // LanzarRechazo never returns, so std::get only ever sees a computed storm.
    if (const auto* rechazo = std::get_if<Rechazo>(&resultado)) LanzarRechazo(*rechazo);
    return Storm(std::get<TormentaCalculada>(resultado));
}

Storm CalcularStorm(const py::args& posicionales, const py::kwargs& nombrados) {
    Storm s = Calcular(LeerParametros(posicionales, nombrados));
    // Warnings are emitted only once the storm is computed; a rejected storm warns nothing.
    s.EmitirAvisos();
    return s;
}

// storm() as declared: every argument by name, so help() and
// inspect.signature show them. The values go through the same reader as a
// call that does not fit the declaration, which words its error.
Storm CalcularDeclarada(py::object curve, py::object order, py::object peak, py::object area, py::object factor,
                        py::object duration, py::object step, py::object p24, py::object fr, py::object a,
                        py::object b, py::object c, py::object d) {
    // None values are passed through as they are; LeerParametros reads them as not given, so the
    // None defaults of p24, fr and a to d mean absent.
    py::kwargs nombrados;
    const std::pair<const char*, py::object*> valores[] = {
        {"curve", &curve}, {"order", &order}, {"peak", &peak}, {"area", &area}, {"factor", &factor},
        {"duration", &duration}, {"step", &step}, {"p24", &p24}, {"fr", &fr},
        {"a", &a}, {"b", &b}, {"c", &c}, {"d", &d}};
    // All thirteen names are always present, so curve and order always arrive, filled from their
    // declared defaults.
    for (const auto& [nombre, valor] : valores) nombrados[nombre] = *valor;
    return CalcularStorm(py::args(), nombrados);
}

// A pickled storm made again from its inputs, without warning again.
Storm Rehacer(const py::dict& entradas) {
    // The dict from Entradas holds None for the fields the curve does not take, and the reader
    // skips them.
    return Calcular(LeerParametros(py::args(), py::kwargs(entradas)));
}

// The help of the order property and of storm() names the orders from the
// core's table of shapes; Python keeps the texts for the life of the process.
const char* DocumentoOrden() {
    static const std::string texto = "La forma: " + ListaOrdenes("\"", "\"") + ".";
    return texto.c_str();
}

const char* DocumentoStorm() {
    static const std::string texto =
        "Calcula una tormenta de diseño. Solo argumentos por nombre. curve=\"dgc\" necesita p24 y fr;\n"
        "curve=\"idf\" (I = c / (D^a + b)^d, I en mm/h, D en minutos) necesita a, b, c y d.\n"
        "order=" + ListaOrdenes("\"", "\"", EsScs) + ": tormentas de 24 horas del NRCS (duration=" +
        std::to_string(static_cast<int>(kDuracionScs)) + ").\n"
        "area (km²) multiplica la lluvia por la reducción areal K_A de la 5.2-IC (2016), 1 - log10(A)/15\n"
        "desde 1 km²; factor la multiplica por un factor de lluvia. Ambos mayores que 0.\n"
        "Cada aviso de la tormenta se emite también con warnings.warn (pluvenco.StormWarning).\n"
        "Una tormenta que Pluvenco rechaza lanza pluvenco.Rejected, que nombra el argumento y su rango.";
    return texto.c_str();
}

// What a Storm shows: its blocks, its numbers and what made it.
void DefinirPropiedades(py::class_<Storm>& clase) {
    // Array properties give a fresh copy on each read; the scalar ones read the computed storm, so
    // step_min can differ from the step given.
    clase
        .def_property_readonly("blocks", &Storm::Bloques_,
                               "Lluvia de cada bloque en mm, en orden de tiempo (numpy).")
        .def_property_readonly("increments", &Storm::Incrementos,
                               "Los bloques tal como se calculan de la curva, antes de ordenarlos (mm).")
        .def_property_readonly("start_min", &Storm::Inicios, "Minuto en que empieza cada bloque.")
        .def_property_readonly("end_min", &Storm::Finales, "Minuto en que acaba cada bloque.")
        .def_property_readonly("cumulative_mm", &Storm::Acumulada,
                               "Lluvia caída al final de cada bloque en mm, en orden de tiempo.")
        .def_property_readonly("intensity_mm_h", &Storm::Intensidades, "Intensidad de cada bloque en mm/h.")
        .def_property_readonly("step_min", [](const Storm& s) { return s.T().paso; },
                               "Intervalo usado en minutos (acortado si no divide la duración).")
        .def_property_readonly("duration_min", [](const Storm& s) { return s.T().duracion; },
                               "Duración en minutos enteros, como la lee la ventana.")
        .def_property_readonly("n", &Storm::N, "Número de bloques.")
        .def_property_readonly("total_mm", &Storm::Total, "Lluvia total de la tormenta en mm.")
        .def_property_readonly("depth_top_mm", [](const Storm& s) { return s.T().topeProfundidad; },
                               "Tope del eje de lluvia del gráfico (mm).")
        .def_property_readonly("intensity_top_mm_h",
                               [](const Storm& s) { return s.T().topeIntensidad; },
                               "Tope del eje de intensidad del gráfico (mm/h).")
        .def_property_readonly("curve", [](const Storm& s) {
            return std::string(pluvenco::NombreCurva(s.T().relacion.dgc ? pluvenco::Curva::Dgc : pluvenco::Curva::Idf));
        }, "\"idf\" o \"dgc\".")
        .def_property_readonly("order", [](const Storm& s) {
            return std::string(pluvenco::NombreOrden(s.T().forma.orden));
        }, DocumentoOrden())
        .def_property_readonly("area", [](const Storm& s) { return s.T().forma.area; },
                               "Superficie de la cuenca en km², o None si no se dio.")
        .def_property_readonly("k_a", [](const Storm& s) -> std::optional<double> {
            // k_a exists only when an area was given; otherwise it is None, like area itself.
            const auto& area = s.T().forma.area;
            if (!area) return std::nullopt;
            return pluvenco::ReduccionAreal(*area);
        }, "Reducción areal K_A de la 5.2-IC (2016) de la superficie, o None.")
        .def_property_readonly("factor", [](const Storm& s) { return s.T().forma.factor; },
                               "Factor de lluvia, o None si no se dio.")
        .def_property_readonly("peak", &Storm::Pico, "Posición del pico usada (0..1), o None.")
        .def_property_readonly("warnings", &Storm::Avisos,
                               "Avisos de la tormenta, con los textos de pluvenco-cli.")
        .def_property_readonly("inputs", &Storm::Entradas,
                               "Los argumentos de storm() que la hacen: pluvenco.storm(**s.inputs) == s.");
    // One read-only property per parameter, named as storm()'s keyword, so s.p24 and the like
    // mirror the call.
    const std::pair<const char*, pluvenco::Campo> parametros[] = {
        {"duration", pluvenco::Campo::duracion}, {"step", pluvenco::Campo::paso}, {"p24", pluvenco::Campo::p24},
        {"fr", pluvenco::Campo::fr},       {"a", pluvenco::Campo::a},      {"b", pluvenco::Campo::b},
        {"c", pluvenco::Campo::c},          {"d", pluvenco::Campo::d}};
    for (const auto& [nombre, campo] : parametros) {
        // [campo = campo] copies the loop's binding into each closure, so every property keeps its
        // own field after the loop ends.
        clase.def_property_readonly(nombre, [campo = campo](const Storm& s) { return s.Parametro(campo); },
                                    (std::string("El argumento ") + nombre +
                                     " tal como se dio, o None si la curva no lo usa.").c_str());
    }
}

// What a Storm writes and gives, and how it copies, compares and pickles.
void DefinirMetodos(py::class_<Storm>& clase) {
    clase
        .def("write_report", &Storm::EscribirInforme, py::arg("path"), py::kw_only(),
             py::arg("decimal") = ".",
             "Escribe el informe de resultados (el de \"Guardar Resultados...\") en una ruta o un "
             "archivo abierto (en Windows-1252).")
        .def("write_swmm", &Storm::EscribirSwmm, py::arg("path"),
             "Escribe la serie temporal para SWMM (el archivo .dat) en una ruta o un archivo abierto. "
             "Sus horas van en minutos enteros y su lluvia con dos decimales: cuando eso cambia la "
             "tormenta, avisa (pluvenco.StormWarning) y write_swmm_inp la da exacta.")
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
        .def("swmm_text", [](const Storm& s) { return TextoDe(s.TextoSwmm(), kCodificacionSwmm); },
             "El contenido de write_swmm, con sus mismos avisos: .encode(\"cp1252\") da los bytes del archivo.")
        .def("swmm_inp_text", [](const Storm& s, const py::object& nombre) {
            // No path is passed here, so without a name the gage keeps the default name.
            return TextoDe(s.TextoEntradaSwmm(nombre, std::nullopt), kCodificacionSwmm);
        }, py::kw_only(), py::arg("name") = py::none(),
           "El contenido de write_swmm_inp; el pluviómetro se llama name (\"Pluvenco\" si no se da).")
        .def("report_bytes", [](const Storm& s, const std::string& decimal) {
            return py::bytes(s.BytesInforme(decimal));
        }, py::kw_only(), py::arg("decimal") = ".", "Los bytes de write_report.")
        .def("to_dict", &Storm::Diccionario, "Las mismas claves que el JSON de pluvenco-cli.")
        .def("to_pandas", &Storm::Pandas, py::kw_only(), py::arg("start") = py::none(),
             "Un DataFrame de pandas con una fila por bloque; con start (una fecha y hora), indexado "
             "por la hora de inicio de cada bloque.")
        .def("__eq__", [](const Storm& s, const py::object& otra) -> py::object {
            // Returning NotImplemented lets Python try the other operand and fall back to
            // identity, instead of returning False outright.
            if (!py::isinstance<Storm>(otra)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
            // Equality compares the cached JSON bytes, and __hash__ hashes the same bytes, so
            // storms that compare equal also hash equal.
            return py::bool_(s.Json() == otra.cast<const Storm&>().Json());
        }, py::is_operator())
        .def("__hash__", [](const Storm& s) { return py::hash(py::bytes(s.Json())); })
        .def("__copy__", [](const py::object& s) { return s; })
        .def("__deepcopy__", [](const py::object& s, const py::object&) { return s; }, py::arg("memo"))
        .def("__reduce__", [](const Storm& s) {
            // Only the inputs are pickled; loading calls _rehacer, which computes the storm again
            // from them.
            return py::make_tuple(py::module_::import("pluvenco").attr("_rehacer"),
                                  py::make_tuple(s.Entradas()));
        })
        .def("__repr__", &Storm::Repr);
    // Only the module makes a Storm: Storm() has no constructor, and
    // Storm.__new__ gives no half-made object to read.
    clase.attr("__new__") = py::cpp_function(
        [](const py::args&, const py::kwargs&) -> py::object {
            // Raised on every call, so both Storm(...) and Storm.__new__(Storm) fail before any
            // object exists.
            throw py::type_error("pluvenco.Storm no se crea directamente: use pluvenco.storm(...)");
        },
        py::name("__new__"));
    // Python expects __new__ in a class dict as a staticmethod; PyStaticMethod_New returns a new
    // reference, which reinterpret_steal takes over.
    clase.attr("__new__") = py::reinterpret_steal<py::object>(PyStaticMethod_New(clase.attr("__new__").ptr()));

}

// The core's rules the Python side of storms() reads: the parameters each
// curve needs, and the curve and order a row takes when none is given.
void PonerReglas(py::module_& m) {
    // Maps "dgc" and "idf" each to the tuple of parameter names that curve requires.
    py::dict necesarios;
    for (const Curva curva : {Curva::Dgc, Curva::Idf}) {
        py::list nombres;
        for (const Campo campo : CamposNecesarios(curva)) nombres.append(std::string(NombreParametro(campo)));
        necesarios[py::str(std::string(NombreCurva(curva)))] = py::tuple(nombres);
    }
    m.attr("_NECESARIOS") = necesarios;
    m.attr("_CURVA_POR_DEFECTO") = std::string(NombreCurva(Curva::Idf));
    m.attr("_ORDEN_POR_DEFECTO") = std::string(NombreOrden(Orden::General));
}

}  // namespace
}  // namespace pluvenco::python

PYBIND11_MODULE(_nucleo, m) {
    using namespace pluvenco::python;
    m.doc() = "Núcleo de Pluvenco: hietogramas de tormentas de diseño por bloques alternados.";
    m.attr("__version__") = pluvenco::kVersionPaquete;
    PonerReglas(m);

    // Registered before any function can run, because LanzarRechazo and Avisar use the classes it
    // stores.
    RegistrarErrores(m);

    py::class_<Storm> clase(m, "Storm", py::is_final(),
                            "Una tormenta calculada y aceptada; solo la hacen pluvenco.storm() y "
                            "pluvenco.storms(). Inmutable: copy, deepcopy, pickle, == y hash.");
    DefinirPropiedades(clase);
    DefinirMetodos(clase);

    m.def("_storms", &CalcularTormentas, py::arg("curve_names"), py::arg("curve_codes"), py::arg("order_names"),
          py::arg("order_codes"), py::arg("columns"),
          "El núcleo de pluvenco.storms(): una fila por tormenta, con nombres y arreglos ya difundidos.");
    m.def("_rehacer", &Rehacer, "Rehace una tormenta de sus argumentos (para pickle), sin avisar.");
    // duration and step have no default, which keyword-only arguments allow after defaulted ones;
    // a call that leaves one out fails this overload and goes on to the next.
    m.def("storm", &CalcularDeclarada, py::kw_only(), py::arg("curve") = std::string(pluvenco::NombreCurva(pluvenco::Curva::Idf)),
          py::arg("order") = std::string(pluvenco::NombreOrden(pluvenco::Orden::General)),
          py::arg("peak") = py::none(), py::arg("area") = py::none(), py::arg("factor") = py::none(),
          py::arg("duration"), py::arg("step"), py::arg("p24") = py::none(), py::arg("fr") = py::none(),
          py::arg("a") = py::none(), py::arg("b") = py::none(), py::arg("c") = py::none(),
          py::arg("d") = py::none(), DocumentoStorm());
    // A call that does not fit the declaration (by position, a name storm()
    // does not have, a missing argument) gets the reader's Spanish words.
    m.def("storm", &CalcularStorm);

    // Run after every definition, both storm overloads included, so the signature shown is the
    // first, declared one.
    PonerFirmas(m);
    PonerFirmas(clase);
}
