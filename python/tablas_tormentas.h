#pragma once
// The tables pluvenco.storms() returns, made without Python: every row's
// storm by the core, the rows shared among the machine's cores, every column
// allocated once at its final length and each of its places written once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "memoria_columnas.h"
#include "parametros.h"

namespace pluvenco::python {

// A column of `largo` values, not initialised: a table of a million storms
// is touched once, by the thread that writes it.
template <class T>
struct Columna {
    struct Liberar {
        void operator()(T* datos) const noexcept { LiberarColumna(datos); }
    };
    std::unique_ptr<T[], Liberar> datos;
    std::size_t largo = 0;

    Columna() = default;
    explicit Columna(std::size_t n) : datos(static_cast<T*>(ReservarColumna(n * sizeof(T)))), largo(n) {}
    T* data() { return datos.get(); }
};

// One row per block of every accepted storm, storms in the order of the rows.
struct ColumnasBloques {
    Columna<std::int64_t> tormenta, bloque;
    Columna<double> inicio, fin, lluvia, acumulada, intensidad;
};

// One row per storm: a refused one has NaN total and step and no blocks.
// Refusals and warnings are texts only for the rows that have them, by row.
struct ColumnasTormentas {
    Columna<double> total, paso;
    Columna<std::int64_t> cuenta;
    std::vector<std::pair<std::size_t, std::string>> rechazos;
    std::vector<std::pair<std::size_t, std::vector<std::string>>> avisos;
};

// The parameters of row i: its curve and order, and each number given as a
// column of all the rows. Read from several threads at once.
struct LectorFilas {
    std::vector<Curva> curvas;
    std::vector<Orden> ordenes;
    std::vector<std::pair<Campo, const double*>> campos;
    const double* pico = nullptr;
    const double* area = nullptr;
    const double* factor = nullptr;
    int maxIntervalos = 0;

    ParametrosTormenta operator()(std::size_t i) const {
        ParametrosTormenta p;
        p.maxIntervalos = maxIntervalos;
        p.curva = curvas[i];
        p.forma.orden = ordenes[i];
        for (const auto& [campo, columna] : campos) p[campo] = columna[i];
        if (pico != nullptr) p.forma.pico = pico[i];
        if (area != nullptr) p.forma.area = area[i];
        if (factor != nullptr) p.forma.factor = factor[i];
        return p;
    }
};

// The storms of rows 0..n-1 into the two tables, without the GIL.
void CalcularTablas(std::size_t n, const LectorFilas& fila, ColumnasBloques& bloques,
                    ColumnasTormentas& tormentas);

}  // namespace pluvenco::python
