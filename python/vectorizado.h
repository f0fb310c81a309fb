#pragma once
// Many storms in one call: pluvenco.storms() gives the core a row of
// parameters per storm and gets back one table of blocks and one of storms.

#include <pybind11/pybind11.h>

namespace pluvenco::python {

namespace py = pybind11;

// The storms of the rows: `curvas` and `ordenes` hold a name per row,
// `columnas` a float64 array per parameter given ("duration", "step", "p24",
// "fr", "a".."d", "peak", "area", "factor"), all of the rows' length. The
// core runs without the GIL. Returns (blocks, storms): dicts of numpy arrays,
// a refused row with its message in storms["rejected"] and no blocks.
py::tuple CalcularTormentas(const py::list& curvas, const py::list& ordenes, const py::dict& columnas);

}  // namespace pluvenco::python
