#include "cifras_redondeadas.h"

#include <array>
#include <bit>

namespace pluvenco {
namespace {

constexpr std::array<Entero128, 39> kPotencias10 = [] {
    std::array<Entero128, 39> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

int Bits(Entero128 v) {
    const auto alto = static_cast<std::uint64_t>(v >> 64);
    if (alto != 0) return 128 - std::countl_zero(alto);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// floor(log10(2^n)) for |n| well beyond a double's exponents.
int Log10DePotencia2(int n) { return (n * 315653) >> 20; }

void EscribirCifras(std::uint64_t q, CifrasDecimales& r) {
    for (int i = r.cuantas - 1; i >= 0; --i) {
        r.cifras[i] = static_cast<char>('0' + q % 10);
        q /= 10;
    }
}

// Most numbers fit in 128 bits once scaled to `cuantas` digits: the digits
// are a quotient and the rounding compares the remainder with half the
// divisor. False when they do not fit; the exact path below takes them.
bool CifrasEn128(std::uint64_t m, int e, int exponente, CifrasDecimales& r) {
    const int n = r.cuantas;
    if (n > 19) return false;
    for (int intento = 0; intento < 2; ++intento, ++exponente) {
        const int escala = n - 1 - exponente;
        if (escala > 38 || escala < -38) return false;
        Entero128 num = m;
        Entero128 den = 1;
        if (e > 0) {
            if (Bits(num) + e > 126) return false;
            num <<= e;
        }
        if (escala >= 0) {
            if (Bits(num) + Bits(kPotencias10[escala]) > 126) return false;
            num *= kPotencias10[escala];
        } else {
            den = kPotencias10[-escala];
        }
        if (e < 0) {
            if (Bits(den) - e > 126) return false;
            den <<= -e;
        }
        Entero128 q = 0;
        Entero128 resto = 0;
        if ((den & (den - 1)) == 0) {
            q = num >> (Bits(den) - 1);
            resto = num & (den - 1);
        } else {
            q = num / den;
            resto = num - q * den;
        }
        if (q >= kPotencias10[n]) continue;  // the estimate was one decade low
        if (q < kPotencias10[n - 1]) return false;
        if (2 * resto > den || (2 * resto == den && (q & 1) != 0)) ++q;
        if (q == kPotencias10[n]) {
            q = static_cast<std::uint64_t>(kPotencias10[n - 1]);
            ++exponente;
        }
        EscribirCifras(static_cast<std::uint64_t>(q), r);
        r.exponente = exponente;
        return true;
    }
    return false;
}

// A non-negative integer of up to 1,280 bits: enough for 10^324 and for
// 2^1074 times ten, the extremes of a double scaled to one digit.
struct Grande {
    std::array<std::uint32_t, 40> d{};
    int n = 0;

    explicit Grande(std::uint64_t v) {
        while (v != 0) {
            d[n++] = static_cast<std::uint32_t>(v);
            v >>= 32;
        }
    }
    void Por(std::uint32_t f) {
        std::uint64_t acarreo = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t t = std::uint64_t{d[i]} * f + acarreo;
            d[i] = static_cast<std::uint32_t>(t);
            acarreo = t >> 32;
        }
        if (acarreo != 0) d[n++] = static_cast<std::uint32_t>(acarreo);
    }
    void PorPotencia10(int k) {
        for (; k >= 9; k -= 9) Por(1000000000u);
        if (k > 0) Por(static_cast<std::uint32_t>(kPotencias10[k]));
    }
    void Desplazar(int bits) {
        if (n == 0) return;
        const int palabras = bits / 32;
        const int resto = bits % 32;
        std::array<std::uint32_t, 40> nuevo{};
        for (int i = 0; i < n; ++i) {
            const std::uint64_t t = std::uint64_t{d[i]} << resto;
            nuevo[i + palabras] |= static_cast<std::uint32_t>(t);
            if (i + palabras + 1 < static_cast<int>(nuevo.size())) nuevo[i + palabras + 1] |= static_cast<std::uint32_t>(t >> 32);
        }
        d = nuevo;
        n += palabras + 1;
        while (n > 0 && d[n - 1] == 0) --n;
    }
    friend int Comparar(const Grande& a, const Grande& b) {
        if (a.n != b.n) return a.n < b.n ? -1 : 1;
        for (int i = a.n - 1; i >= 0; --i)
            if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
        return 0;
    }
    void Restar(const Grande& b) {  // *this >= b
        std::int64_t prestado = 0;
        for (int i = 0; i < n; ++i) {
            std::int64_t t = std::int64_t{d[i]} - (i < b.n ? std::int64_t{b.d[i]} : 0) - prestado;
            prestado = t < 0 ? 1 : 0;
            if (t < 0) t += std::int64_t{1} << 32;
            d[i] = static_cast<std::uint32_t>(t);
        }
        while (n > 0 && d[n - 1] == 0) --n;
    }
};

// Digit by digit from the exact ratio R/S = m·2^e / 10^exponente, for the
// numbers whose scaled value does not fit in 128 bits.
void CifrasExactas(std::uint64_t m, int e, int exponente, CifrasDecimales& r) {
    Grande R(m);
    Grande S(1);
    if (e >= 0) R.Desplazar(e); else S.Desplazar(-e);
    if (exponente >= 0) S.PorPotencia10(exponente); else R.PorPotencia10(-exponente);
    Grande diez = S;
    diez.Por(10);
    if (Comparar(R, diez) >= 0) {
        S = diez;
        ++exponente;
    }
    for (int i = 0; i < r.cuantas; ++i) {
        char cifra = '0';
        while (Comparar(R, S) >= 0) {
            R.Restar(S);
            ++cifra;
        }
        r.cifras[i] = cifra;
        R.Por(10);
    }
    // R is now ten times the remainder: compare it with five times S.
    Grande mitad = S;
    mitad.Por(5);
    const int frente = Comparar(R, mitad);
    const bool impar = (r.cifras[r.cuantas - 1] - '0') % 2 != 0;
    if (frente > 0 || (frente == 0 && impar)) {
        int i = r.cuantas - 1;
        while (i >= 0 && r.cifras[i] == '9') r.cifras[i--] = '0';
        if (i < 0) {
            r.cifras[0] = '1';
            ++exponente;
        } else {
            ++r.cifras[i];
        }
    }
    r.exponente = exponente;
}

}  // namespace

CifrasDecimales CifrasRedondeadas(std::uint64_t m, int e, int cuantas) {
    CifrasDecimales r;
    r.cuantas = cuantas;
    // An estimate of the decade from the binary exponent: never high, at
    // most one low.
    const int estimado = Log10DePotencia2(e + 63 - std::countl_zero(m));
    if (!CifrasEn128(m, e, estimado, r)) CifrasExactas(m, e, estimado, r);
    return r;
}

}  // namespace pluvenco
