#pragma once
// The chart's tops of a storm and its totals, which the saves also write:
// every front end and writer takes them from here.

#include <span>

namespace pluvenco {

// The depth top: the smallest multiple of 5 strictly above the deepest block
// (truncating towards zero, so -3 gives 5 and 10 gives 15); for depths too
// large for whole steps of 5, the nearest double above the deepest block.
double TopeProfundidad(double maximo);

// The depth the chart's top must stand above: the deeper of the deepest
// computed block and the deepest arranged block, so no bar is cut off
// whatever the shape of the storm.
double ProfundidadMasHonda(double masHondoCalculado, std::span<const double> hietograma);

// A block's depth (mm) over a step of `paso` minutes as an intensity (mm/h).
inline double Intensidad(double profundidad, double paso) { return (profundidad * 60) / paso; }

// The intensity the chart's depth top stands for over one step, mm/h.
inline double TopeIntensidad(double topeProfundidad, double paso) { return Intensidad(topeProfundidad, paso); }

// The storm's rain: its arranged blocks added up in time order, as the report
// and the warnings state it.
double LluviaTotal(std::span<const double> hietograma);

// The computed blocks added up in the order they were computed, as the JSON
// and Python state the total.
double LluviaCalculada(std::span<const double> calculados);

}  // namespace pluvenco
