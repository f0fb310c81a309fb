// The storm core called with numbers, as pluvenco-cli and Python call it:
// the same storm as the window's fields give, the refusals of numbers no
// field can hold, the block limit of each front end and the warnings.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <variant>

#include "calculo.h"
#include "conversiones.h"
#include "distribucion.h"
#include "mensajes.h"
#include "parametros_prueba.h"
#include "resultado_calculo.h"
#include "ventana_falsa.h"

namespace pluvenco {
namespace {

using prueba::Aceptada;
using prueba::Dgc;
using prueba::Idf;
using prueba::MensajeDe;

using prueba::VentanaFalsa;

double Numero(const char* texto) {
    double v = 0;
    std::from_chars(texto, texto + std::char_traits<char>::length(texto), v);
    return v;
}

// The window reads its fields, calls the core through its adapter and keeps
// the storm in its record; the core called with the numbers those fields hold
// must give the very same blocks, step and count, bit for bit.
TEST(Nucleo, DaLaMismaTormentaQueLaVentana) {
    struct Caso {
        const char* DTd;
        const char* ATd;
        const char* PDd;
        const char* FRd;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
        bool dgc;
        Forma forma;
    };
    const Caso casos[] = {
        {"60", "10", "100", "10", "", "", "", "", true, {}},
        {"120", "7", "85", "9.5", "", "", "", "", true, {Orden::Centrada, {}}},
        {"100", "7", "", "", "1", "", "1000", "", false, {Orden::GeneralMedia, {}}},
        {"60", "5", "", "", "0.75", "12", "1500", "0.78", false, {Orden::Chicago, 0.375}},
        {"60", "5", "", "", "0.1", "0.2", "1500", "0.333333333333333333", false, {Orden::General, 0.375}},
        {"1440", "10", "60", "0.5", "", "", "", "", true, {}},
        {"59.5", "4.5", "100", "12", "", "", "", "", true, {Orden::Chicago, {}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.DTd) + " / " + caso.ATd);
        VentanaFalsa v;
        v.campos = {{Campo::duracion, caso.DTd}, {Campo::paso, caso.ATd}, {Campo::p24, caso.PDd},
                    {Campo::fr, caso.FRd}, {Campo::a, caso.a},     {Campo::b, caso.b},
                    {Campo::c, caso.c},     {Campo::d, caso.d}};
        TormentaVentana ventana;
        ventana.CurvaDGC = caso.dgc;
        ASSERT_TRUE(Distribuir(ventana, caso.forma, Opcion::Option1, v, ConfiguracionPorDefecto()));

        ParametrosTormenta p = caso.dgc ? Dgc(0, 0, 0, 0) : Idf(0, 0, 0, 0, 0, 0);
        p.duracion = Numero(caso.DTd);
        p.paso = Numero(caso.ATd);
        if (*caso.PDd) p.p24 = Numero(caso.PDd);
        if (*caso.FRd) p.fr = Numero(caso.FRd);
        if (*caso.a) p.a = Numero(caso.a);
        if (*caso.b) p.b = Numero(caso.b);
        if (*caso.c) p.c = Numero(caso.c);
        if (*caso.d) p.d = Numero(caso.d);
        p.forma = caso.forma;
        const ResultadoCalculo nucleo = Distribuir(p);
        const TormentaCalculada& t = Aceptada(nucleo);

        EXPECT_EQ(t.Bloques(), ventana.NumIntervalos);
        EXPECT_EQ(t.paso, ventana.DeltaT);
        EXPECT_EQ(t.duracion, ventana.Duracion);
        EXPECT_EQ(t.bloqueMasHondo, ventana.Maximo);
        EXPECT_EQ(t.calculados, ventana.Incremento);
        EXPECT_EQ(t.hietograma, ventana.Hietograma);
    }
}

// Numbers that no field can hold: NaN is no value at all, an infinity is the
// largest number (as an overlong text reads), and then the usual checks speak.
TEST(Nucleo, NumerosQueNingunCampoDa) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        ParametrosTormenta p;
        std::string_view mensaje;
    };
    using namespace mensajes;
    const Caso casos[] = {
        {Dgc(100, 10, nan, 10), kFaltanValores},
        {Dgc(100, 10, 60, nan), kFaltanValores},
        {Dgc(nan, 10, 60, 10), kFaltanValores},
        {Idf(1, 0, 1000, nan, 60, 10), kFaltanValores},
        {Dgc(100, 10, inf, 10), kDuracionIncorrecta},
        {Dgc(100, 10, 60, inf), kDuracionMenorQueDelta},
        {Dgc(100, inf, 60, 10), kFactorRegionalIncorrecto},
        {Dgc(-inf, 10, 60, 10), kLluviaIncorrecta},
        {Idf(1, 0, inf, 0.5, 60, 10), kCurvaNoEvaluable},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(MensajeDe(CalcularTormenta(caso.p)), caso.mensaje)
            << caso.p.duracion << " " << caso.p.paso << " " << caso.p.p24 << " " << caso.p.fr;
    }
}

// The window holds 150 blocks; pluvenco-cli and Python pass their own limit,
// and the refusal names it.
TEST(Nucleo, ElLimiteDeBloquesDeCadaFrenteDeUso) {
    ParametrosTormenta p = Dgc(100, 10, 1440, 5);
    EXPECT_EQ(MensajeDe(CalcularTormenta(p)), mensajes::kDemasiadosIntervalos);
    p.maxIntervalos = 288;
    EXPECT_EQ(Aceptada(CalcularTormenta(p)).Bloques(), 288);
    p.maxIntervalos = 287;
    EXPECT_EQ(MensajeDe(CalcularTormenta(p)), " !Demasiados intervalos: el máximo es 287¡ ");
}

// A front end without fields names the parameter, its range and the value
// taken; the window's message stays as it was.
TEST(Nucleo, ElRechazoNombraElParametroYSuRango) {
    struct Caso {
        ParametrosTormenta p;
        std::string_view mensaje, explicacion;
    };
    ParametrosTormenta largo = Dgc(100, 10, 1440, 5);
    ParametrosTormenta superficie = Dgc(100, 10, 60, 10);
    superficie.forma.area = -2;
    using namespace mensajes;
    const Caso casos[] = {
        {Dgc(100, 10, 60, 0), kFaltanValores, "el intervalo (step) debe estar entre 1 y 1440 min, no 0 min"},
        {Dgc(100, 10, 0, 10), kFaltanValores, "la duración (duration) debe estar entre 1 y 5000 min, no 0 min"},
        {Dgc(100, 10, 10, 10), kDuracionMenorQueDelta,
         "la duración (duration) debe ser mayor que el intervalo (step), 10 min, no 10 min"},
        {Dgc(100, 10, 60, 0.5), kDeltaIncorrecto, "el intervalo (step) debe estar entre 1 y 1440 min, no 0.5 min"},
        {Dgc(100, 14, 60, 10), kFactorRegionalIncorrecto, "el factor regional (fr) debe estar entre 0 y 13, no 14"},
        {Dgc(501, 10, 60, 10), kLluviaIncorrecta, "la lluvia en 24 horas (p24) debe estar entre 0 y 500 mm, no 501 mm"},
        {largo, kDemasiadosIntervalos,
         "el intervalo (step) debe ser de al menos 9.6 min, no 5 min: !Demasiados intervalos: el máximo es 150¡"},
        {superficie, kSuperficieIncorrecta,
         "!Superficie de la cuenca incorrecta: debe ser un número mayor que 0 km²¡: la superficie de la cuenca "
         "(area) -2 km²"},
        {Dgc(std::numeric_limits<double>::quiet_NaN(), 10, 60, 10), kFaltanValores, "!FALTAN VALORES¡"},
    };
    const ConfiguracionRegional punto;
    for (const auto& caso : casos) {
        const ResultadoCalculo r = CalcularTormenta(caso.p);
        ASSERT_TRUE(std::holds_alternative<Rechazo>(r)) << caso.explicacion;
        EXPECT_EQ(std::get<Rechazo>(r).mensaje, caso.mensaje);
        EXPECT_EQ(ExplicarRechazo(std::get<Rechazo>(r), punto), caso.explicacion);
    }
}

// The warnings are values: the kind, the parameter and the value used.
TEST(Nucleo, AvisosComoValores) {
    const auto acortado = Aceptada(CalcularTormenta(Dgc(100, 10, 60, 7)));
    // Shortened to 6.67 min, which is not a whole number of minutes either.
    ASSERT_EQ(acortado.avisos.size(), 2u);
    EXPECT_EQ(acortado.avisos[0], (Aviso{TipoAviso::PasoAcortado, Campo::paso, 60.0 / 9, {}}));
    EXPECT_EQ(acortado.avisos[1], (Aviso{TipoAviso::PasoNoEntero, Campo::paso, 60.0 / 9, {}}));
    EXPECT_TRUE(acortado.pasoAcortado);
    EXPECT_EQ(acortado.pasoPedido, 7);
    EXPECT_EQ(acortado.paso, 60.0 / 9);
    EXPECT_EQ(acortado.Bloques(), 9);
    EXPECT_FALSE(Aceptada(CalcularTormenta(Dgc(60, 10, 100, 10))).pasoAcortado);

    const auto seca = Aceptada(CalcularTormenta(Dgc(0, 10, 60, 10)));
    ASSERT_EQ(seca.avisos.size(), 1u);
    EXPECT_EQ(seca.avisos[0].tipo, TipoAviso::SinLluvia);
    EXPECT_EQ(seca.Total(), 0);

    EXPECT_TRUE(Aceptada(CalcularTormenta(Dgc(100, 10, 60, 10))).avisos.empty());
}

// What every front end saves: the arranged blocks add up to the relation's
// depth at the duration, and the chart's tops stand for the same bar.
TEST(Nucleo, TotalYTopesDelGrafico) {
    const auto r = Aceptada(CalcularTormenta(Idf(0.75, 12, 1500, 0.78, 60, 5)));
    EXPECT_NEAR(r.Total(), r.relacion.Profundidad(60), 1e-12 * r.Total());
    // The deepest block of either order, under the top.
    ASSERT_EQ(r.hietograma.size(), r.calculados.size());
    EXPECT_EQ(r.bloqueMasHondo, std::max(*std::max_element(r.calculados.begin(), r.calculados.end()),
                                         *std::max_element(r.hietograma.begin(), r.hietograma.end())));
    EXPECT_GE(r.topeProfundidad, r.bloqueMasHondo);
    EXPECT_EQ(r.topeIntensidad, r.topeProfundidad * 60 / 5);
}

// a..d enter the relation as the window's fields show them once rewritten in
// the general number format: 15 significant digits.
TEST(Nucleo, LosParametrosEntranComoLosMuestraElCampo) {
    const std::pair<double, double> casos[] = {
        {0.1 + 0.2, 0.3},
        {1.0 / 3, 0.333333333333333},
        {2.0 / 3, 0.666666666666667},
        {123456789012345678.0, 123456789012346000.0},
        {-0.78, -0.78},
        {0, 0},
    };
    for (const auto& [dado, usado] : casos) EXPECT_EQ(ComoCampo(dado), usado) << dado;
    // Any double, as the field's text would read back: short and long texts,
    // tiny and huge magnitudes, both signs.
    std::mt19937_64 azar(20261213);
    const ConfiguracionRegional punto = ConfiguracionPorDefecto();
    for (int i = 0; i < 20000; ++i) {
        const double x = std::bit_cast<double>(azar());
        const double corto = std::round(x * 1e6) / 1e6;
        for (const double v : {x, corto, 1.0 / (i + 3), i * 0.1, -(i + 1) * 1e-7}) {
            if (!std::isfinite(v)) continue;
            const double esperado = LeerNumeroRegional(FormatoGeneral(v, punto), punto).value_or(0);
            ASSERT_EQ(ComoCampo(v), esperado) << FormatoGeneral(v, punto);
        }
    }
    // Each of the four, and the blocks come from the rounded relation.
    const auto r = Aceptada(CalcularTormenta(Idf(1.0 / 3, 0.1 + 0.2, 1000.0 / 3, 2.0 / 3, 60, 5)));
    EXPECT_EQ(r.relacion.a, 0.333333333333333);
    EXPECT_EQ(r.relacion.b, 0.3);
    EXPECT_EQ(r.relacion.c, 333.333333333333);
    EXPECT_EQ(r.relacion.d, 0.666666666666667);
    EXPECT_EQ(r.calculados[0],
              ProfundidadTipica(5, 0.333333333333333, 0.3, 333.333333333333, 0.666666666666667));
}

// No state between calls: a refusal in between changes nothing.
TEST(Nucleo, SinEstadoEntreLlamadas) {
    const ParametrosTormenta buena = Idf(0.75, 12, 1500, 0.78, 60, 5);
    const auto primera = Aceptada(CalcularTormenta(buena));
    EXPECT_EQ(MensajeDe(CalcularTormenta(Dgc(1, 1, 10, 10))), mensajes::kDuracionMenorQueDelta);
    const auto segunda = Aceptada(CalcularTormenta(buena));
    ASSERT_EQ(primera.Bloques(), segunda.Bloques());
    EXPECT_EQ(primera.hietograma, segunda.hietograma);
}

}  // namespace
}  // namespace pluvenco
