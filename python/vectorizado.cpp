#include "vectorizado.h"

#include <pybind11/numpy.h>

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

struct Columna {
    const char* nombre;
    std::optional<Campo> campo;   // none: peak, area, factor
};
constexpr Columna kColumnas[] = {
    {"duration", Campo::DTd}, {"step", Campo::ATd}, {"p24", Campo::PDd}, {"fr", Campo::FRd},
    {"a", Campo::a}, {"b", Campo::b}, {"c", Campo::c}, {"d", Campo::d},
    {"peak", std::nullopt}, {"area", std::nullopt}, {"factor", std::nullopt},
};

// What a row gives back: its blocks go straight to the table.
struct Fila {
    std::string rechazo;                 // empty when accepted
    std::vector<std::string> avisos;
    double total = 0, paso = 0;
    std::int64_t bloques = 0;
};

template <class Valor, class Leer>
Valor PorNombre(const py::list& nombres, std::size_t i, const char* argumento, Leer leer) {
    const std::string nombre = Texto(nombres[i], argumento);
    const auto valor = leer(nombre);
    if (!valor) {
        throw py::value_error(std::string(argumento) + " de la fila " + std::to_string(i) + " no vale: '" +
                              nombre + "'");
    }
    return *valor;
}

}  // namespace

py::tuple CalcularTormentas(const py::list& curvas, const py::list& ordenes, const py::dict& columnas) {
    const std::size_t n = curvas.size();
    std::map<std::string, py::array_t<double, py::array::c_style | py::array::forcecast>> arreglos;
    for (const Columna& c : kColumnas) {
        if (!columnas.contains(c.nombre)) continue;
        auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(columnas[c.nombre]);
        if (!a || a.ndim() != 1 || static_cast<std::size_t>(a.shape(0)) != n) {
            throw py::value_error(std::string(c.nombre) + " necesita un número por fila");
        }
        arreglos.emplace(c.nombre, std::move(a));
    }

    std::vector<ParametrosTormenta> parametros(n);
    std::vector<Fila> filas(n);
    for (std::size_t i = 0; i < n; ++i) {
        ParametrosTormenta& p = parametros[i];
        p.maxIntervalos = kMaxIntervalos;
        p.curva = PorNombre<Curva>(curvas, i, "curve", CurvaDeNombre);
        p.forma.orden = PorNombre<Orden>(ordenes, i, "order", OrdenDeNombre);
        for (const Columna& c : kColumnas) {
            const auto it = arreglos.find(c.nombre);
            if (it == arreglos.end()) continue;
            const double v = it->second.at(static_cast<py::ssize_t>(i));
            if (c.campo) {
                p[*c.campo] = v;
            } else {
                (std::string_view(c.nombre) == "peak" ? p.forma.pico
                 : std::string_view(c.nombre) == "area" ? p.forma.area
                                                        : p.forma.factor) = v;
            }
        }
        if (auto problema = ProblemaDeForma(p, p.forma.pico.has_value())) filas[i].rechazo = std::move(*problema);
    }

    // The core over every row, without the GIL; the blocks go into one table.
    std::vector<std::int64_t> tormenta, bloque;
    std::vector<double> inicio, fin, lluvia, acumulada, intensidad;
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
