#pragma once

#include <cstdint>

#include "numeros_texto.h"

namespace pluvenco {

// The first `cuantas` significant decimal digits of m·2^e (m > 0), rounded
// to nearest from the exact value, ties to even; `exponente` is the power of
// ten of the first digit (a carry like 9.99 → 10.0 moves it up by one).
// The compilers of both builds have 128-bit integers as an extension.
__extension__ typedef unsigned __int128 Entero128;

struct CifrasDecimales {
    char cifras[kMaximoDecimales + 1];
    int cuantas = 0;
    int exponente = 0;
};

CifrasDecimales CifrasRedondeadas(std::uint64_t m, int e, int cuantas);

}  // namespace pluvenco
