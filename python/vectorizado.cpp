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
#include "lectura_argumentos.h"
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

// Room for the blocks a row will give, from its duration and step: a guess
// that saves growing the table, never a limit.
std::size_t BloquesPrevistos(const ParametrosTormenta& p) {
    const double n = std::ceil(p.duracion / p.paso);
    return n >= 1 && n <= kMaxIntervalos ? static_cast<std::size_t>(n) : 0;
}

struct Columna {
    const char* nombre;
    std::optional<Campo> campo;   // none: the shape's peak, area or factor
    char forma = 0;               // 'p', 'a', 'f'
};
constexpr Columna kColumnas[] = {
    {"duration", Campo::duracion}, {"step", Campo::paso}, {"p24", Campo::p24}, {"fr", Campo::fr},
    {"a", Campo::a}, {"b", Campo::b}, {"c", Campo::c}, {"d", Campo::d},
    {"peak", std::nullopt, 'p'}, {"area", std::nullopt, 'a'}, {"factor", std::nullopt, 'f'},
};

// The table of blocks, one row per block of every accepted storm.
struct TablaBloques {
    std::vector<std::int64_t> tormenta, bloque;
    std::vector<double> inicio, fin, lluvia, acumulada, intensidad;

    void Reservar(std::size_t filas) {
        for (auto* v : {&tormenta, &bloque}) v->reserve(filas);
        for (auto* v : {&inicio, &fin, &lluvia, &acumulada, &intensidad}) v->reserve(filas);
    }
    void Anadir(std::size_t i, const TormentaCalculada& t) {
        const std::vector<double>& h = t.hietograma;
        tormenta.insert(tormenta.end(), h.size(), static_cast<std::int64_t>(i));
        lluvia.insert(lluvia.end(), h.begin(), h.end());
        double suma = 0;
        for (std::size_t k = 0; k < h.size(); ++k) {
            suma += h[k];
            bloque.push_back(static_cast<std::int64_t>(k + 1));
            inicio.push_back(static_cast<double>(k) * t.paso);
            fin.push_back(static_cast<double>(k + 1) * t.paso);
            acumulada.push_back(suma);
            intensidad.push_back(Intensidad(h[k], t.paso));
        }
    }
    py::dict Columnas() && {
        py::dict d;
        d["storm"] = ANumpy(std::move(tormenta));
        d["block"] = ANumpy(std::move(bloque));
        d["start_min"] = ANumpy(std::move(inicio));
        d["end_min"] = ANumpy(std::move(fin));
        d["depth_mm"] = ANumpy(std::move(lluvia));
        d["cumulative_mm"] = ANumpy(std::move(acumulada));
        d["intensity_mm_h"] = ANumpy(std::move(intensidad));
        return d;
    }
};

// The table of storms, one row each; refusals and warnings are kept only
// for the rows that have them, so a million quiet storms cost no texts.
struct TablaTormentas {
    explicit TablaTormentas(std::size_t n)
        : total(n, std::numeric_limits<double>::quiet_NaN()), paso(n, std::numeric_limits<double>::quiet_NaN()),
          cuenta(n, 0) {}
    std::vector<double> total, paso;
    std::vector<std::int64_t> cuenta;
    std::map<std::size_t, std::string> rechazos;
    std::map<std::size_t, std::vector<std::string>> avisos;

    // The storm is taken, not copied: only its warnings' texts need it whole.
    void Aceptada(std::size_t i, TormentaCalculada&& c, const ParametrosTormenta& p,
                  const ConfiguracionRegional& punto) {
        // As Storm.total_mm and the JSON: the computed blocks added up.
        double suma = 0;
        for (const double bloque : c.calculados) suma += bloque;
        total[i] = suma;
        paso[i] = c.paso;
        cuenta[i] = c.Bloques();
        if (c.avisos.empty()) return;
        const TormentaAceptada aceptada = AceptadaDe(std::move(c), punto, FormatoGeneral(p.paso, punto));
        for (const Aviso& a : aceptada.tormenta.avisos) {
            if (a.tipo != TipoAviso::PasoNoEntero) avisos[i].push_back(TextoAviso(a, aceptada, punto));
        }
    }
    py::dict Columnas() && {
        const std::size_t n = total.size();
        std::vector<std::int64_t> indice(n);
        py::list rechazadas(n), deCadaUna(n);
        for (std::size_t i = 0; i < n; ++i) {
            indice[i] = static_cast<std::int64_t>(i);
            const auto r = rechazos.find(i);
            rechazadas[i] = r == rechazos.end() ? py::object(py::none()) : py::object(py::str(r->second));
            py::list lista;
            if (const auto a = avisos.find(i); a != avisos.end()) {
                for (const std::string& aviso : a->second) lista.append(py::str(aviso));
            }
            deCadaUna[i] = lista;
        }
        py::dict d;
        d["storm"] = ANumpy(std::move(indice));
        d["total_mm"] = ANumpy(std::move(total));
        d["step_min"] = ANumpy(std::move(paso));
        d["block_count"] = ANumpy(std::move(cuenta));
        d["rejected"] = rechazadas;
        d["warnings"] = deCadaUna;
        return d;
    }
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
    const auto fila = [&](std::size_t i) {
        ParametrosTormenta p;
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
        return p;
    };

    // The core over every row, without the GIL: the arrays read stay held.
    TablaBloques bloques;
    TablaTormentas tormentas(n);
    {
        py::gil_scoped_release sinGil;
        const ConfiguracionRegional punto;
        std::size_t previstos = 0;
        for (std::size_t i = 0; i < n; ++i) previstos += BloquesPrevistos(fila(i));
        bloques.Reservar(previstos);
        for (std::size_t i = 0; i < n; ++i) {
            const ParametrosTormenta p = fila(i);
            if (auto problema = ProblemaDeForma(p, p.forma.pico.has_value())) {
                tormentas.rechazos[i] = std::move(*problema);
                continue;
            }
            ResultadoCalculo resultado = CalcularTormenta(p);
            if (const auto* r = std::get_if<Rechazo>(&resultado)) {
                tormentas.rechazos[i] = ExplicarRechazo(*r, punto);
                continue;
            }
            TormentaCalculada& c = std::get<TormentaCalculada>(resultado);
            bloques.Anadir(i, c);
            tormentas.Aceptada(i, std::move(c), p, punto);
        }
    }
    return py::make_tuple(std::move(bloques).Columnas(), std::move(tormentas).Columnas());
}

}  // namespace pluvenco::python
