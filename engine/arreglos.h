#pragma once
// The time arrangements of the blocks. Each reads Incremento[1..n] and
// writes each position 1..n of Hietograma exactly once; positions above n are
// left as they are.

#include "tormenta.h"

namespace pluvenco {

// The window's three orders, the Chicago storm, which is built from the
// relation itself rather than from the blocks (chicago.h), and the NRCS
// 24-hour storms of types I, IA, II and III (tormentas_scs.h).
enum class Orden { General, Centrada, GeneralMedia, Chicago, ScsI, ScsIA, ScsII, ScsIII };

void OrdenGeneral(int n, const Bloques& incremento, Bloques& hietograma);
void OrdenCentrada(int n, const Bloques& incremento, Bloques& hietograma);
void OrdenGeneralMedia(int n, const Bloques& incremento, Bloques& hietograma);

// The block position 1..n of a peak at fraction r of the storm: ceil(r * n),
// with a small allowance so that 0.1 * 30 stays at 3, clamped to 1..n.
int PosicionPico(int n, double r);

// Alternating blocks around a peak at fraction r (0..1) of the storm: the
// deepest block at PosicionPico, then each next one (by decreasing depth, the
// earlier of equal blocks first) on the side whose filled share stays the
// smaller, each side filling outwards from the peak. With r = 0.5 and
// non-increasing blocks this is OrdenGeneral.
void OrdenPico(int n, double r, const Bloques& incremento, Bloques& hietograma);

// The three window orders; Chicago and the SCS storms are not arrangements
// of the blocks and leave Hietograma as it is here.
void Arreglar(Orden orden, int n, const Bloques& incremento, Bloques& hietograma);

}  // namespace pluvenco
