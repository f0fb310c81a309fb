/*
 * Stores names in one string with start offsets, and finds them through an open-addressing table
 * with linear probing. The table size is a power of two and doubles once more than 70% of it is
 * taken.
 */
#include "nombres_lote.h"

namespace pluvenco {
namespace {

// Returns the smallest power of two, from 16 up, whose 70% holds previstos. For 100 names: 16, 32,
// 64 and 128 give 11, 22, 44 and 89, so the answer is 256.
std::size_t TamanoTabla(std::size_t previstos) {
    std::size_t tamano = 16;
    while (tamano * 7 / 10 < previstos) tamano *= 2;
    return tamano;
}

}  // namespace

ConjuntoNombres::ConjuntoNombres(std::size_t previstos) : tabla_(TamanoTabla(previstos), 0) {
    inicios_.reserve(previstos + 1);
}

std::uint64_t ConjuntoNombres::Dispersion(std::string_view nombre) {
    // FNV-1a, then a final mix so that the low bits depend on every byte.
    std::uint64_t h = 1469598103934665603ULL;
    for (const char c : nombre) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

std::string_view ConjuntoNombres::Nombre(std::uint32_t indice) const {
    return std::string_view(textos_).substr(inicios_[indice], inicios_[indice + 1] - inicios_[indice]);
}

bool ConjuntoNombres::Insertar(std::string_view nombre) {
    // Masking works as a modulo only because tabla_'s size is always a power of two.
    const std::size_t mascara = tabla_.size() - 1;
    std::size_t i = Dispersion(nombre) & mascara;
    // The probe always ends because growth keeps at least 30% of the slots free.
    for (; tabla_[i] != 0; i = (i + 1) & mascara) {
        if (Nombre(tabla_[i] - 1) == nombre) return false;
    }
    textos_.append(nombre);
    inicios_.push_back(textos_.size());
    tabla_[i] = static_cast<std::uint32_t>(Tamano());
    if (Tamano() > tabla_.size() * 7 / 10) Crecer();
    return true;
}

void ConjuntoNombres::Crecer() {
    std::vector<std::uint32_t> nueva(tabla_.size() * 2, 0);
    const std::size_t mascara = nueva.size() - 1;
    // Every name is reinserted by its index, with its hash recomputed; textos_ and inicios_ do not
    // change.
    for (std::uint32_t k = 0; k < Tamano(); ++k) {
        std::size_t i = Dispersion(Nombre(k)) & mascara;
        while (nueva[i] != 0) i = (i + 1) & mascara;
        nueva[i] = k + 1;
    }
    tabla_.swap(nueva);
}

}  // namespace pluvenco
