// Reads the HEC-RAS block back the way HEC-RAS reads a precipitation
// hydrograph: lines ended by CR LF, "Interval=" and its keyword, then
// "Precipitation Hydrograph= N" and N values in fixed fields of 8 characters,
// ten to a line, with nothing else in the text.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "aceptada.h"
#include "calculo.h"
#include "precipitacion_hecras.h"
#include "parametros_prueba.h"
#include "resultado_calculo.h"
#include "salida_tormenta.h"
#include "textos_aviso.h"

namespace pluvenco {
namespace {

// What LeerComoHecRas reads back: the text after "Interval=", each value, and the 8-character
// field it came from. Both vectors are filled in the same order, so index k refers to the same
// block in each.
struct LeidoHecRas {
    std::string intervalo;
    std::vector<double> valores;
    std::vector<std::string> campos;
};

// A number in the whole of an 8-character field: blanks on the left, then
// digits with one full stop, nothing after.
std::optional<double> LeerCampo(const std::string& campo) {
    // A field that is all blanks has no number and fails here. After the first non-blank, only
    // digits and full stops may follow, so a minus sign or an inner blank such as "  1 2" is
    // refused.
    const auto inicio = campo.find_first_not_of(' ');
    if (inicio == std::string::npos) return std::nullopt;
    for (std::size_t i = inicio; i < campo.size(); ++i) {
        if (!(campo[i] == '.' || (campo[i] >= '0' && campo[i] <= '9'))) return std::nullopt;
    }
    double valor = 0;
    // The character loop lets "3.5.1" through. from_chars stops at the second full stop, and the
    // end-pointer check turns that into a failure.
    const auto r = std::from_chars(campo.data() + inicio, campo.data() + campo.size(), valor);
    if (r.ec != std::errc{} || r.ptr != campo.data() + campo.size()) return std::nullopt;
    return valor;
}

// Appends to leido instead of clearing it, so it expects a fresh LeidoHecRas. Every line, the last
// one included, must end in CR LF. Empty bytes give no lines and fail the header check below.
testing::AssertionResult LeerComoHecRas(const std::string& bytes, LeidoHecRas& leido) {
    std::vector<std::string> lineas;
    for (std::size_t inicio = 0; inicio < bytes.size();) {
        const auto fin = bytes.find("\r\n", inicio);
        if (fin == std::string::npos) return testing::AssertionFailure() << "última línea sin CR LF";
        lineas.push_back(bytes.substr(inicio, fin - inicio));
        if (lineas.back().find('\n') != std::string::npos) {
            return testing::AssertionFailure() << "LF sin CR en la línea " << lineas.size();
        }
        inicio = fin + 2;
    }
    // rfind(prefix, 0) == 0 is a starts-with test: it only looks for the prefix at position 0.
    const std::string kIntervalo = "Interval=";
    const std::string kHidrograma = "Precipitation Hydrograph= ";
    if (lineas.size() < 2 || lineas[0].rfind(kIntervalo, 0) != 0 || lineas[1].rfind(kHidrograma, 0) != 0) {
        return testing::AssertionFailure() << "faltan Interval= y Precipitation Hydrograph=";
    }
    // The keyword is everything after "Interval=", trailing text included. The test then compares
    // it whole with the expected keyword.
    leido.intervalo = lineas[0].substr(kIntervalo.size());
    const std::string cuenta = lineas[1].substr(kHidrograma.size());
    int n = 0;
    // N must be the whole rest of the line and at least 1. "6 " fails because from_chars stops
    // before the blank.
    const auto r = std::from_chars(cuenta.data(), cuenta.data() + cuenta.size(), n);
    if (r.ec != std::errc{} || r.ptr != cuenta.data() + cuenta.size() || n < 1) {
        return testing::AssertionFailure() << "N ilegible: '" << cuenta << "'";
    }
    // Ten values to a row, rounded up. N = 25 gives (25 + 9) / 10 = 3 rows, so exactly 5 lines: a
    // missing or extra line fails.
    const std::size_t filas = static_cast<std::size_t>((n + 9) / 10);
    if (lineas.size() != 2 + filas) {
        return testing::AssertionFailure() << lineas.size() - 2 << " líneas de valores para N = " << n;
    }
    for (std::size_t f = 0; f < filas; ++f) {
        const std::string& linea = lineas[2 + f];
        // Full rows hold 10 fields and the last holds the rest. With N = 25, row f = 2 holds 25 −
        // 20 = 5 fields, so it must be exactly 40 characters long.
        const int enLinea = f + 1 < filas ? 10 : n - static_cast<int>(f) * 10;
        if (linea.size() != static_cast<std::size_t>(8 * enLinea)) {
            return testing::AssertionFailure() << "línea de valores " << f + 1 << " de " << linea.size()
                                               << " caracteres: '" << linea << "'";
        }
        for (int c = 0; c < enLinea; ++c) {
            // Fields are cut by position alone, with nothing between them. "3.5650815.313805"
            // splits into "3.565081" and "5.313805".
            const std::string campo = linea.substr(static_cast<std::size_t>(8 * c), 8);
            const auto valor = LeerCampo(campo);
            if (!valor) return testing::AssertionFailure() << "campo ilegible: '" << campo << "'";
            leido.valores.push_back(*valor);
            leido.campos.push_back(campo);
        }
    }
    return testing::AssertionSuccess();
}

// The storms of the HEC-RAS block, under pluvenco-cli's limit of blocks.
ParametrosTormenta Idf(double duracion, double paso, Forma forma) {
    // Every IDF case shares these curve constants; only duration, step and shape vary.
    return prueba::ConLimiteDeBloques(prueba::Idf(0.75, 12, 1500, 0.78, duracion, paso, forma), 5000);
}

ParametrosTormenta Dgc(double duracion, double paso, Forma forma) {
    return prueba::ConLimiteDeBloques(prueba::Dgc(85, 9.5, duracion, paso, forma), 5000);
}

// The step text given to AceptadaDe comes from std::to_string. A step of 10 becomes "10.000000",
// and the default regional settings are used.
TormentaAceptada AceptadaDePedido(const ParametrosTormenta& p) {
    return AceptadaDe(prueba::Aceptada(CalcularTormenta(p)), ConfiguracionRegional{}, std::to_string(p.paso));
}

// nombre names the generated test. scs sends the case to Dgc over 1440 minutes instead of Idf over
// 180 minutes.
struct Forma_ {
    const char* nombre;
    Forma forma;
    bool scs;
};

// Each parameter is a shape and a pair of step minutes with the keyword HEC-RAS must read for that
// step.
class LecturaHecRas : public testing::TestWithParam<std::tuple<Forma_, std::pair<double, const char*>>> {};

TEST_P(LecturaHecRas, HecRasLeeCadaBloqueEnSuCampoConElIntervaloYElTotal) {
    const auto& [forma, paso] = GetParam();
    const auto& [minutos, clave] = paso;
    // The longest case is an SCS shape at 1 minute: 1440 blocks, which is 144 full value lines.
    const auto p = forma.scs ? Dgc(1440, minutos, forma.forma) : Idf(180, minutos, forma.forma);
    const TormentaAceptada aceptada = AceptadaDePedido(p);
    const TormentaCalculada& t = aceptada.tormenta;

    const auto bloque = BloqueHecRas(aceptada, ConfiguracionRegional{});
    ASSERT_TRUE(std::holds_alternative<PrecipitacionHecRas>(bloque)) << std::get<RechazoHecRas>(bloque).mensaje;
    const auto& escrito = std::get<PrecipitacionHecRas>(bloque);
    // The HEC-RAS output bytes must be exactly the bytes of the block, not a separate rendering.
    EXPECT_EQ(*BytesSalida(Salida::HecRas, aceptada, {}), escrito.bytes);

    LeidoHecRas leido;
    ASSERT_TRUE(LeerComoHecRas(escrito.bytes, leido));
    EXPECT_EQ(leido.intervalo, clave);
    ASSERT_EQ(leido.valores.size(), t.hietograma.size());
    EXPECT_EQ(escrito.valores, t.Bloques());
    EXPECT_EQ(NotaHecRas(escrito), "HEC-RAS: Interval=" + std::string(clave) + ", " +
                                       std::to_string(t.Bloques()) + " valores");

    double suma = 0;
    double total = 0;
    for (std::size_t k = 0; k < leido.valores.size(); ++k) {
        const std::string& campo = leido.campos[k];
        // Decimals are counted from the field's own text. "3.565081" has its full stop at 1,
        // giving 8 − 1 − 1 = 6; "1234.568" gives 3.
        const auto decimales = static_cast<int>(campo.size() - campo.find('.') - 1);
        // As many decimals as fit: the field is full, or has the six of "0.dddddd".
        EXPECT_TRUE(campo[0] != ' ' || decimales == 6) << "'" << campo << "'";
        // Each value is its block in time order, to its last decimal.
        EXPECT_LE(std::fabs(leido.valores[k] - t.hietograma[k]), 0.5 * std::pow(10.0, -decimales) + 1e-12)
            << "bloque " << k + 1;
        suma += leido.valores[k];
        total += t.hietograma[k];
    }
    // Rounding each field may lose some of the total, but no more than the tolerance. The block's
    // own sumaEscrita must agree with what was read, and then no warning is raised.
    EXPECT_NEAR(suma, total, kToleranciaSumaHecRas);
    EXPECT_NEAR(escrito.sumaEscrita, suma, 1e-9);
    EXPECT_FALSE(AvisoSumaHecRas(escrito, ConfiguracionRegional{}));
}

// Nine shapes. The four SCS ones set scs, and only ScsII carries the extra two values.
const Forma_ kFormas[] = {
    {"General", {Orden::General, std::nullopt}, false},
    {"Centrada", {Orden::Centrada, std::nullopt}, false},
    {"GeneralMedia", {Orden::GeneralMedia, std::nullopt}, false},
    {"Pico025", {Orden::General, 0.25}, false},
    {"Chicago", {Orden::Chicago, 0.375}, false},
    {"ScsI", {Orden::ScsI, std::nullopt}, true},
    {"ScsIA", {Orden::ScsIA, std::nullopt}, true},
    {"ScsII", {Orden::ScsII, std::nullopt, 100.0, 1.15}, true},
    {"ScsIII", {Orden::ScsIII, std::nullopt}, true},
};
// Step minutes paired with the keyword the block must write for them. 60 minutes is "1HOUR", not
// "60MIN".
const std::pair<double, const char*> kPasos[] = {
    {1, "1MIN"}, {5, "5MIN"}, {10, "10MIN"}, {15, "15MIN"}, {60, "1HOUR"},
};

// 9 shapes × 5 steps give 45 cases, named like "ScsII_1HOUR".
INSTANTIATE_TEST_SUITE_P(FormasYPasos, LecturaHecRas,
                         testing::Combine(testing::ValuesIn(kFormas), testing::ValuesIn(kPasos)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nombre) + "_" +
                                    std::get<1>(info.param).second;
                         });

// Rounding 9.9999996 to six decimals gives "10.000000", which is nine characters, so one decimal
// goes. 100000.0 is refused even though "100000.0" would fill eight characters, so a field keeps
// at least two decimals.
TEST(CampoHecRas, OchoCaracteresConTodosLosDecimalesQueCaben) {
    const std::pair<double, const char*> casos[] = {
        {0, "0.000000"},
        {0.0123456, "0.012346"},
        {3.565, "3.565000"},
        {9.9999996, "10.00000"},   // the carry takes a decimal away
        {12.3456789, "12.34568"},
        {1234.5678, "1234.568"},
        {99999.994, "99999.99"},
    };
    for (const auto& [valor, campo] : casos) {
        const auto texto = CampoHecRas(valor);
        ASSERT_TRUE(texto) << valor;
        EXPECT_EQ(*texto, campo) << valor;
    }
    for (const double demasiado : {99999.995, 100000.0, 123456.7, double(INFINITY), double(NAN)}) {
        EXPECT_FALSE(CampoHecRas(demasiado)) << demasiado;
    }
}

TEST(BloqueHecRas, LasLineasExactasDeUnaTormentaCorta) {
    // curve dgc, P24 100, FR 10, 60 min in steps of 10, order General.
    ParametrosTormenta p = Dgc(60, 10, {Orden::General, std::nullopt});
    p.p24 = 100;
    p.fr = 10;
    // The six fields are run together with no separator: "3.565081", "5.313805", "18.04903",
    // "7.405246", "4.240776", "3.092724", 48 characters in all.
    const auto escrito = std::get<PrecipitacionHecRas>(BloqueHecRas(AceptadaDePedido(p), ConfiguracionRegional{}));
    EXPECT_EQ(escrito.bytes,
              "Interval=10MIN\r\n"
              "Precipitation Hydrograph= 6\r\n"
              "3.5650815.31380518.049037.4052464.2407763.092724\r\n");
}

// The text given to AceptadaDe is the step as the user wrote it, with a comma. For 125 minutes in
// steps of 10, the step became 125/13 ≈ 9.615, and the message says it was shortened.
TEST(BloqueHecRas, UnPasoSinPalabraDeHecRasSeRechazaNombrandoLosMasCercanos) {
    const ConfiguracionRegional coma{",", "."};
    struct Caso {
        double duracion, paso;
        const char* texto;
        const char* mensaje;
    };
    const Caso casos[] = {
        {70, 7, "7",
         "HEC-RAS no tiene intervalo de 7 min: los más cercanos que tiene son 6MIN (6 min) y 10MIN (10 min); "
         "calcule la tormenta con uno de ellos, que divida la duración"},
        {15, 2.5, "2,5",
         "HEC-RAS no tiene intervalo de 2,5 min: los más cercanos que tiene son 2MIN (2 min) y 3MIN (3 min); "
         "calcule la tormenta con uno de ellos, que divida la duración"},
        {125, 10, "9,61538461538461",
         "HEC-RAS no tiene intervalo de 9,61538461538461 min (el intervalo pedido se acortó para dividir la "
         "duración de 125 min): los más cercanos que tiene son 6MIN (6 min) y 10MIN (10 min); calcule la "
         "tormenta con uno de ellos, que divida la duración"},
        {3000, 1000, "1000",
         "HEC-RAS no tiene intervalo de 1000 min: los más cercanos que tiene son 12HOUR (720 min) y 1DAY "
         "(1440 min); calcule la tormenta con uno de ellos, que divida la duración"},
    };
    for (const Caso& c : casos) {
        const auto aceptada = AceptadaDe(prueba::Aceptada(CalcularTormenta(Idf(c.duracion, c.paso, {}))), coma, c.texto);
        const auto bloque = BloqueHecRas(aceptada, coma);
        ASSERT_TRUE(std::holds_alternative<RechazoHecRas>(bloque)) << c.paso;
        EXPECT_EQ(std::get<RechazoHecRas>(bloque).mensaje, c.mensaje);
        // A rejected block leaves no HEC-RAS output bytes at all.
        EXPECT_FALSE(BytesSalida(Salida::HecRas, aceptada, {}));
    }
}

TEST(BloqueHecRas, UnBloqueDe100000MmOMasSeRechaza) {
    ParametrosTormenta p = Idf(60, 10, {});
    // A large enough value to push the first block past what an 8-character field with two
    // decimals holds. The comma settings show up in the message as 99999,99.
    p.c = 1e9;
    const auto aceptada = AceptadaDePedido(p);
    const auto bloque = BloqueHecRas(aceptada, ConfiguracionRegional{",", "."});
    ASSERT_TRUE(std::holds_alternative<RechazoHecRas>(bloque));
    const std::string& mensaje = std::get<RechazoHecRas>(bloque).mensaje;
    EXPECT_EQ(mensaje.rfind("El bloque 1 tiene ", 0), 0u) << mensaje;
    EXPECT_NE(mensaje.find(" mm: HEC-RAS lee cada lluvia en un campo de 8 caracteres, que con dos decimales "
                           "llega a 99999,99 mm"),
              std::string::npos)
        << mensaje;
    EXPECT_FALSE(BytesSalida(Salida::HecRas, aceptada, {}));
}

TEST(BloqueHecRas, SinBloquesNoHayNadaQueEscribir) {
    // A default TormentaAceptada has no blocks, and that is rejected with its own message.
    const auto bloque = BloqueHecRas(TormentaAceptada{}, ConfiguracionRegional{});
    ASSERT_TRUE(std::holds_alternative<RechazoHecRas>(bloque));
    EXPECT_EQ(std::get<RechazoHecRas>(bloque).mensaje, "No hay tormenta que escribir para HEC-RAS: calcule una primero");
}

TEST(BloqueHecRas, UnaSumaQueSeApartaMasDeUnaMilesimaSeAvisa) {
    // 3000 blocks of 0.0000004 mm: each field holds 0.000000, and the
    // storm's 0.0012 mm are lost.
    TormentaAceptada aceptada;
    TormentaCalculada& t = aceptada.tormenta;
    t.paso = 1;
    t.pasoPedido = 1;
    t.duracion = 3000;
    // 3000 × 0.0000004 = 0.0012 mm. Each block rounds to 0.000000 at six decimals, so the written
    // sum is 0 and the whole 0.0012 mm is the gap that triggers the warning.
    t.calculados.assign(3000, 0.0000004);
    t.hietograma = t.calculados;
    const auto escrito = std::get<PrecipitacionHecRas>(BloqueHecRas(aceptada, ConfiguracionRegional{}));
    EXPECT_EQ(escrito.sumaEscrita, 0);
    // The warning follows the comma settings and states both sums and their difference to four
    // decimals.
    EXPECT_EQ(AvisoSumaHecRas(escrito, ConfiguracionRegional{",", "."}),
              "los valores para HEC-RAS suman 0,0000 mm y la tormenta 0,0012 mm: 0,0012 mm de diferencia por "
              "los decimales que caben en 8 caracteres");
}

}  // namespace
}  // namespace pluvenco
