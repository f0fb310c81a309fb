#pragma once
// The chart's depth top of a storm, which the saves also write.

#include <span>

namespace pluvenco {

// The depth top: the smallest multiple of 5 strictly above the deepest block
// (truncating towards zero, so -3 gives 5 and 10 gives 15); for depths too
// large for whole steps of 5, the nearest double above the deepest block.
double TopeProfundidad(double maximo);

// The intensity the depth top stands for over one step, mm/h.
double TopeIntensidad(double topeProfundidad, double paso);

// The depth the chart's top must stand above: the deeper of the deepest
// computed block and the deepest arranged block, so no bar is cut off
// whatever the shape of the storm.
double ProfundidadMasHonda(double masHondoCalculado, std::span<const double> hietograma);

}  // namespace pluvenco
