// Reading, checking and computing a storm through the window services.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "calculo.h"
#include "distribucion.h"
#include "mensajes.h"
#include "ventana_falsa.h"

namespace pluvenco {
namespace {

using prueba::VentanaFalsa;

// Default settings, which the tests use as the full-stop decimal.
ConfiguracionRegional Punto() { return {}; }
// Decimal comma with '.' grouping thousands.
ConfiguracionRegional Coma() { return {",", "."}; }

// The texts of the eight window fields, empty unless set. Ventana maps DTd to the duration, ATd to
// the step, PDd to P24 and FRd to FR.
struct Campos {
    const char* DTd = "";
    const char* ATd = "";
    const char* PDd = "";
    const char* FRd = "";
    const char* a = "";
    const char* b = "";
    const char* c = "";
    const char* d = "";
};

// Every field is present in the fake window, so a field not set reads as empty text.
VentanaFalsa Ventana(const Campos& f) {
    VentanaFalsa v;
    v.campos = {{Campo::duracion, f.DTd}, {Campo::paso, f.ATd}, {Campo::p24, f.PDd}, {Campo::fr, f.FRd},
                {Campo::a, f.a},     {Campo::b, f.b},     {Campo::c, f.c},     {Campo::d, f.d}};
    return v;
}

// Only the first NumIntervalos entries belong to the storm. Incremento can be longer and hold
// entries of an earlier, longer storm.
std::vector<double> Bloques(const TormentaVentana& t) {
    return {t.Incremento.begin(), t.Incremento.begin() + t.NumIntervalos};
}

// Each case starts from a fresh storm and window. Expected messages are compared exactly, and a
// refusal must post exactly one.
TEST(CalcularIncrementos, LasSeisPruebasEnSuOrden) {
    struct Caso {
        Campos campos;
        bool dgc;
        std::string_view mensaje;  // empty: accepted
    };
    using namespace mensajes;
    // The duration is taken in whole minutes: 0.5 counts as missing, and 10.4 is not longer than a
    // step of 10. The step is accepted up to 1440 and FR up to 13, for either curve. 1440/5 gives
    // 288 blocks, more than the arrays hold. 2000 minutes is past 28 hours (1680 minutes), where
    // FR 0 can no longer be evaluated. With c = 1e307 and d = −1 the last block is (100 − 81)/60 ·
    // 1e307 ≈ 3.2e306 mm; times 60 it is 1.9e308, beyond a double. With c = 1e300 it is not.
    const Caso casos[] = {
        {{}, false, kFaltanValores},
        {{.DTd = "0.5", .ATd = "10"}, false, kFaltanValores},
        {{.DTd = "60"}, false, kFaltanValores},
        {{.DTd = "10", .ATd = "10"}, false, kDuracionMenorQueDelta},
        {{.DTd = "10.4", .ATd = "10"}, false, kDuracionMenorQueDelta},
        {{.DTd = "60", .ATd = "0.5"}, false, kDeltaIncorrecto},
        {{.DTd = "1500", .ATd = "1440", .PDd = "100", .FRd = "10"}, true, {}},
        {{.DTd = "1500", .ATd = "1441"}, false, kDeltaIncorrecto},
        {{.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "13"}, true, {}},
        {{.DTd = "60", .ATd = "10", .FRd = "13.01"}, false, kFactorRegionalIncorrecto},
        {{.DTd = "60", .ATd = "10", .FRd = "-1"}, true, kFactorRegionalIncorrecto},
        {{.DTd = "5001", .ATd = "50", .FRd = "10"}, false, kDuracionIncorrecta},
        {{.DTd = "60", .ATd = "10", .PDd = "500", .FRd = "10"}, true, {}},
        {{.DTd = "60", .ATd = "10", .PDd = "500.5"}, false, kLluviaIncorrecta},
        {{.DTd = "60", .ATd = "10", .PDd = "-1"}, true, kLluviaIncorrecta},
        // Durations beyond a 16-bit field are checked at their full value.
        {{.DTd = "40000", .ATd = "10"}, false, kDuracionIncorrecta},
        {{.DTd = "1e300", .ATd = "10"}, false, kDuracionIncorrecta},
        {{.DTd = "-40000", .ATd = "10"}, false, kDuracionMenorQueDelta},
        {{.DTd = "32767.6", .ATd = "10"}, false, kDuracionIncorrecta},
        // More blocks than the arrays hold.
        {{.DTd = "1440", .ATd = "5", .PDd = "100", .FRd = "10"}, true, kDemasiadosIntervalos},
        {{.DTd = "750", .ATd = "4.9", .PDd = "100", .FRd = "10"}, true, kDemasiadosIntervalos},
        // Relations that cannot be evaluated: 0 to a negative power, c / 0, a
        // negative base to a fractional power, a depth beyond a double.
        {{.DTd = "2000", .ATd = "60", .PDd = "100", .FRd = "0"}, true, kCurvaNoEvaluable},
        {{.DTd = "60", .ATd = "10", .a = "1", .b = "-10", .c = "100", .d = "0.8"}, false, kCurvaNoEvaluable},
        {{.DTd = "60", .ATd = "10", .a = "1", .b = "-30", .c = "100", .d = "0.5"}, false, kCurvaNoEvaluable},
        {{.DTd = "60", .ATd = "10", .a = "1", .b = "0", .c = "1e308", .d = "-300"}, false, kCurvaNoEvaluable},
        // Blocks a double holds but whose intensity (60 / step times the depth) it does not.
        {{.DTd = "10", .ATd = "1", .a = "1", .b = "0", .c = "1e307", .d = "-1"}, false, kCurvaNoEvaluable},
        {{.DTd = "10", .ATd = "1", .a = "1", .b = "0", .c = "1e300", .d = "-1"}, false, {}},
        // FR 0 can be evaluated up to 28 hours.
        {{.DTd = "1680", .ATd = "60", .PDd = "100", .FRd = "0"}, true, {}},
    };
    for (const auto& caso : casos) {
        VentanaFalsa v = Ventana(caso.campos);
        TormentaVentana t;
        t.CurvaDGC = caso.dgc;
        const bool aceptada = CalcularIncrementos(t, v, Punto());
        // SCOPED_TRACE covers the expectations after it, which is where every check of the case
        // lies.
        SCOPED_TRACE(std::string("DTd=") + caso.campos.DTd + " ATd=" + caso.campos.ATd);
        if (caso.mensaje.empty()) {
            EXPECT_TRUE(aceptada);
            EXPECT_FALSE(t.HayError);
            EXPECT_TRUE(v.mensajes.empty());
        } else {
            EXPECT_FALSE(aceptada);
            EXPECT_TRUE(t.HayError);
            ASSERT_EQ(v.mensajes.size(), 1u);
            EXPECT_EQ(v.mensajes[0], caso.mensaje);
            // A refused fresh storm keeps its zero block count.
            EXPECT_EQ(t.NumIntervalos, 0);
        }
    }
}

// A relation whose cumulative depth falls as the duration grows gives
// negative blocks: refused after every other check. Rounding noise and a
// storm with no rain at all are accepted.
TEST(CalcularIncrementos, LluviaNegativa) {
    // The window's message keeps the blanks around it, unlike the trimmed text of the command
    // line.
    const std::string negativa = " !La curva da lluvia negativa con estos parámetros¡ ";
    struct Caso {
        const char* nombre;
        Campos campos;
        bool dgc;
        std::string_view mensaje;  // empty: accepted
    };
    // Depth c/60 · D^−0.5 is 0.527 mm at 10 min and 0.373 at 20, so block 2 is negative. In four
    // blocks the 5000 minutes are cut at 20.8, 41.7, 62.5 and 83.3 hours. Only the differences
    // between those depths are checked, and the last is not negative.
    const Caso casos[] = {
        {"c negativo", {.DTd = "60", .ATd = "10", .a = "0.8", .b = "10", .c = "-1000", .d = "0.9"}, false, negativa},
        // Depth c/60 * D^-0.5: the first block is positive, the rest negative.
        {"profundidad que baja", {.DTd = "60", .ATd = "10", .a = "1", .b = "0", .c = "100", .d = "1.5"}, false, negativa},
        // The 5.2-IC relation with FR 13 loses depth past about 75 hours.
        {"5.2-IC mas alla de 75 horas", {.DTd = "5000", .ATd = "100", .PDd = "100", .FRd = "13"}, true, negativa},
        {"5.2-IC hasta 83 horas en 4 bloques", {.DTd = "5000", .ATd = "1440", .PDd = "100", .FRd = "13"}, true, {}},
        {"P24 cero", {.DTd = "60", .ATd = "10", .PDd = "0", .FRd = "10"}, true, {}},
        {"c cero", {.DTd = "60", .ATd = "10", .a = "0.8", .b = "10", .c = "0", .d = "0.9"}, false, {}},
        // Depth c/60 at every duration: blocks 2.. are zero give or take 2e-16.
        {"profundidad constante", {.DTd = "60", .ATd = "10", .a = "1", .b = "0", .c = "100", .d = "1"}, false, {}},
        // The earlier checks come first.
        {"c negativo y duracion corta", {.DTd = "10", .ATd = "10", .c = "-1000", .d = "0.9"}, false,
         mensajes::kDuracionMenorQueDelta},
        {"c negativo y curva no evaluable", {.DTd = "60", .ATd = "10", .a = "1", .b = "-10", .c = "-100", .d = "0.8"},
         false, mensajes::kCurvaNoEvaluable},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A good storm first, which a refusal must leave in place.
        VentanaFalsa buena = Ventana({.DTd = "30", .ATd = "5", .a = "1", .b = "10", .c = "1000", .d = "0.8"});
        TormentaVentana t;
        ASSERT_TRUE(CalcularIncrementos(t, buena, Punto()));
        const TormentaVentana antes = t;
        // The curve is switched after the good storm, on the same object.
        t.CurvaDGC = caso.dgc;
        VentanaFalsa v = Ventana(caso.campos);
        const bool aceptada = CalcularIncrementos(t, v, Punto());
        if (caso.mensaje.empty()) {
            EXPECT_TRUE(aceptada);
            EXPECT_TRUE(v.mensajes.empty());
            // The noise allowance scales with the deepest block. With no rain, Maximo is 0 and the
            // blocks must not be below 0.
            for (double bloque : Bloques(t)) EXPECT_GE(bloque, -1e-9 * t.Maximo);
            continue;
        }
        EXPECT_FALSE(aceptada);
        EXPECT_TRUE(t.HayError);
        // The negative-rain check comes last: earlier refusals take its place, as the last two
        // cases show.
        EXPECT_EQ(v.mensajes, std::vector<std::string>{std::string(caso.mensaje)});
        EXPECT_EQ(t.NumIntervalos, antes.NumIntervalos);
        EXPECT_EQ(t.Cociente, antes.Cociente);
        EXPECT_EQ(t.Incremento, antes.Incremento);
        EXPECT_EQ(t.Maximo, antes.Maximo);
    }
    // The constant-depth case does hold blocks a hair below zero.
    VentanaFalsa v = Ventana({.DTd = "60", .ATd = "10", .a = "1", .b = "0", .c = "100", .d = "1"});
    TormentaVentana t;
    ASSERT_TRUE(CalcularIncrementos(t, v, Punto()));
    const auto bloques = Bloques(t);
    // The accepted constant-depth storm holds a block below zero, within the allowance.
    EXPECT_LT(*std::min_element(bloques.begin(), bloques.end()), 0.0);
}

// The computation is refused for missing values, yet a..d are already rewritten as "0". The
// rewriting happens before the checks.
TEST(CalcularIncrementos, CamposVaciosDejanCeroEnLosParametros) {
    VentanaFalsa v = Ventana({});
    TormentaVentana t;
    CalcularIncrementos(t, v, Punto());
    for (Campo campo : {Campo::a, Campo::b, Campo::c, Campo::d}) EXPECT_EQ(v.LeerCampo(campo), "0");
}

// Each text is read under the setting and written back in normal form. A failed reading becomes
// "0", a comma under the full stop stops the reading at 0, an exponent is expanded, and inner
// blanks are dropped.
TEST(CalcularIncrementos, ReescribeLosParametrosEnFormaNormal) {
    struct Caso {
        const char* texto;
        ConfiguracionRegional regional;
        const char* reescrito;
    };
    const Caso casos[] = {
        {" 0.75", Punto(), "0.75"}, {" 0.75", Coma(), "0,75"}, {"abc", Punto(), "0"},
        {"0,75", Punto(), "0"},     {"0,75", Coma(), "0,75"},  {"1.5E3", Punto(), "1500"},
        {"1 200", Punto(), "1200"}, {"-2", Coma(), "-2"},
    };
    for (const auto& caso : casos) {
        VentanaFalsa v = Ventana({.DTd = "60", .ATd = "10", .a = caso.texto});
        TormentaVentana t;
        CalcularIncrementos(t, v, caso.regional);
        EXPECT_EQ(v.LeerCampo(Campo::a), caso.reescrito) << caso.texto;
    }
}

// Blocks are checked to the table's four decimals. With FR 1 the hour's 120/24 = 5 mm falls as six
// even blocks of 0.8333. With FR 0.5 the blocks grow and sum to 2.0833.
TEST(CalcularIncrementos, TormentasDeEjemplo) {
    struct Caso {
        const char* nombre;
        Campos campos;
        bool dgc;
        std::vector<double> bloques;
        double total;
    };
    const Caso casos[] = {
        {"5.2-IC, FR 10", {.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "10"}, true,
         {18.0490, 7.4052, 5.3138, 4.2408, 3.5651, 3.0927}, 100.0 * 10 / 24},
        {"ecuacion tipica", {.DTd = "30", .ATd = "5", .a = "1", .b = "10", .c = "1000", .d = "0.8"}, false,
         {9.5487, 5.6226, 3.8652, 2.9007, 2.3029, 1.9009}, 26.1410},
        {"5.2-IC, FR 1", {.DTd = "60", .ATd = "10", .PDd = "120", .FRd = "1"}, true,
         {0.8333, 0.8333, 0.8333, 0.8333, 0.8333, 0.8333}, 5.0},
        {"5.2-IC, FR 0.5", {.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "0.5"}, true,
         {0.2605, 0.3182, 0.3476, 0.3691, 0.3865, 0.4013}, 100.0 * 0.5 / 24},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        VentanaFalsa v = Ventana(caso.campos);
        TormentaVentana t;
        t.CurvaDGC = caso.dgc;
        ASSERT_TRUE(CalcularIncrementos(t, v, Punto()));
        const auto bloques = Bloques(t);
        ASSERT_EQ(bloques.size(), caso.bloques.size());
        for (std::size_t k = 0; k < bloques.size(); ++k) EXPECT_NEAR(bloques[k], caso.bloques[k], 5e-5) << k + 1;
        EXPECT_NEAR(std::accumulate(bloques.begin(), bloques.end(), 0.0), caso.total, 5e-5);
        // When the step divides the duration, its typed text is left alone and Cociente is exactly
        // the block count.
        EXPECT_EQ(v.LeerCampo(Campo::paso), caso.campos.ATd);
        EXPECT_EQ(t.Cociente, t.NumIntervalos);
        EXPECT_EQ(t.Maximo, *std::max_element(bloques.begin(), bloques.end()));
    }
}

TEST(CalcularIncrementos, CincoDosICConFR10SumaLaLluviaDeUnaHora) {
    VentanaFalsa v = Ventana({.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "10"});
    TormentaVentana t;
    t.CurvaDGC = true;
    ASSERT_TRUE(CalcularIncrementos(t, v, Punto()));
    const auto bloques = Bloques(t);
    // 100 · 10/24 = 41.667 mm to 1e-12. For FR above 1 the first block is the deepest.
    EXPECT_NEAR(std::accumulate(bloques.begin(), bloques.end(), 0.0), 1000.0 / 24, 1e-12);
    EXPECT_EQ(t.Maximo, t.Incremento[0]);
}

TEST(CalcularIncrementos, ConFRMenorQueUnoElMaximoEsElBloqueMasProfundo) {
    VentanaFalsa v = Ventana({.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "0.5"});
    TormentaVentana t;
    t.CurvaDGC = true;
    ASSERT_TRUE(CalcularIncrementos(t, v, Punto()));
    EXPECT_EQ(t.Maximo, t.Incremento[5]);
    // Below 1 the blocks grow, so the maximum is the last block, not the first.
    EXPECT_GT(t.Incremento[5], t.Incremento[0]);
}

// Cociente is the duration over the typed step before rounding up (100/7 ≈ 14.29). DeltaT is
// duration/blocks, so blocks times DeltaT gives back the duration.
TEST(CalcularIncrementos, PasoAcortado) {
    struct Caso {
        const char* DTd;
        const char* ATd;
        int bloques;
        double deltaT;
        double cociente;
        const char* textoATd;
    };
    const Caso casos[] = {
        {"100", "30", 4, 25, 100.0 / 30, "25"},
        {"100", "7", 15, 100.0 / 15, 100.0 / 7, "6.66666666666667"},
        {"61", "60", 2, 30.5, 61.0 / 60, "30.5"},
        {"750", "5", 150, 5, 150, "5"},
        {"60", "7", 9, 60.0 / 9, 60.0 / 7, "6.66666666666667"},
        {"100", "10 min", 10, 10, 10, "10 min"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.DTd) + " / " + caso.ATd);
        VentanaFalsa v = Ventana({.DTd = caso.DTd, .ATd = caso.ATd, .PDd = "100", .FRd = "10"});
        TormentaVentana t;
        t.CurvaDGC = true;
        ASSERT_TRUE(CalcularIncrementos(t, v, Punto()));
        EXPECT_EQ(t.NumIntervalos, caso.bloques);
        EXPECT_EQ(t.DeltaT, caso.deltaT);
        EXPECT_DOUBLE_EQ(t.Cociente, caso.cociente);
        EXPECT_EQ(v.LeerCampo(Campo::paso), caso.textoATd);
        EXPECT_NEAR(t.NumIntervalos * t.DeltaT, t.Duracion, 1e-9);
    }
}

// Pressing the same button again reads back what the program wrote: the same
// storm, the same step text and the same parameter texts, under either setting.
TEST(CalcularIncrementos, RepetirElCalculoNoCambiaNada) {
    // The same window is computed three times under each setting, and the fields written the first
    // time must read back unchanged.
    for (const auto& regional : {Punto(), Coma()}) {
        VentanaFalsa v = Ventana({.DTd = "100", .ATd = "7", .a = "0.75", .b = "10", .c = "1000", .d = "0.8"});
        TormentaVentana t;
        ASSERT_TRUE(CalcularIncrementos(t, v, regional));
        const auto primeros = Bloques(t);
        const auto campos = v.campos;
        EXPECT_EQ(v.LeerCampo(Campo::paso), regional.separadorDecimal == "," ? "6,66666666666667" : "6.66666666666667");
        EXPECT_EQ(v.LeerCampo(Campo::a), regional.separadorDecimal == "," ? "0,75" : "0.75");
        for (int vez = 2; vez <= 3; ++vez) {
            ASSERT_TRUE(CalcularIncrementos(t, v, regional));
            EXPECT_EQ(t.NumIntervalos, 15) << vez;
            EXPECT_EQ(Bloques(t), primeros) << vez;
            EXPECT_EQ(v.campos, campos) << vez;
        }
        // The re-read step is a hair under 100/15: still 15 blocks.
        EXPECT_DOUBLE_EQ(t.Cociente, 14.999999999999993);
    }
}

TEST(CalcularIncrementos, ComaRegionalEnElFactorRegional) {
    VentanaFalsa v = Ventana({.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "9,5"});
    TormentaVentana t;
    t.CurvaDGC = true;
    ASSERT_TRUE(CalcularIncrementos(t, v, Coma()));
    // The same "9,5" reads as 9.5 with the comma and 9 with the full stop.
    EXPECT_EQ(t.FR, 9.5);
    ASSERT_TRUE(CalcularIncrementos(t, v, Punto()));
    EXPECT_EQ(t.FR, 9);
}

TEST(CalcularIncrementos, LasEntradasSobreNGuardanLaTormentaAnterior) {
    VentanaFalsa larga = Ventana({.DTd = "200", .ATd = "10", .PDd = "100", .FRd = "10"});
    TormentaVentana t;
    t.CurvaDGC = true;
    ASSERT_TRUE(CalcularIncrementos(t, larga, Punto()));
    ASSERT_EQ(t.NumIntervalos, 20);
    const TormentaVentana anterior = t;
    VentanaFalsa corta = Ventana({.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "10"});
    ASSERT_TRUE(CalcularIncrementos(t, corta, Punto()));
    EXPECT_EQ(t.NumIntervalos, 6);
    // The array keeps its 20 entries. Entries 7..20 still hold the 200-minute storm.
    ASSERT_EQ(t.Incremento.size(), 20u);
    for (std::size_t k = 6; k < 20; ++k) EXPECT_EQ(t.Incremento[k], anterior.Incremento[k]) << k + 1;
}

TEST(CalcularIncrementos, UnRechazoDejaLaTormentaAnterior) {
    struct Caso {
        const char* nombre;
        Campos campos;
    };
    const Caso rechazos[] = {
        {"duracion igual al paso", {.DTd = "10", .ATd = "10", .PDd = "50", .FRd = "9"}},
        {"demasiados intervalos", {.DTd = "1440", .ATd = "5", .PDd = "50", .FRd = "9"}},
        {"curva no evaluable", {.DTd = "2000", .ATd = "60", .PDd = "50", .FRd = "0"}},
    };
    for (const auto& rechazo : rechazos) {
        SCOPED_TRACE(rechazo.nombre);
        VentanaFalsa v = Ventana({.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "10"});
        TormentaVentana t;
        t.CurvaDGC = true;
        // Distribuir computes and arranges. Its refusal must leave both the blocks and the
        // hyetograph of the earlier storm.
        ASSERT_TRUE(Distribuir(t, Orden::General, Opcion::Option1, v, Punto()));
        const TormentaVentana antes = t;
        VentanaFalsa mala = Ventana(rechazo.campos);
        EXPECT_FALSE(Distribuir(t, Orden::Centrada, Opcion::Option2, mala, Punto()));
        EXPECT_TRUE(t.HayError);
        EXPECT_EQ(t.NumIntervalos, antes.NumIntervalos);
        EXPECT_EQ(t.Cociente, antes.Cociente);
        EXPECT_EQ(t.Maximo, antes.Maximo);
        EXPECT_EQ(t.Incremento, antes.Incremento);
        EXPECT_EQ(t.Hietograma, antes.Hietograma);
        EXPECT_EQ(mala.LeerCampo(Campo::paso), rechazo.campos.ATd);
        // On a refusal the option passed in, and only it, is released. An accepted storm releases
        // none.
        EXPECT_EQ(mala.liberadas, std::vector<Opcion>{Opcion::Option2});
        // The values just read stay, as the rejected computation read them.
        EXPECT_EQ(t.P24, 50);
        // P24 and FR keep what the refused reading found. FRd[0] − '0' turns "9" into 9 and "0"
        // into 0.
        EXPECT_EQ(t.FR, rechazo.campos.FRd[0] - '0');
    }
}

TEST(Distribuir, LaTormentaDeEjemploEnOrdenGeneral) {
    VentanaFalsa v = Ventana({.DTd = "60", .ATd = "10", .PDd = "100", .FRd = "10"});
    TormentaVentana t;
    t.CurvaDGC = true;
    ASSERT_TRUE(Distribuir(t, Orden::General, Opcion::Option1, v, Punto()));
    const double esperado[] = {3.565, 5.314, 18.049, 7.405, 4.241, 3.093};
    // General order gives blocks 5, 3, 1, 2, 4, 6: 3.565, 5.314, 18.049, 7.405, 4.241, 3.093.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(t.Hietograma[k], esperado[k], 5e-4) << k + 1;
    EXPECT_TRUE(v.liberadas.empty());
}

}  // namespace
}  // namespace pluvenco
