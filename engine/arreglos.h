#pragma once
// The three time arrangements of the blocks. Each reads Incremento[1..n] and
// writes each position 1..n of Hietograma exactly once; positions above n are
// left as they are.

#include "tormenta.h"

namespace pluvenco {

enum class Orden { General, Centrada, GeneralMedia };

void OrdenGeneral(int n, const Bloques& incremento, Bloques& hietograma);
void OrdenCentrada(int n, const Bloques& incremento, Bloques& hietograma);
void OrdenGeneralMedia(int n, const Bloques& incremento, Bloques& hietograma);

void Arreglar(Orden orden, int n, const Bloques& incremento, Bloques& hietograma);

}  // namespace pluvenco
