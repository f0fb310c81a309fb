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

#include "aceptada.h"
#include "argumentos.h"
#include "calculo.h"
#include "conversiones.h"
#include "textos_aviso.h"

namespace pluvenco::python {
namespace {

// A vector handed to numpy without a copy: the array keeps it alive.
template <class T>
py::array_t<T> ANumpy(std::vector<T>&& datos) {
    auto* propio = new std::vector<T>(std::move(datos));
    py::capsule dueno(propio, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    return py::array_t<T>(static_cast<py::ssize_t>(propio->size()), propio->data(), dueno);
}

std::size_t PrimeraFila(const py::array_t<std::int64_t>& codigos, std::size_t codigo) {
    const auto c = codigos.unchecked<1>();
    for (py::ssize_t i = 0; i < c.shape(0); ++i) {
        if (c(i) == static_cast<std::int64_t>(codigo)) return static_cast<std::size_t>(i);
    }
    return 0;
}

// Room for the blocks the rows will give, from their duration and step: a
// guess that saves growing the table, never a limit.
std::size_t BloquesPrevistos(const std::vector<ParametrosTormenta>& filas) {
    double total = 0;
    for (const ParametrosTormenta& p : filas) {
        const double n = std::ceil(p.duracion / p.paso);
        if (n >= 1 && n <= kMaxIntervalos) total += n;
    }
    return static_cast<std::size_t>(total);
}

struct Columna {
    const char* nombre;
    std::optional<Campo> campo;   // none: the shape's peak, area or factor
    char forma = 0;               // 'p', 'a', 'f'
};
constexpr Columna kColumnas[] = {
    {"duration", Campo::DTd}, {"step", Campo::ATd}, {"p24", Campo::PDd}, {"fr", Campo::FRd},
    {"a", Campo::a}, {"b", Campo::b}, {"c", Campo::c}, {"d", Campo::d},
    {"peak", std::nullopt, 'p'}, {"area", std::nullopt, 'a'}, {"factor", std::nullopt, 'f'},
};

// What a row gives back: its blocks go straight to the table.
struct Fila {
    std::string rechazo;                 // empty when accepted
    std::vector<std::string> avisos;
    double total = 0, paso = 0;
    std::int64_t bloques = 0;
};

// The value of each distinct name, and of each row by its name's code.
template <class Valor, class Leer>
std::vector<Valor> PorCodigo(const py::list& nombres, const py::array_t<std::int64_t>& codigos,
                             const char* argumento, Leer leer, std::size_t n) {
    std::vector<Valor> valores;
    for (const py::handle nombre : nombres) {
        const std::string texto = Texto(nombre, argumento);
        const auto valor = leer(texto);
        if (!valor) {
            throw py::value_error(std::string(argumento) + " no vale '" + texto + "' (en la fila " +
                                  std::to_string(PrimeraFila(codigos, valores.size())) + ")");
        }
        valores.push_back(*valor);
    }
    if (static_cast<std::size_t>(codigos.size()) != n) throw py::value_error(std::string(argumento) + ": una por fila");
    std::vector<Valor> filas(n);
    const auto c = codigos.unchecked<1>();
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = c(static_cast<py::ssize_t>(i));
        if (k < 0 || static_cast<std::size_t>(k) >= valores.size()) throw py::value_error(std::string(argumento) + ": código fuera de la lista");
        filas[i] = valores[static_cast<std::size_t>(k)];
    }
    return filas;
}

}  // namespace

py::tuple CalcularTormentas(const py::list& nombresCurva, const py::array_t<std::int64_t>& curvas,
                            const py::list& nombresOrden, const py::array_t<std::int64_t>& ordenes,
                            const py::dict& columnas) {
    const std::size_t n = static_cast<std::size_t>(curvas.size());
    const auto curvaDe = PorCodigo<Curva>(nombresCurva, curvas, "curve", CurvaDeNombre, n);
    const auto ordenDe = PorCodigo<Orden>(nombresOrden, ordenes, "order", OrdenDeNombre, n);
    std::map<std::string, py::array_t<double, py::array::c_style | py::array::forcecast>> arreglos;
    for (const Columna& c : kColumnas) {
        if (!columnas.contains(c.nombre)) continue;
        auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(columnas[c.nombre]);
        if (!a || a.ndim() != 1 || static_cast<std::size_t>(a.shape(0)) != n) {
            throw py::value_error(std::string(c.nombre) + " necesita un número por fila");
        }
        arreglos.emplace(c.nombre, std::move(a));
    }

    std::vector<std::pair<const Columna*, const double*>> leidas;
    for (const Columna& c : kColumnas) {
        const auto it = arreglos.find(c.nombre);
        if (it != arreglos.end()) leidas.emplace_back(&c, it->second.data());
    }

    std::vector<ParametrosTormenta> parametros(n);
    std::vector<Fila> filas(n);
    for (std::size_t i = 0; i < n; ++i) {
        ParametrosTormenta& p = parametros[i];
        p.maxIntervalos = kMaxIntervalos;
        p.curva = curvaDe[i];
        p.forma.orden = ordenDe[i];
        for (const auto& [c, datos] : leidas) {
            const double v = datos[i];
            if (c->campo) {
                p[*c->campo] = v;
            } else {
                (c->forma == 'p' ? p.forma.pico : c->forma == 'a' ? p.forma.area : p.forma.factor) = v;
            }
        }
        if (auto problema = ProblemaDeForma(p, p.forma.pico.has_value())) filas[i].rechazo = std::move(*problema);
    }

    // The core over every row, without the GIL; the blocks go into one table.
    std::vector<std::int64_t> tormenta, bloque;
    std::vector<double> inicio, fin, lluvia, acumulada, intensidad;
    const std::size_t previstos = BloquesPrevistos(parametros);
    for (auto* v : {&tormenta, &bloque}) v->reserve(previstos);
    for (auto* v : {&inicio, &fin, &lluvia, &acumulada, &intensidad}) v->reserve(previstos);
    {
        py::gil_scoped_release sinGil;
        const ConfiguracionRegional punto;
        for (std::size_t i = 0; i < n; ++i) {
            Fila& f = filas[i];
            if (!f.rechazo.empty()) continue;
            const ResultadoCalculo resultado = CalcularTormenta(parametros[i]);
            if (const auto* r = std::get_if<Rechazo>(&resultado)) {
                f.rechazo = ExplicarRechazo(*r, punto);
                continue;
            }
            const TormentaCalculada& c = std::get<TormentaCalculada>(resultado);
            const Tormenta& t = c.tormenta;
            // As Storm.total_mm and the JSON: the computed blocks added up.
            for (int k = 1; k <= t.NumIntervalos; ++k) f.total += t.Incremento[k];
            f.paso = t.DeltaT;
            f.bloques = t.NumIntervalos;
            if (!c.avisos.empty()) {
                const TormentaAceptada aceptada = AceptadaDe(c, punto, FormatoGeneral(parametros[i].paso, punto));
                for (const Aviso& a : c.avisos) {
                    if (a.tipo != TipoAviso::PasoNoEntero) f.avisos.push_back(TextoAviso(a, aceptada, punto));
                }
            }
            double suma = 0;
            for (int k = 1; k <= t.NumIntervalos; ++k) {
                const double h = t.Hietograma[k];
                suma += h;
                tormenta.push_back(static_cast<std::int64_t>(i));
                bloque.push_back(k);
                inicio.push_back((k - 1) * t.DeltaT);
                fin.push_back(k * t.DeltaT);
                lluvia.push_back(h);
                acumulada.push_back(suma);
                intensidad.push_back(h * 60 / t.DeltaT);
            }
        }
    }

    py::dict bloques;
    bloques["storm"] = ANumpy(std::move(tormenta));
    bloques["block"] = ANumpy(std::move(bloque));
    bloques["start_min"] = ANumpy(std::move(inicio));
    bloques["end_min"] = ANumpy(std::move(fin));
    bloques["depth_mm"] = ANumpy(std::move(lluvia));
    bloques["cumulative_mm"] = ANumpy(std::move(acumulada));
    bloques["intensity_mm_h"] = ANumpy(std::move(intensidad));

    std::vector<std::int64_t> indice(n), cuenta(n);
    std::vector<double> total(n), paso(n);
    py::list rechazos, avisos;
    for (std::size_t i = 0; i < n; ++i) {
        indice[i] = static_cast<std::int64_t>(i);
        cuenta[i] = filas[i].bloques;
        const bool aceptada = filas[i].rechazo.empty();
        total[i] = aceptada ? filas[i].total : std::numeric_limits<double>::quiet_NaN();
        paso[i] = aceptada ? filas[i].paso : std::numeric_limits<double>::quiet_NaN();
        rechazos.append(aceptada ? py::object(py::none()) : py::object(py::str(filas[i].rechazo)));
        py::list deLaFila;
        for (const std::string& aviso : filas[i].avisos) deLaFila.append(py::str(aviso));
        avisos.append(deLaFila);
    }
    py::dict tormentas;
    tormentas["storm"] = ANumpy(std::move(indice));
    tormentas["total_mm"] = ANumpy(std::move(total));
    tormentas["step_min"] = ANumpy(std::move(paso));
    tormentas["block_count"] = ANumpy(std::move(cuenta));
    tormentas["rejected"] = rechazos;
    tormentas["warnings"] = avisos;
    return py::make_tuple(bloques, tormentas);
}

}  // namespace pluvenco::python
