#pragma once
// The memory of the tables' columns. A large column is mapped whole from
// the system, on 2 MiB boundaries and asked for in large pages: the system
// then hands it out and clears it 2 MiB at a time, where a column taken from
// the C heap is cleared a small page at a time, several times slower. A
// small column comes from the heap.

#include <cstddef>

namespace pluvenco::python {

// Room for `bytes` bytes, aligned to 64; std::bad_alloc when there is none.
void* ReservarColumna(std::size_t bytes);

// Gives back what ReservarColumna gave; nothing for nullptr.
void LiberarColumna(void* datos) noexcept;

}  // namespace pluvenco::python
