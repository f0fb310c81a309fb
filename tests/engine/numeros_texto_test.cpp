/*
 * Checks the core's own routines for turning doubles into text and text into doubles against the
 * native std::to_chars and std::from_chars. Nuestro and Referencia write one value in one of four
 * forms into equal 64-byte buffers, so each comparison is byte for byte. A fixed table pins the
 * exact texts of hard cases, and 300000 doubles drawn from prueba::DoublesAlAzar must give the
 * library's bytes. LeerCon reads a text with either reader into a double preset to a sentinel and
 * reports the characters consumed, the error and the result's bits, so LeeComoLaNativa can compare
 * even reads that leave the value untouched or give NaN.
 */
#include "numeros_texto.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "numeros_azar.h"

// The native library's floating-point std::to_chars/std::from_chars are the
// reference: the core's own texts must give their bytes in every build.
namespace pluvenco {
namespace {

// The four forms every test runs over; their int values are what a mismatch report prints.
enum class Forma { corto, cientificoCorto, decimales3, decimales14 };

// Writes v with the core's routine for the chosen form; the text runs from b to r.ptr, so only the
// end pointer is taken from the result and the error code is not looked at here.
std::string Nuestro(double v, Forma forma) {
    char b[64];
    std::to_chars_result r{};
    switch (forma) {
        case Forma::corto: r = TextoMasCorto(b, b + sizeof b, v); break;
        case Forma::cientificoCorto: r = TextoCientificoMasCorto(b, b + sizeof b, v); break;
        case Forma::decimales3: r = TextoCientifico(b, b + sizeof b, v, 3); break;
        case Forma::decimales14: r = TextoCientifico(b, b + sizeof b, v, 14); break;
    }
    return std::string(b, r.ptr);
}

// The same four forms through the native std::to_chars: the plain overload gives the shortest
// round-trip text, scientific without precision the shortest scientific text, and precision 3 or
// 14 that many digits after the point.
std::string Referencia(double v, Forma forma) {
    char b[64];
    std::to_chars_result r{};
    switch (forma) {
        case Forma::corto: r = std::to_chars(b, b + sizeof b, v); break;
        case Forma::cientificoCorto: r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific); break;
        case Forma::decimales3: r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, 3); break;
        case Forma::decimales14: r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, 14); break;
    }
    return std::string(b, r.ptr);
}

// One row covers all four forms for one value, so each hard value is written once.
struct CasoTexto {
    double valor;
    const char* corto;
    const char* cientificoCorto;
    const char* decimales3;
    const char* decimales14;
};

// Subnormals, the ends of the range, where the shortest text turns from
// fixed to scientific, whole numbers past 2^53, exact halfway points at 3
// and 14 decimals (to even) and carries into a new decade.
constexpr CasoTexto kCasos[] = {
    {5e-324, "5e-324", "5e-324", "4.941e-324", "4.94065645841247e-324"},
    {1.5e-323, "1.5e-323", "1.5e-323", "1.482e-323", "1.48219693752374e-323"},
    {2.225073858507201e-308, "2.225073858507201e-308", "2.225073858507201e-308", "2.225e-308", "2.22507385850720e-308"},
    {DBL_MIN, "2.2250738585072014e-308", "2.2250738585072014e-308", "2.225e-308", "2.22507385850720e-308"},
    {DBL_MAX, "1.7976931348623157e+308", "1.7976931348623157e+308", "1.798e+308", "1.79769313486232e+308"},
    {-DBL_MAX, "-1.7976931348623157e+308", "-1.7976931348623157e+308", "-1.798e+308", "-1.79769313486232e+308"},
    {0.1, "0.1", "1e-01", "1.000e-01", "1.00000000000000e-01"},
    {0.1 + 0.2, "0.30000000000000004", "3.0000000000000004e-01", "3.000e-01", "3.00000000000000e-01"},
    {1e21, "1e+21", "1e+21", "1.000e+21", "1.00000000000000e+21"},
    {123456789012345678901.0, "123456789012345683968", "1.2345678901234568e+20", "1.235e+20", "1.23456789012346e+20"},
    {1152921504606846976.0, "1152921504606846976", "1.152921504606847e+18", "1.153e+18", "1.15292150460685e+18"},
    {1e15, "1e+15", "1e+15", "1.000e+15", "1.00000000000000e+15"},
    {1.2e6, "1200000", "1.2e+06", "1.200e+06", "1.20000000000000e+06"},
    {1.2e7, "1.2e+07", "1.2e+07", "1.200e+07", "1.20000000000000e+07"},
    {123456.0, "123456", "1.23456e+05", "1.235e+05", "1.23456000000000e+05"},
    {1e-4, "1e-04", "1e-04", "1.000e-04", "1.00000000000000e-04"},
    {0.00012, "0.00012", "1.2e-04", "1.200e-04", "1.20000000000000e-04"},
    {1e-7, "1e-07", "1e-07", "1.000e-07", "1.00000000000000e-07"},
    {1.0625, "1.0625", "1.0625e+00", "1.062e+00", "1.06250000000000e+00"},
    {1.1875, "1.1875", "1.1875e+00", "1.188e+00", "1.18750000000000e+00"},
    {9.9995, "9.9995", "9.9995e+00", "9.999e+00", "9.99950000000000e+00"},
    {9.99951, "9.99951", "9.99951e+00", "1.000e+01", "9.99951000000000e+00"},
    {9.999999999999999, "9.999999999999998", "9.999999999999998e+00", "1.000e+01", "1.00000000000000e+01"},
    {100000000000000.5, "100000000000000.5", "1.000000000000005e+14", "1.000e+14", "1.00000000000000e+14"},
    {100000000000001.5, "100000000000001.5", "1.000000000000015e+14", "1.000e+14", "1.00000000000002e+14"},
    {0.0, "0", "0e+00", "0.000e+00", "0.00000000000000e+00"},
    {-0.0, "-0", "-0e+00", "-0.000e+00", "-0.00000000000000e+00"},
    {-2.5, "-2.5", "-2.5e+00", "-2.500e+00", "-2.50000000000000e+00"},
    {INFINITY, "inf", "inf", "inf", "inf"},
    {-INFINITY, "-inf", "-inf", "-inf", "-inf"},
    {NAN, "nan", "nan", "nan", "nan"},
};

TEST(NumerosTexto, CasosDificilesDanElTextoEsperado) {
    for (const CasoTexto& c : kCasos) {
        SCOPED_TRACE(c.corto);
        EXPECT_EQ(Nuestro(c.valor, Forma::corto), c.corto);
        EXPECT_EQ(Nuestro(c.valor, Forma::cientificoCorto), c.cientificoCorto);
        EXPECT_EQ(Nuestro(c.valor, Forma::decimales3), c.decimales3);
        EXPECT_EQ(Nuestro(c.valor, Forma::decimales14), c.decimales14);
    }
}

// With no decimals only one digit is kept: 8.5 rounds to the even 8, and 9.5 rounds to the even
// 10, which carries into a new decade and is written 1e+01.
TEST(NumerosTexto, SinDecimalesRedondeaAlParYLlevaAlaDecena) {
    char b[16];
    EXPECT_EQ(std::string(b, TextoCientifico(b, b + sizeof b, 9.5, 0).ptr), "1e+01");
    EXPECT_EQ(std::string(b, TextoCientifico(b, b + sizeof b, 8.5, 0).ptr), "8e+00");
}

// The drawn values come from kSemillaNumeros, so every build checks the same 300000 doubles.
TEST(NumerosTexto, CadaFormaDaLosBytesDeLaBibliotecaNativa) {
    const auto valores = prueba::DoublesAlAzar(300000);
    for (const Forma forma : {Forma::corto, Forma::cientificoCorto, Forma::decimales3, Forma::decimales14}) {
        int distintos = 0;
        for (const double v : valores) {
            const std::string nuestro = Nuestro(v, forma);
            const std::string referencia = Referencia(v, forma);
            // Every mismatch is counted but only the first five per form are reported, so one
            // broken form does not flood the output; the count checked below still fails on any.
            if (nuestro != referencia && ++distintos <= 5)
                ADD_FAILURE() << "forma " << static_cast<int>(forma) << ": " << nuestro << " frente a " << referencia;
        }
        EXPECT_EQ(distintos, 0);
    }
}

// Four bytes: "12345" needs five, so the writer must give value_too_large with ptr at the buffer's
// end, as the native one does; "1.50e+00" does not fit either, while "1234" fills the buffer
// exactly with no terminator.
TEST(NumerosTexto, SinSitioLoDiceComoLaBibliotecaNativa) {
    char b[4];
    const auto r = TextoMasCorto(b, b + sizeof b, 12345.0);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, b + sizeof b);
    EXPECT_EQ(TextoCientifico(b, b + sizeof b, 1.5, 2).ec, std::errc::value_too_large);
    EXPECT_EQ(TextoMasCorto(b, b + sizeof b, 1234.0).ec, std::errc{});
    EXPECT_EQ(std::string_view(b, 4), "1234");
}

// Comparing bits rather than doubles lets NaN results and the sentinel compare like any other
// value.
struct Lectura {
    std::size_t leidos;
    std::errc error;
    std::uint64_t bits;  // of the value after reading: the sentinel's when left as it was
};

// The target holds this before each read; finding its bits afterwards shows the reader left the
// target as it was, as on out-of-range or refused texts.
constexpr double kCentinela = -7.25;

// The count read is r.ptr minus the start, so 0 when the reader takes nothing.
Lectura LeerCon(bool nuestro, std::string_view texto) {
    double v = kCentinela;
    const char* fin = texto.data() + texto.size();
    const auto r = nuestro ? LeerDouble(texto.data(), fin, v) : std::from_chars(texto.data(), fin, v);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return {static_cast<std::size_t>(r.ptr - texto.data()), r.ec, bits};
}

// Count, error and bits are checked separately, each quoting the text so blanks and empty texts
// stay visible.
void LeeComoLaNativa(std::string_view texto) {
    const Lectura nuestra = LeerCon(true, texto);
    const Lectura nativa = LeerCon(false, texto);
    EXPECT_EQ(nuestra.leidos, nativa.leidos) << '"' << texto << '"';
    EXPECT_EQ(nuestra.error, nativa.error) << '"' << texto << '"';
    EXPECT_EQ(nuestra.bits, nativa.bits) << '"' << texto << '"';
}

TEST(NumerosTexto, LeeLosBordesComoLaBibliotecaNativa) {
    struct Caso {
        std::string_view texto;
        std::size_t leidos;
        std::errc error;
        double valor;
    };
    // What a file or a field may hold: beyond the range either way (the value
    // stays as it was), a hexadecimal prefix, blanks and '+' (refused), a
    // regional comma (read up to it), words and halves of a number.
    const Caso casos[] = {
        {"1e400", 5, std::errc::result_out_of_range, kCentinela},
        {"-1e400", 6, std::errc::result_out_of_range, kCentinela},
        {"1e-400", 6, std::errc::result_out_of_range, kCentinela},
        {"2.4703282292062327e-324", 23, std::errc::result_out_of_range, kCentinela},
        {"2.4703282292062328e-324", 23, std::errc{}, 5e-324},
        {"1.7976931348623159e308", 22, std::errc::result_out_of_range, kCentinela},
        {"0e999999", 8, std::errc{}, 0.0},
        {"0x1p3", 1, std::errc{}, 0.0},
        {"  1", 0, std::errc::invalid_argument, kCentinela},
        {"+1", 0, std::errc::invalid_argument, kCentinela},
        {"1,5", 1, std::errc{}, 1.0},
        {"", 0, std::errc::invalid_argument, kCentinela},
        {"-", 0, std::errc::invalid_argument, kCentinela},
        {".", 0, std::errc::invalid_argument, kCentinela},
        {"1e+", 1, std::errc{}, 1.0},
        {".5", 2, std::errc{}, 0.5},
        {"-inf", 4, std::errc{}, -INFINITY},
        {"infinity", 8, std::errc{}, INFINITY},
    };
    // Each case is checked against its fixed expectation and then against the native reader, so
    // the table and the native library both hold the core to the same result.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto));
        const Lectura nuestra = LeerCon(true, c.texto);
        double valor = 0;
        // The bits are turned back into a double so the expected value compares as a number, e.g.
        // 5e-324 for the smallest subnormal.
        std::memcpy(&valor, &nuestra.bits, sizeof valor);
        EXPECT_EQ(nuestra.leidos, c.leidos);
        EXPECT_EQ(nuestra.error, c.error);
        EXPECT_EQ(valor, c.valor);
        LeeComoLaNativa(c.texto);
    }
    // NaN never equals an expected value, so these texts are only held to the native reader's
    // bits, which include any payload such as that of "nan(123)", and then checked to be NaN.
    for (const std::string_view nan : {"nan", "-nan", "nan(123)"}) {
        LeeComoLaNativa(nan);
        double v = 0;
        LeerDouble(nan.data(), nan.data() + nan.size(), v);
        EXPECT_TRUE(std::isnan(v));
    }
}

// The drawn texts, with tails such as ",5", "x" or "e", check that both readers stop at the same
// character; then each drawn double's shortest text from the core must read exactly as the native
// reader reads it.
TEST(NumerosTexto, LeeTextosAlAzarComoLaBibliotecaNativa) {
    for (const std::string& texto : prueba::TextosAlAzar(100000)) LeeComoLaNativa(texto);
    // Every double's own shortest text reads back as itself.
    for (const double v : prueba::DoublesAlAzar(100000)) LeeComoLaNativa(Nuestro(v, Forma::corto));
}

}  // namespace
}  // namespace pluvenco
