/*
 * Turns Python arguments into the storm tables. Curve and order names arrive as lists with one
 * code per row, and the numeric columns as a dict of arrays. A LectorFilas is built over raw
 * pointers into those arrays, and CalcularTablas runs with the GIL released. The finished columns
 * then pass to numpy without copies, with object arrays added for the texts. The result is a tuple
 * of the block dict, the storm dict, the refused count and the warned count.
 */
#include "vectorizado.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lectura_argumentos.h"
#include "calculo.h"
#include "conversiones.h"
#include "tablas_tormentas.h"

namespace pluvenco::python {
namespace {

// A column handed to numpy without a copy: the array frees it.
template <class T>
py::array_t<T> ANumpy(Columna<T>&& columna) {
    // The capsule is built before release(), so if building it throws, the unique_ptr still owns
    // and frees the memory; once released, only the capsule frees it.
    py::capsule dueno(columna.datos.get(), [](void* p) { LiberarColumna(p); });
    T* const datos = columna.datos.release();
    return py::array_t<T>(static_cast<py::ssize_t>(columna.largo), datos, dueno);
}

// n places of a numpy object array all holding `valor`.
py::array Objetos(std::size_t n, py::handle valor) {
    py::array objetos = py::module_::import("numpy").attr("empty")(n, py::arg("dtype") = "object");
    // Py_XDECREF drops whatever reference the new slot held, allowing null, so every slot ends
    // owning exactly one reference to valor.
    auto** const d = static_cast<PyObject**>(objetos.mutable_data());
    for (std::size_t i = 0; i < n; ++i) {
        Py_INCREF(valor.ptr());
        Py_XDECREF(d[i]);
        d[i] = valor.ptr();
    }
    return objetos;
}

// Used only to name a row in an error message; returns 0 when no row carries the code.
std::size_t PrimeraFila(const py::array_t<std::int64_t>& codigos, std::size_t codigo) {
    const auto c = codigos.unchecked<1>();
    for (py::ssize_t i = 0; i < c.shape(0); ++i) {
        if (c(i) == static_cast<std::int64_t>(codigo)) return static_cast<std::size_t>(i);
    }
    return 0;
}

// Each entry with a campo is read into LectorFilas::campos, and the others set pico, area or
// factor by their letter.
struct Argumento {
    const char* nombre;
    std::optional<Campo> campo;   // none: the shape's peak, area or factor
    char forma = 0;               // 'p', 'a', 'f'
};
constexpr Argumento kColumnas[] = {
    {"duration", Campo::duracion}, {"step", Campo::paso}, {"p24", Campo::p24}, {"fr", Campo::fr},
    {"a", Campo::a}, {"b", Campo::b}, {"c", Campo::c}, {"d", Campo::d},
    {"peak", std::nullopt, 'p'}, {"area", std::nullopt, 'a'}, {"factor", std::nullopt, 'f'},
};

py::dict DictBloques(ColumnasBloques&& b) {
    py::dict d;
    d["storm"] = ANumpy(std::move(b.tormenta));
    d["block"] = ANumpy(std::move(b.bloque));
    d["start_min"] = ANumpy(std::move(b.inicio));
    d["end_min"] = ANumpy(std::move(b.fin));
    d["depth_mm"] = ANumpy(std::move(b.lluvia));
    d["cumulative_mm"] = ANumpy(std::move(b.acumulada));
    d["intensity_mm_h"] = ANumpy(std::move(b.intensidad));
    return d;
}

// The refusal of each row or None; its warnings as a tuple of texts, one
// empty tuple shared by every storm without any.
py::dict DictTormentas(std::size_t n, ColumnasTormentas&& t) {
    // The storm column is just 0..n-1, matching the row numbers used in the refusal and warning
    // entries.
    Columna<std::int64_t> indice(n);
    for (std::size_t i = 0; i < n; ++i) indice.data()[i] = static_cast<std::int64_t>(i);
    py::array rechazadas = Objetos(n, py::none());
    for (const auto& [i, texto] : t.rechazos) rechazadas[py::int_(i)] = py::str(texto);
    // Rows without warnings all point at this one empty tuple, and only warned rows get a tuple of
    // their own.
    py::array avisos = Objetos(n, py::tuple());
    for (const auto& [i, textos] : t.avisos) {
        py::tuple deLaFila(textos.size());
        for (std::size_t k = 0; k < textos.size(); ++k) deLaFila[k] = py::str(textos[k]);
        avisos[py::int_(i)] = deLaFila;
    }
    py::dict d;
    d["storm"] = ANumpy(std::move(indice));
    d["total_mm"] = ANumpy(std::move(t.total));
    d["step_min"] = ANumpy(std::move(t.paso));
    d["block_count"] = ANumpy(std::move(t.cuenta));
    d["rejected"] = rechazadas;
    d["warnings"] = avisos;
    return d;
}

// The value of each distinct name, and of each row by its name's code.
template <class Valor, class Leer>
std::vector<Valor> PorCodigo(const py::list& nombres, const py::array_t<std::int64_t>& codigos,
                             const char* argumento, Leer leer, std::size_t n) {
    std::vector<Valor> valores;
    // Names are read in list order, so code k means the k-th name. If the third name cannot be
    // read, valores.size() is 2, and the message names the first row whose code is 2.
    for (const py::handle nombre : nombres) {
        const std::string texto = Texto(nombre, argumento);
        const auto valor = leer(texto);
        if (!valor) {
            throw py::value_error(std::string(argumento) + " no vale '" + texto + "' (en la fila " +
                                  std::to_string(PrimeraFila(codigos, valores.size())) + ")");
        }
        valores.push_back(*valor);
    }
    // The codes' length is checked only after every name has been read, so a bad name is reported
    // first.
    if (static_cast<std::size_t>(codigos.size()) != n) throw py::value_error(std::string(argumento) + ": una por fila");
    std::vector<Valor> filas(n);
    const auto c = codigos.unchecked<1>();
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = c(static_cast<py::ssize_t>(i));
        // A negative code, or one at least the number of names, is refused instead of indexing
        // past valores.
        if (k < 0 || static_cast<std::size_t>(k) >= valores.size()) throw py::value_error(std::string(argumento) + ": código fuera de la lista");
        filas[i] = valores[static_cast<std::size_t>(k)];
    }
    return filas;
}

}  // namespace

py::tuple CalcularTormentas(const py::list& nombresCurva, const py::array_t<std::int64_t>& curvas,
                            const py::list& nombresOrden, const py::array_t<std::int64_t>& ordenes,
                            const py::dict& columnas) {
    // n is the number of curve codes, and the order codes and every numeric column must match it.
    const std::size_t n = static_cast<std::size_t>(curvas.size());
    auto curvaDe = PorCodigo<Curva>(nombresCurva, curvas, "curve", CurvaDeNombre, n);
    auto ordenDe = PorCodigo<Orden>(nombresOrden, ordenes, "order", OrdenDeNombre, n);
    // Keeps each array alive, whether converted or borrowed, because fila holds raw pointers into
    // them until CalcularTablas returns.
    std::map<std::string, py::array_t<double, py::array::c_style | py::array::forcecast>> arreglos;
    for (const Argumento& c : kColumnas) {
        if (!columnas.contains(c.nombre)) continue;
        auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(columnas[c.nombre]);
        if (!a || a.ndim() != 1 || static_cast<std::size_t>(a.shape(0)) != n) {
            throw py::value_error(std::string(c.nombre) + " necesita un número por fila");
        }
        arreglos.emplace(c.nombre, std::move(a));
    }

    LectorFilas fila{std::move(curvaDe), std::move(ordenDe), {}};
    fila.maxIntervalos = kMaxIntervalos;
    for (const Argumento& c : kColumnas) {
        const auto it = arreglos.find(c.nombre);
        if (it == arreglos.end()) continue;
        const double* const datos = it->second.data();
        if (c.campo) {
            fila.campos.emplace_back(*c.campo, datos);
        } else {
            (c.forma == 'p' ? fila.pico : c.forma == 'a' ? fila.area : fila.factor) = datos;
        }
    }

    // The core over every row, without the GIL: the arrays read stay held.
    ColumnasBloques bloques;
    ColumnasTormentas tormentas;
    {
        // The arrays in arreglos stay referenced while the core reads them from its threads.
        py::gil_scoped_release sinGil;
        CalcularTablas(n, fila, bloques, tormentas);
    }
    // Counted before tormentas is moved into DictTormentas.
    const std::size_t rechazadas = tormentas.rechazos.size(), conAvisos = tormentas.avisos.size();
    return py::make_tuple(DictBloques(std::move(bloques)), DictTormentas(n, std::move(tormentas)), rechazadas,
                          conAvisos);
}

}  // namespace pluvenco::python
