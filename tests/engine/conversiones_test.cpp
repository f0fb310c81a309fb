// The leading-number parse, the general number format and the regional reading.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "conversiones.h"

namespace pluvenco {
namespace {

// Default settings, which every case here reads with a full stop as the decimal sign; Coma gives
// the comma as decimal sign and the full stop as grouping separator, the same order as the Spanish
// settings further down.
ConfiguracionRegional Punto() { return {}; }
ConfiguracionRegional Coma() { return {",", "."}; }

struct CasoLectura {
    const char* texto;
    double esperado;
};

// The cases show how the parse behaves under full-stop settings. Blanks inside the number are
// skipped, so "1 5" gives 15 and "\t4\n2" gives 42. A comma ends the number. An exponent with no
// digits is dropped, so "1E" gives 1. "&H" and "&O" read hex and octal only at the very start, so
// "&o8" and "12&H1" stop early. An underflowing exponent gives 0, and text with no number gives 0.
TEST(LeerNumeroInicial, ConPuntoDecimal) {
    const CasoLectura casos[] = {
        {"", 0},          {"abc", 0},          {"1 5", 15},           {"10 min", 10},
        {"2,5", 2},       {"9,5", 9},          {"1.5E3", 1500},       {"1.5e-2", 0.015},
        {"-3.25", -3.25}, {"+7", 7},           {" - 5 ", -5},         {".5", 0.5},
        {"-.5", -0.5},    {"1.2.3", 1.2},      {"1E", 1},             {"1E+", 1},
        {"E5", 0},        {"+", 0},            {"\t4\n2", 42},        {"0.75", 0.75},
        {"6.66666666666667", 6.66666666666667}, {"007", 7},          {"1e-999", 0},
        {"&H1F", 31},     {"&hff", 255},       {"&O17", 15},          {"&o8", 0},
        {"&H", 0},        {"&HZ", 0},          {"&X12", 0},           {"12&H1", 12},
    };
    for (const auto& caso : casos) {
        // The check is exact equality, so "6.66666666666667" must read as the same double the
        // compiler makes of that literal.
        EXPECT_EQ(LeerNumeroInicial(caso.texto, Punto()), caso.esperado) << "texto: '" << caso.texto << "'";
    }
}

// An overflow is clamped to plus or minus DBL_MAX instead of becoming infinity, whether it comes
// from the exponent, from 400 digits or from a long hex run. A zero mantissa stays 0 even under a
// huge exponent.
TEST(LeerNumeroInicial, UnNumeroDemasiadoGrandeQuedaEnElMayorDouble) {
    EXPECT_EQ(LeerNumeroInicial("1e999", Punto()), DBL_MAX);
    EXPECT_EQ(LeerNumeroInicial("-1e99999999999999999999", Punto()), -DBL_MAX);
    EXPECT_EQ(LeerNumeroInicial(std::string(400, '9'), Punto()), DBL_MAX);
    EXPECT_EQ(LeerNumeroInicial("0.000e999", Punto()), 0);
    EXPECT_EQ(LeerNumeroInicial("&H" + std::string(300, 'F'), Punto()), DBL_MAX);
    // A negative zero never comes out of the parse.
    EXPECT_FALSE(std::signbit(LeerNumeroInicial("-0", Punto())));
}

// Under comma settings the full stop is still read as a decimal point. Whichever sign comes first
// is the decimal sign, and the second separator ends the number, as in "2,5,1" giving 2.5 and
// "1.5,3" giving 1.5.
TEST(LeerNumeroInicial, ConComaDecimalLeeLoQueElProgramaEscribe) {
    const CasoLectura casos[] = {
        {"0,75", 0.75}, {"9,5", 9.5},   {"1.5,3", 1.5}, {"2,5,1", 2.5},
        {"2.5", 2.5},   {"1,5E3", 1500}, {"6,66666666666667", 6.66666666666667},
        {"10 min", 10}, {",25", 0.25},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(LeerNumeroInicial(caso.texto, Coma()), caso.esperado) << "texto: '" << caso.texto << "'";
    }
}

// The rest is the unread text with blanks trimmed, as in " 10 min " leaving "min". An unused
// exponent letter stays in the rest, as in "1e" leaving "e".
TEST(LeerNumeroInicial, DiceLoQueQuedaSinLeer) {
    struct Caso {
        const char* texto;
        bool coma;
        double valor;
        const char* resto;
    };
    const Caso casos[] = {
        {"10", false, 10, ""},          {" 10 min ", false, 10, "min"},
        {"9,5", false, 9, ",5"},        {"9,5", true, 9.5, ""},
        {"2h", false, 2, "h"},          {"1.5e3x", false, 1500, "x"},
        {"1e", false, 1, "e"},          {"abc", false, 0, "abc"},
        {"", false, 0, ""},             {"&HFFz", false, 255, "z"},
        {"105,4;x", true, 105.4, ";x"}, {"1.2.3", true, 1.2, ".3"},
    };
    for (const auto& c : casos) {
        const auto l = LeerNumeroInicialConResto(c.texto, c.coma ? Coma() : Punto());
        EXPECT_EQ(l.valor, c.valor) << c.texto;
        EXPECT_EQ(l.resto, c.resto) << c.texto;
        // The same number as the parse that reads the fields.
        EXPECT_EQ(l.valor, LeerNumeroInicial(c.texto, c.coma ? Coma() : Punto())) << c.texto;
    }
}

// Numbers are written to 15 significant digits without trailing zeros, and negative zero is
// written "0". Plain form covers exponents from -4 to 14, so 0.0001 and 123456789012345 stay
// plain. Outside that range the exponent takes a sign and two digits: 1e15 gives "1E+15" and
// 0.00001 gives "1E-05". Rounding to 15 digits hides the binary error of 0.1 + 0.2.
TEST(FormatoGeneral, QuinceCifrasSinCerosFinales) {
    struct Caso {
        double valor;
        const char* punto;
        const char* coma;
    };
    const Caso casos[] = {
        {0.5, "0.5", "0,5"},
        {30, "30", "30"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {100.0 / 15, "6.66666666666667", "6,66666666666667"},
        {100.0 / 7, "14.2857142857143", "14,2857142857143"},
        {15.0 * 60 / 7, "128.571428571429", "128,571428571429"},
        {-0.75, "-0.75", "-0,75"},
        {3.75, "3.75", "3,75"},
        {1200, "1200", "1200"},
        {123456789012345, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {1.5e20, "1.5E+20", "1,5E+20"},
        {0.0001, "0.0001", "0,0001"},
        {0.00001, "1E-05", "1E-05"},
        {-1.5e-7, "-1.5E-07", "-1,5E-07"},
        {0.1 + 0.2, "0.3", "0,3"},
        {DBL_MAX, "1.79769313486232E+308", "1,79769313486232E+308"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(FormatoGeneral(caso.valor, Punto()), caso.punto) << caso.valor;
        EXPECT_EQ(FormatoGeneral(caso.valor, Coma()), caso.coma) << caso.valor;
    }
}

// What the program writes under given settings reads back, by both readers,
// as the number it wrote, and writing that number again gives the same text.
TEST(FormatoGeneral, SeLeeDeVueltaComoElMismoNumero) {
    // The fixed seed makes each run draw the same values. Exponents from -320 reach subnormals,
    // and a mantissa near 10 at 10^308 overflows to infinity, which the loop skips.
    std::mt19937_64 azar(20261213);
    std::uniform_real_distribution<double> mantisa(-10, 10);
    std::uniform_int_distribution<int> exponente(-320, 308);
    for (const auto& regional : {Punto(), Coma()}) {
        for (int i = 0; i < 20000; ++i) {
            const double valor = mantisa(azar) * std::pow(10.0, exponente(azar));
            if (!std::isfinite(valor)) continue;
            const std::string texto = FormatoGeneral(valor, regional);
            const double leido = LeerNumeroInicial(texto, regional);
            // The round trip is checked on the text: writing the value read back must give the
            // same characters again.
            ASSERT_EQ(FormatoGeneral(leido, regional), texto) << valor;
            const auto regionalLeido = LeerNumeroRegional(texto, regional);
            ASSERT_TRUE(regionalLeido.has_value()) << texto;
            ASSERT_EQ(*regionalLeido, leido) << texto;
            // 15 significant digits: the text is within rounding of the value.
            if (std::fabs(valor) > 1e-300) {
                // Half a unit in the fifteenth significant digit is at most 5e-15 of the value, so
                // this bound leaves a tenfold margin.
                ASSERT_LE(std::fabs(leido - valor), std::fabs(valor) * 5e-14) << texto;
            }
        }
    }
}

// Only text that is a number throughout, blanks aside, is accepted; otherwise the result is empty.
// The grouping separator is dropped, so "1.234,5" gives 1234.5.
TEST(LeerNumeroRegional, SoloNumerosCompletos) {
    const ConfiguracionRegional espanol{",", "."};
    EXPECT_EQ(LeerNumeroRegional("1.234,5", espanol), 1234.5);
    EXPECT_EQ(LeerNumeroRegional(" 0,75 ", espanol), 0.75);
    EXPECT_EQ(LeerNumeroRegional("-1,5E-07", espanol), -1.5e-7);
    EXPECT_EQ(LeerNumeroRegional("10", Punto()), 10);
    EXPECT_EQ(LeerNumeroRegional("0.5", Punto()), 0.5);
    EXPECT_EQ(LeerNumeroRegional("1E+15", Punto()), 1e15);
    for (const char* noNumero : {"", "abc", "1.2.3", "0,75", "1E", "10 min", "-", "."}) {
        EXPECT_FALSE(LeerNumeroRegional(noNumero, Punto()).has_value()) << noNumero;
    }
    // A full stop is the grouping separator of a Spanish system, and no separator at all elsewhere.
    EXPECT_EQ(LeerNumeroRegional("0.75", espanol), 75);
    // With no grouping separator set, the full stop is neither decimal sign nor grouping, so
    // "0.75" is rejected.
    EXPECT_FALSE(LeerNumeroRegional("0.75", ConfiguracionRegional{",", ""}).has_value());
}

// Exact halves go to the even neighbour, so 60.5 gives 60, 61.5 gives 62 and -2.5 gives -2. Every
// other value goes to the nearest whole number.
TEST(RedondearAlPar, LosMediosVanAlPar) {
    const std::pair<double, double> casos[] = {
        {60.5, 60}, {61.5, 62}, {0.5, 0}, {1.5, 2}, {2.4, 2}, {2.6, 3}, {-1.5, -2}, {-2.5, -2}, {10.4, 10},
    };
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(RedondearAlPar(valor), esperado) << valor;
}

}  // namespace
}  // namespace pluvenco
