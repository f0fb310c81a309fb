#pragma once
// Many storms in one call: pluvenco.storms() gives the core a row of
// parameters per storm and gets back one table of blocks and one of storms.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>

namespace pluvenco::python {

namespace py = pybind11;

// The storms of the rows: each row's curve and order as a code into the
// lists of names (so a name is read once, not once per row), `columnas` a float64 array per parameter given ("duration", "step", "p24",
// "fr", "a".."d", "peak", "area", "factor"), all of the rows' length. The
// core runs without the GIL. Returns (blocks, storms, refused, warned): dicts
// of numpy arrays, a refused row with its message in storms["rejected"] and
// no blocks, and how many rows were refused and how many storms have warnings.
py::tuple CalcularTormentas(const py::list& nombresCurva, const py::array_t<std::int64_t>& curvas,
                            const py::list& nombresOrden, const py::array_t<std::int64_t>& ordenes,
                            const py::dict& columnas);

}  // namespace pluvenco::python
