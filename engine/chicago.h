#pragma once
// The Chicago storm: the blocks of a storm whose every window that holds the
// peak in proportion r holds the relation's full depth for its length.

#include <functional>
#include <optional>
#include <vector>

#include "tormenta.h"

namespace pluvenco {

// The relation's depth after x minutes, 0 at x = 0.
using ProfundidadAcumulada = std::function<double(double)>;

// Cumulative depth from the start to minute t of a storm of `duracion`
// minutes peaking at r * duracion (0 <= r <= 1); t is taken within 0..duracion.
double AcumuladaChicago(double t, double duracion, double r, const ProfundidadAcumulada& P);

// The n blocks M(k * paso) - M((k - 1) * paso), k = 1..n, the last ending at
// the duration itself; their total is P(duracion). Nothing when a block is
// not a finite depth within kProfundidadMaximaBloque (a relation that cannot
// be evaluated at some time inside the storm).
std::optional<std::vector<double>> TormentaChicago(int n, double paso, double duracion, double r,
                                                   const ProfundidadAcumulada& P);

}  // namespace pluvenco
