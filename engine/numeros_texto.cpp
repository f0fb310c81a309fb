#include "numeros_texto.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>

#include "cifras_redondeadas.h"

namespace pluvenco {
namespace {

// A finite double as m·2^e with its sign.
struct Binario {
    bool negativo = false;
    std::uint64_t m = 0;
    int e = 0;
};

Binario Descomponer(double valor) {
    std::uint64_t bits = 0;  // std::bit_cast is missing from the browser build's library
    std::memcpy(&bits, &valor, sizeof bits);
    Binario b;
    b.negativo = (bits >> 63) != 0;
    const int exponente = static_cast<int>((bits >> 52) & 0x7ff);
    b.m = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponente == 0) {
        b.e = -1074;
    } else {
        b.m |= std::uint64_t{1} << 52;
        b.e = exponente - 1075;
    }
    return b;
}

// The text is built here and copied when it fits, as std::to_chars does.
struct Texto {
    char propio[kMaximoDecimales + 16];
    // Written in `propio`, or straight into the caller's room when it is big enough.
    char* c = propio;
    int capacidad = sizeof propio;
    int n = 0;

    Texto() = default;
    Texto(char* destino, int room) : c(destino), capacidad(room) {}
    Texto(const Texto&) = delete;
    Texto& operator=(const Texto&) = delete;

    void Poner(char ch) { c[n++] = ch; }
    void Poner(const char* s, int largo) {
        std::memcpy(c + n, s, static_cast<std::size_t>(largo));
        n += largo;
    }
    // Digits of a Corto, which has room to be read a fixed 24 bytes at a
    // time: one copy of known size instead of a call for a few bytes.
    void PonerCifras(const char* s, int largo) {
        if (n + 24 <= capacidad) {
            std::memcpy(c + n, s, 24);
        } else {
            std::memcpy(c + n, s, static_cast<std::size_t>(largo));
        }
        n += largo;
    }
    void Ceros(int cuantos) {
        for (; cuantos > 0; --cuantos) c[n++] = '0';
    }
    // "e+05", "e-308": two digits at least.
    void Exponente(int x) {
        Poner('e');
        Poner(x < 0 ? '-' : '+');
        unsigned a = x < 0 ? static_cast<unsigned>(-x) : static_cast<unsigned>(x);
        if (a >= 100) {
            Poner(static_cast<char>('0' + a / 100));
            a %= 100;
        }
        Poner(static_cast<char>('0' + a / 10));
        Poner(static_cast<char>('0' + a % 10));
    }
    // d.ddd followed by the exponent of the first digit.
    void Cientifico(const char* cifras, int cuantas, int x) {
        Poner(cifras[0]);
        if (cuantas > 1) {
            Poner('.');
            Poner(cifras + 1, cuantas - 1);
        }
        Exponente(x);
    }
    std::to_chars_result Copiar(char* inicio, char* fin) const {
        if (fin - inicio < n) return {fin, std::errc::value_too_large};
        std::memcpy(inicio, c, static_cast<std::size_t>(n));
        return {inicio + n, std::errc{}};
    }
};

// "inf", "-inf", "nan", "-nan": the sign of a NaN shows, as natively.
bool NoFinito(double valor, Texto& t) {
    if (std::isfinite(valor)) return false;
    if (std::signbit(valor)) t.Poner('-');
    t.Poner(std::isnan(valor) ? "nan" : "inf", 3);
    return true;
}

// The shortest digits that read back as the value; `x` is the power of ten
// of the first one. Zero is "0".
// At most 17 digits, with room after them for Texto::PonerCifras.
struct Corto {
    char cifras[48]{};
    int cuantas = 0;
    int x = 0;
};

constexpr char kDosCifras[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Four and eight digits with their leading zeros: the halves are independent,
// so the processor works them out side by side.
void Cuatro(char* p, std::uint32_t v) {
    std::memcpy(p, kDosCifras + 2 * (v / 100), 2);
    std::memcpy(p + 2, kDosCifras + 2 * (v % 100), 2);
}

void Ocho(char* p, std::uint32_t v) {
    Cuatro(p, v / 10000);
    Cuatro(p + 4, v % 10000);
}

constexpr std::uint64_t kPotencias[] = {1,
                                        10,
                                        100,
                                        1000,
                                        10000,
                                        100000,
                                        1000000,
                                        10000000,
                                        100000000,
                                        1000000000,
                                        10000000000,
                                        100000000000,
                                        1000000000000,
                                        10000000000000,
                                        100000000000000,
                                        1000000000000000,
                                        10000000000000000,
                                        100000000000000000};

// How many digits `s` (0 < s < 10^17) has.
int Cuantas(std::uint64_t s) {
    const int bits = 64 - std::countl_zero(s);
    const int t = (bits * 1233) >> 12;   // log10(2) = 1233 / 4096, give or take one
    return t + (s >= kPotencias[t] ? 1 : 0);
}

Corto MasCorto(double absoluto) {
    Corto r;
    if (absoluto == 0) {
        r.cifras[0] = '0';
        r.cuantas = 1;
        return r;
    }
    const auto d = jkj::dragonbox::to_decimal(absoluto);
    const std::uint64_t s = d.significand;   // at most 17 digits
    r.cuantas = Cuantas(s);
    // All 17 places with their leading zeros, then the digits from the first that counts.
    char todas[17 + 17];
    todas[0] = static_cast<char>('0' + s / 10000000000000000u);
    const std::uint64_t resto = s % 10000000000000000u;
    Ocho(todas + 1, static_cast<std::uint32_t>(resto / 100000000u));
    Ocho(todas + 9, static_cast<std::uint32_t>(resto % 100000000u));
    std::memcpy(r.cifras, todas + 17 - r.cuantas, 17);
    r.x = d.exponent + r.cuantas - 1;
    return r;
}

int LargoCientifico(const Corto& c) {
    const int exponente = (c.x >= 100 || c.x <= -100) ? 3 : 2;
    return c.cuantas + (c.cuantas > 1 ? 1 : 0) + 2 + exponente;
}

int LargoFijo(const Corto& c) {
    if (c.x < 0) return c.cuantas + 1 - c.x;            // 0.00ddd
    if (c.cuantas <= c.x + 1) return c.x + 1;            // ddd000
    return c.cuantas + 1;                                // dd.ddd
}

// An integer at or above 2^53 written in full shows its exact value, not the
// shortest digits padded with zeros: 2^60 is 1152921504606846976.
void EnteroExacto(const Binario& b, Texto& t) {
    Entero128 v = static_cast<Entero128>(b.m) << b.e;
    char inverso[40];
    int n = 0;
    for (; v != 0; v /= 10) inverso[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
    while (n > 0) t.Poner(inverso[--n]);
}

void Fijo(const Corto& c, const Binario& b, Texto& t) {
    if (c.x < 0) {
        t.Poner("0.", 2);
        t.Ceros(-c.x - 1);
        t.PonerCifras(c.cifras, c.cuantas);
    } else if (c.cuantas <= c.x + 1) {
        if (c.cuantas < c.x + 1 && b.e > 0) {
            EnteroExacto(b, t);
        } else {
            t.PonerCifras(c.cifras, c.cuantas);
            t.Ceros(c.x + 1 - c.cuantas);
        }
    } else {
        t.PonerCifras(c.cifras, c.x + 1);
        t.Poner('.');
        t.PonerCifras(c.cifras + c.x + 1, c.cuantas - c.x - 1);
    }
}

// A finite text that came out infinite, or zero from a digit other than
// zero, is out of the range of a double.
bool FueraDeRango(const char* inicio, const char* fin, double leido) {
    const char* p = inicio;
    if (p != fin && *p == '-') ++p;
    if (p != fin && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N')) return false;
    if (std::isinf(leido)) return true;
    if (leido != 0) return false;
    for (; p != fin && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '1' && *p <= '9') return true;
    return false;
}

}  // namespace

namespace {

void EscribirMasCorto(double valor, Texto& t) {
    if (NoFinito(valor, t)) return;
    const Binario b = Descomponer(valor);
    if (b.negativo) t.Poner('-');
    const Corto c = MasCorto(std::fabs(valor));
    if (LargoFijo(c) <= LargoCientifico(c)) {
        Fijo(c, b, t);
    } else {
        t.Poner(c.cifras[0]);
        if (c.cuantas > 1) {
            t.Poner('.');
            t.PonerCifras(c.cifras + 1, c.cuantas - 1);
        }
        t.Exponente(c.x);
    }
}

// The longest shortest text ("-1.2345678901234567e-308" and the like) and
// the room its digits are copied with.
constexpr std::ptrdiff_t kSitioMasCorto = 25 + 24;

}  // namespace

std::to_chars_result TextoMasCorto(char* inicio, char* fin, double valor) {
    if (fin - inicio >= kSitioMasCorto) {
        Texto t(inicio, static_cast<int>(fin - inicio));
        EscribirMasCorto(valor, t);
        return {inicio + t.n, std::errc{}};
    }
    Texto t;
    EscribirMasCorto(valor, t);
    return t.Copiar(inicio, fin);
}

std::to_chars_result TextoCientificoMasCorto(char* inicio, char* fin, double valor) {
    Texto t;
    if (!NoFinito(valor, t)) {
        if (std::signbit(valor)) t.Poner('-');
        const Corto c = MasCorto(std::fabs(valor));
        t.Cientifico(c.cifras, c.cuantas, c.x);
    }
    return t.Copiar(inicio, fin);
}

std::to_chars_result TextoCientifico(char* inicio, char* fin, double valor, int decimales) {
    if (decimales < 0 || decimales > kMaximoDecimales) return {fin, std::errc::value_too_large};
    Texto t;
    if (!NoFinito(valor, t)) {
        const Binario b = Descomponer(valor);
        if (b.negativo) t.Poner('-');
        if (b.m == 0) {
            t.Poner('0');
            if (decimales > 0) t.Poner('.');
            t.Ceros(decimales);
            t.Exponente(0);
        } else {
            const CifrasDecimales c = CifrasRedondeadas(b.m, b.e, decimales + 1);
            t.Cientifico(c.cifras, c.cuantas, c.exponente);
        }
    }
    return t.Copiar(inicio, fin);
}

std::from_chars_result LeerDouble(const char* inicio, const char* fin, double& valor) {
    double leido = 0;
    const auto r = fast_float::from_chars(inicio, fin, leido);
    if (r.ec != std::errc{}) return {r.ptr, r.ec};
    if (FueraDeRango(inicio, r.ptr, leido)) return {r.ptr, std::errc::result_out_of_range};
    valor = leido;
    return {r.ptr, std::errc{}};
}

}  // namespace pluvenco
