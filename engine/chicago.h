#pragma once
// The Chicago storm: the blocks of a storm whose every window that holds the
// peak in proportion r holds the relation's full depth for its length.

#include <functional>

#include "tormenta.h"

namespace pluvenco {

// The relation's depth after x minutes, 0 at x = 0.
using ProfundidadAcumulada = std::function<double(double)>;

// Cumulative depth from the start to minute t of a storm of `duracion`
// minutes peaking at r * duracion (0 <= r <= 1); t is taken within 0..duracion.
double AcumuladaChicago(double t, double duracion, double r, const ProfundidadAcumulada& P);

// Fills Hietograma[1..n] with M(k * deltaT) - M((k - 1) * deltaT) and returns
// true; their total is P(duracion). Returns false and leaves Hietograma as it
// was when a block is not a finite depth within kProfundidadMaximaBloque (a relation
// that cannot be evaluated at some time inside the storm).
bool TormentaChicago(int n, double deltaT, double duracion, double r,
                     const ProfundidadAcumulada& P, Bloques& hietograma);

}  // namespace pluvenco
