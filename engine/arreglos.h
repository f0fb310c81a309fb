#pragma once
// The time arrangements of the blocks. Each reads the computed blocks (the
// deepest first for a relation that falls with the duration) and writes
// every position of the arranged blocks, of the same length, exactly once.

#include <span>

namespace pluvenco {

// The window's three orders, the Chicago storm, which is built from the
// relation itself rather than from the blocks (chicago.h), and the NRCS
// 24-hour storms of types I, IA, II and III (tormentas_scs.h).
enum class Orden { General, Centrada, GeneralMedia, Chicago, ScsI, ScsIA, ScsII, ScsIII };

// In each, `hietograma` has as many places as `calculados` has blocks.
void OrdenGeneral(std::span<const double> calculados, std::span<double> hietograma);
void OrdenCentrada(std::span<const double> calculados, std::span<double> hietograma);
void OrdenGeneralMedia(std::span<const double> calculados, std::span<double> hietograma);

// The place 0..n-1 of a peak at fraction r of a storm of n blocks: the
// block ceil(r * n) counted from 1, with a small allowance so that 0.1 * 30
// stays at the third, clamped to the first and the last.
int PosicionPico(int n, double r);

// Alternating blocks around a peak at fraction r (0..1) of the storm: the
// deepest block at PosicionPico, then each next one (by decreasing depth, the
// earlier of equal blocks first) on the side whose filled share stays the
// smaller, each side filling outwards from the peak. With r = 0.5 and
// non-increasing blocks this is OrdenGeneral.
void OrdenPico(double r, std::span<const double> calculados, std::span<double> hietograma);

// The three window orders; Chicago and the SCS storms are not arrangements
// of the blocks and leave `hietograma` as it is here.
void Arreglar(Orden orden, std::span<const double> calculados, std::span<double> hietograma);

}  // namespace pluvenco
