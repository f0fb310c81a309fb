#include "memoria_columnas.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pluvenco::python {
namespace {

// What each column's memory starts with, before its values: how it was
// obtained, so that it is given back the same way.
struct Cabecera {
    std::size_t bytes;
    bool mapeada;
};
constexpr std::size_t kCabecera = 64;
static_assert(sizeof(Cabecera) <= kCabecera);

constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;
// Smaller columns are not worth a mapping of their own.
constexpr std::size_t kMapeadaDesde = std::size_t{4} << 20;

std::uintptr_t Redondear(std::uintptr_t valor, std::size_t paso) { return (valor + paso - 1) / paso * paso; }

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// `largo` bytes mapped at a 2 MiB boundary, or nullptr.
void* MapearAlineado(std::size_t largo) {
    void* bruto = mmap(nullptr, largo + kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bruto == MAP_FAILED) return nullptr;
    const auto desde = reinterpret_cast<std::uintptr_t>(bruto);
    const auto inicio = Redondear(desde, kPaginaGrande);
    const auto fin = desde + largo + kPaginaGrande;
    if (inicio > desde) munmap(bruto, inicio - desde);
    if (fin > inicio + largo) munmap(reinterpret_cast<void*>(inicio + largo), fin - (inicio + largo));
    madvise(reinterpret_cast<void*>(inicio), largo, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(inicio);
}
#else
void* MapearAlineado(std::size_t) { return nullptr; }
#endif

}  // namespace

void* ReservarColumna(std::size_t bytes) {
    if (bytes >= kMapeadaDesde) {
        const std::size_t largo = Redondear(kCabecera + bytes, kPaginaGrande);
        if (void* mapa = MapearAlineado(largo)) {
            *static_cast<Cabecera*>(mapa) = {largo, true};
            return static_cast<char*>(mapa) + kCabecera;
        }
    }
    void* bloque = ::operator new(kCabecera + bytes, std::align_val_t{kCabecera});
    *static_cast<Cabecera*>(bloque) = {kCabecera + bytes, false};
    return static_cast<char*>(bloque) + kCabecera;
}

void LiberarColumna(void* datos) noexcept {
    if (datos == nullptr) return;
    auto* cabecera = reinterpret_cast<Cabecera*>(static_cast<char*>(datos) - kCabecera);
#if defined(__linux__)
    if (cabecera->mapeada) {
        munmap(cabecera, cabecera->bytes);
        return;
    }
#endif
    ::operator delete(cabecera, std::align_val_t{kCabecera});
}

}  // namespace pluvenco::python
