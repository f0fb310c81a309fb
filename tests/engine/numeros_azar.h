#pragma once

// Doubles and texts to set the number texts against a reference, drawn from
// integers only, so that the native and the browser builds draw the same
// ones from one seed.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace pluvenco::prueba {

inline constexpr std::uint64_t kSemillaNumeros = 20261213;

// A quarter each: any finite double from its bits; depths in hundredths of a
// millimetre; a few digits over a power of ten; integers up to 2^64 (past
// 2^53 a whole number's text is its exact value).
inline std::vector<double> DoublesAlAzar(std::size_t cuantos) {
    static constexpr double kPotencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
    std::mt19937_64 g(kSemillaNumeros);
    std::vector<double> v;
    v.reserve(cuantos);
    while (v.size() < cuantos) {
        const std::uint64_t tipo = g();
        double x = 0;
        switch (tipo % 4) {
            case 0: {
                const std::uint64_t bits = g();
                std::memcpy(&x, &bits, sizeof x);
                if (!std::isfinite(x)) continue;
                break;
            }
            case 1: x = static_cast<double>(g() % 100000000) / 100.0; break;
            case 2: x = static_cast<double>(g() % 1000000000) / kPotencias[g() % 12]; break;
            default: x = static_cast<double>(g() >> (g() % 64)); break;
        }
        v.push_back((tipo >> 8) % 8 == 0 ? -x : x);
    }
    return v;
}

// Texts as a file or a field may hold them: a sign, digits with leading
// zeros, a point, an exponent of any size, many digits (near the halfway
// points), and what may follow a number ("1,5", "2x", "1e").
inline std::vector<std::string> TextosAlAzar(std::size_t cuantos) {
    std::mt19937_64 g(kSemillaNumeros + 1);
    const auto cifras = [&](std::string& s, std::uint64_t n) {
        for (; n > 0; --n) s += static_cast<char>('0' + g() % 10);
    };
    std::vector<std::string> v;
    v.reserve(cuantos);
    while (v.size() < cuantos) {
        std::string s;
        const std::uint64_t forma = g();
        if (forma % 8 == 0) s += '-';
        if ((forma >> 3) % 4 == 0) s += "000";
        cifras(s, g() % 22);
        if ((forma >> 5) % 2 == 0) {
            s += '.';
            cifras(s, g() % 22);
        }
        if ((forma >> 6) % 3 != 0) {
            s += (forma >> 8) % 2 == 0 ? 'e' : 'E';
            const std::uint64_t signo = (forma >> 9) % 3;
            if (signo != 0) s += signo == 1 ? '+' : '-';
            cifras(s, g() % 4 + (forma >> 11) % 2);
        }
        static constexpr const char* kColas[] = {"", "", "", ",5", "x", " ", "e", "."};
        s += kColas[(forma >> 12) % 8];
        v.push_back(s);
    }
    return v;
}

}  // namespace pluvenco::prueba
