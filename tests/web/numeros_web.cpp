// Prints a digest of the core's number texts for the doubles and texts the
// tests draw, one line per form. Built natively and by em++: the two runs
// must print the same lines.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "numeros_azar.h"
#include "numeros_texto.h"

namespace {

struct Resumen {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    void Anadir(const char* inicio, const char* fin) {
        for (; inicio != fin; ++inicio) {
            h ^= static_cast<unsigned char>(*inicio);
            h *= 1099511628211ull;
        }
        Anadir(';');
    }
    void Anadir(std::uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) {
            h ^= v & 0xff;
            h *= 1099511628211ull;
        }
    }
};

// The error as a small code of its own: errno numbers differ between builds.
int Codigo(std::errc e) {
    if (e == std::errc{}) return 0;
    if (e == std::errc::invalid_argument) return 1;
    if (e == std::errc::result_out_of_range) return 2;
    return 3;
}

}  // namespace

int main() {
    using namespace pluvenco;
    const auto valores = prueba::DoublesAlAzar(200000);
    Resumen corto, cientifico, d3, d14;
    char b[64];
    for (const double v : valores) {
        corto.Anadir(b, TextoMasCorto(b, b + sizeof b, v).ptr);
        cientifico.Anadir(b, TextoCientificoMasCorto(b, b + sizeof b, v).ptr);
        d3.Anadir(b, TextoCientifico(b, b + sizeof b, v, 3).ptr);
        d14.Anadir(b, TextoCientifico(b, b + sizeof b, v, 14).ptr);
    }
    Resumen lectura;
    for (const std::string& t : prueba::TextosAlAzar(100000)) {
        double v = -7.25;
        const auto r = LeerDouble(t.data(), t.data() + t.size(), v);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        lectura.Anadir(static_cast<std::uint64_t>(r.ptr - t.data()));
        lectura.Anadir(static_cast<std::uint64_t>(Codigo(r.ec)));
        lectura.Anadir(bits);
    }
    // The integers' std::to_chars/std::from_chars, which the core keeps,
    // are in both libraries.
    Resumen enteros;
    for (const double v : valores) {
        std::int32_t n = 0;
        std::memcpy(&n, &v, sizeof n);
        const char* fin = std::to_chars(b, b + sizeof b, n).ptr;
        enteros.Anadir(b, fin);
        int leido = 0;
        std::from_chars(b, fin, leido);
        enteros.Anadir(static_cast<std::uint64_t>(static_cast<std::int64_t>(leido)));
    }
    std::printf("%zu doubles, %d textos\n", valores.size(), 100000);
    std::printf("mas corto       %016llx\n", static_cast<unsigned long long>(corto.h));
    std::printf("cientifico      %016llx\n", static_cast<unsigned long long>(cientifico.h));
    std::printf("3 decimales     %016llx\n", static_cast<unsigned long long>(d3.h));
    std::printf("14 decimales    %016llx\n", static_cast<unsigned long long>(d14.h));
    std::printf("enteros         %016llx\n", static_cast<unsigned long long>(enteros.h));
    std::printf("lectura         %016llx\n", static_cast<unsigned long long>(lectura.h));
    return 0;
}
