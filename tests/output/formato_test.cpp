// Number patterns, the elapsed clock of the SWMM file and the line rules.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "formato_numero.h"
#include "lineas.h"

namespace pluvenco {
namespace {

struct CasoNumero {
    double valor;
    int decimales;
    const char* separador;
    const char* esperado;
};

std::ostream& operator<<(std::ostream& os, const CasoNumero& c) {
    return os << c.valor << " con " << c.decimales << " decimales";
}

class PatronNumero : public testing::TestWithParam<CasoNumero> {};

TEST_P(PatronNumero, RedondeaLaFormaDecimalDe15Cifras) {
    const CasoNumero& c = GetParam();
    EXPECT_EQ(FormatoDecimales(c.valor, c.decimales, c.separador), c.esperado)
        << "valor " << c.valor << " con " << c.decimales << " decimales";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PatronNumero,
    testing::Values(
        // Half away from zero on the decimal form, not on the binary value
        // (1.125 is exact; 2.675 and 1.005 lie just below their halves).
        CasoNumero{1.125, 2, ".", "1.13"}, CasoNumero{2.675, 2, ".", "2.68"},
        CasoNumero{1.005, 2, ".", "1.01"}, CasoNumero{28.5, 0, ".", "29"},
        CasoNumero{9.5, 0, ".", "10"}, CasoNumero{0.5, 0, ".", "1"},
        CasoNumero{-28.5, 0, ".", "-29"}, CasoNumero{-2.675, 2, ".", "-2.68"},
        // Only 15 digits count, and they are rounded once, not twice.
        CasoNumero{1.00499999999999, 2, ".", "1.00"},
        CasoNumero{0.1 + 0.2, 2, ".", "0.30"},
        // The carry runs into a new integer digit.
        CasoNumero{9.995, 2, ".", "10.00"}, CasoNumero{999.5, 0, ".", "1000"},
        CasoNumero{0.0005, 3, ".", "0.001"}, CasoNumero{0.00049, 3, ".", "0.000"},
        // Zero and results that round to zero carry no sign.
        CasoNumero{0.0, 3, ".", "0.000"}, CasoNumero{-0.0, 2, ".", "0.00"},
        CasoNumero{-0.004, 2, ".", "0.00"}, CasoNumero{-0.4, 0, ".", "0"},
        CasoNumero{-0.005, 2, ".", "-0.01"}, CasoNumero{1.5e-7, 2, ".", "0.00"},
        // Regional separator, never any grouping.
        CasoNumero{2.5, 2, ",", "2,50"}, CasoNumero{1.125, 2, ",", "1,13"},
        CasoNumero{1234567.125, 2, ",", "1234567,13"}, CasoNumero{1200, 3, ".", "1200.000"},
        // Large values: all integer digits, beyond the 15th they are zeros.
        CasoNumero{1e20, 0, ".", "100000000000000000000"},
        CasoNumero{123456789012345678.0, 2, ".", "123456789012346000.00"},
        CasoNumero{std::numeric_limits<double>::infinity(), 2, ".", "inf"},
        CasoNumero{-std::numeric_limits<double>::infinity(), 2, ".", "-inf"},
        CasoNumero{std::numeric_limits<double>::quiet_NaN(), 2, ".", "nan"}));

struct CasoHora {
    double minutos;
    const char* esperado;
};

std::ostream& operator<<(std::ostream& os, const CasoHora& c) { return os << c.minutos << " min"; }

class Hora : public testing::TestWithParam<CasoHora> {};

TEST_P(Hora, CuentaHorasTranscurridasYCortaLosMinutos) {
    EXPECT_EQ(HoraTranscurrida(GetParam().minutos), GetParam().esperado)
        << GetParam().minutos << " min";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Hora,
    testing::Values(CasoHora{0, "00:00"}, CasoHora{10, "00:10"},
                    // 42 min 51 s and 85 min 43 s: the seconds are cut.
                    CasoHora{3 * (100.0 / 7), "00:42"}, CasoHora{6 * (100.0 / 7), "01:25"},
                    // The nearest whole second first: 59 min 59.7 s is one hour.
                    CasoHora{59.995, "01:00"}, CasoHora{59.99, "00:59"},
                    // Hours go on past 23 instead of starting again at 00.
                    CasoHora{1380, "23:00"}, CasoHora{1440, "24:00"},
                    CasoHora{4950, "82:30"}, CasoHora{6000, "100:00"},
                    CasoHora{-10, "-00:10"}));

TEST(EscritorLineas, LaZonaSiguienteEmpiezaDespuesDeLaColumnaActual) {
    // Text length before the advance, blanks the advance writes.
    const struct {
        std::size_t largo;
        std::size_t blancos;
    } casos[] = {{0, 14}, {1, 13}, {13, 1}, {14, 14}, {27, 1}, {28, 14}, {30, 12}};
    for (const auto& c : casos) {
        EscritorLineas f;
        f.Escribir(std::string(c.largo, 'x'));
        f.AvanzarZona();
        EXPECT_EQ(f.Bytes(), std::string(c.largo, 'x') + std::string(c.blancos, ' '))
            << "tras " << c.largo << " caracteres";
    }
}

TEST(EscritorLineas, CuentaCaracteresNoBytesYTerminaConCrLf) {
    EscritorLineas f;
    // 27 characters, 28 bytes in UTF-8: the advance writes one blank.
    f.Escribir("    Duración de la lluvia =");
    f.AvanzarZona();
    f.Linea("30");
    f.AvanzarZona();  // a new line starts again at column 1
    f.Linea("x");
    f.Linea();
    EXPECT_EQ(f.Bytes(), "    Duraci\xF3n de la lluvia = 30\r\n              x\r\n\r\n");
}

TEST(Codigo1252, CadaCaracterEsUnByteYLoQueNoCabeEsInterrogacion) {
    const struct {
        const char* utf8;
        const char* esperado;
    } casos[] = {
        {"Precipitación Máx según típica ú", "Precipitaci\xF3n M\xE1x seg\xFAn t\xEDpica \xFA"},
        {"ñ Ü ÿ", "\xF1 \xDC \xFF"},
        {"€ Ÿ – ‘", "\x80 \x9F \x96 \x91"},
        {"\xC2\x81", "\x81"},       // U+0081 keeps its byte
        {"\xC2\x80", "?"},          // U+0080 has none
        {"ş", "?"},                 // U+015F is not in the code page
        {"a😀b", "a?b"},            // one character, one '?'
        {"a\xFF" "b", "a?b"},       // a byte that starts nothing
        {"a\xC3", "a?"},            // cut sequence
        {"\xC0\xAF", "??"},         // overlong form
        {"\xED\xA0\x80", "???"},    // a surrogate
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(ACodigo1252(c.utf8), c.esperado) << c.utf8;
}

}  // namespace
}  // namespace pluvenco
