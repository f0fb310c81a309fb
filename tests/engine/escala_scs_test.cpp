// The NRCS 24-hour storms, the areal reduction K_A and the rainfall factor,
// against values read by hand from the NRCS tables and worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "calculo.h"
#include "mensajes.h"
#include "parametros_prueba.h"
#include "resultado_calculo.h"
#include "tormentas_scs.h"

namespace pluvenco {
namespace {

using prueba::Aceptada;
using prueba::MensajeDe;

// A day of the 5.2-IC relation, P24 100 mm and FR 10, under pluvenco-cli's limit.
ParametrosTormenta Dgc24(double paso, Forma forma) {
    return prueba::ConLimiteDeBloques(prueba::Dgc(100, 10, 1440, paso, forma), 5000);
}

// The depth fallen in the first `bloques` blocks of the storm, in time order.
double Acumulada(const TormentaCalculada& t, int bloques) {
    double suma = 0;
    for (int k = 0; k < bloques; ++k) suma += t.hietograma[static_cast<std::size_t>(k)];
    return suma;
}

// The same storm's total with the window's General order: P(1440) of the relation.
double TotalGeneral(double paso, Forma forma = {}) {
    forma.orden = Orden::General;
    return Aceptada(CalcularTormenta(Dgc24(paso, forma))).Total();
}

TEST(TablasScs, ValoresLeidosDeLasTablas) {
    struct Caso {
        Orden orden;
        double minutos;
        double fraccion;
    };
    const Caso casos[] = {
        {Orden::ScsII, 720, 0.663},     {Orden::ScsII, 714, 0.56786}, {Orden::ScsII, 6, 0.00101},
        {Orden::ScsI, 600, 0.515},      {Orden::ScsI, 1434, 0.99869}, {Orden::ScsIA, 480, 0.425},
        {Orden::ScsIA, 6, 0.00224},     {Orden::ScsIII, 720, 0.5},    {Orden::ScsIII, 726, 0.584},
        {Orden::ScsII, 0, 0},           {Orden::ScsII, 1440, 1},      {Orden::ScsIA, 1440, 1},
        // Between two points, linear: 5 min is 5/6 of the first interval.
        {Orden::ScsII, 5, 0.00101 * 5 / 6},
        {Orden::ScsII, 717, (0.56786 + 0.663) / 2},
    };
    for (const auto& c : casos) {
        EXPECT_NEAR(FraccionScs(c.orden, c.minutos), c.fraccion, 1e-12)
            << NombreOrden(c.orden) << " " << c.minutos;
    }
}

TEST(TablasScs, TipoIIISimetricoAlrededorDeLas12Horas) {
    for (int k = 0; k <= 120; ++k) {
        const double antes = FraccionScs(Orden::ScsIII, 720 - 6.0 * k);
        const double despues = FraccionScs(Orden::ScsIII, 720 + 6.0 * k);
        EXPECT_NEAR(antes + despues, 1, 0.001) << k;
    }
}

TEST(TablasScs, CadaCurvaCreceDe0a1) {
    for (const Orden orden : {Orden::ScsI, Orden::ScsIA, Orden::ScsII, Orden::ScsIII}) {
        double anterior = 0;
        for (int k = 1; k <= 240; ++k) {
            const double f = FraccionScs(orden, 6.0 * k);
            EXPECT_GT(f, anterior) << NombreOrden(orden) << " " << k;
            anterior = f;
        }
        EXPECT_EQ(anterior, 1);
    }
}

// In 6-minute steps every block ends on a table point: the depth fallen up to
// a point is P(1440) times the tabulated share; the total is P(1440).
TEST(TormentaScs, BloquesDeSeisMinutosSobreLosPuntosDeLaTabla) {
    struct Caso {
        Orden orden;
        int bloques;
        double fraccion;   // read from the table at bloques * 0.1 h
    };
    const Caso casos[] = {
        {Orden::ScsI, 100, 0.515},     {Orden::ScsI, 1, 0.00174},    {Orden::ScsIA, 80, 0.425},
        {Orden::ScsIA, 239, 0.99811},  {Orden::ScsII, 120, 0.663},   {Orden::ScsII, 119, 0.56786},
        {Orden::ScsII, 10, 0.0105},    {Orden::ScsIII, 120, 0.5},    {Orden::ScsIII, 121, 0.584},
    };
    const double total = TotalGeneral(6);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(NombreOrden(c.orden)) + " " + std::to_string(c.bloques));
        const auto r = Aceptada(CalcularTormenta(Dgc24(6, {c.orden, std::nullopt})));
        ASSERT_EQ(r.Bloques(), 240);
        EXPECT_EQ(r.paso, 6);
        EXPECT_NEAR(Acumulada(r, c.bloques), total * c.fraccion, 1e-9 * total);
        EXPECT_NEAR(r.Total(), total, 1e-9 * total);
        // Blocks in time order, the table of blocks and the arranged storm alike.
        EXPECT_EQ(r.calculados, r.hietograma);
    }
}

// In 5-minute steps the ends fall between points and the curve is read linearly.
TEST(TormentaScs, BloquesEntrePuntosInterpolados) {
    const double total = TotalGeneral(5);
    const auto r = Aceptada(CalcularTormenta(Dgc24(5, {Orden::ScsII, std::nullopt})));
    ASSERT_EQ(r.Bloques(), 288);
    EXPECT_NEAR(r.hietograma[0], total * 0.00101 * 5 / 6, 1e-12 * total);
    // 715 min lies 1/6 of the way from 11.9 h (0.56786) to 12.0 h (0.66300).
    EXPECT_NEAR(Acumulada(r, 143), total * (0.56786 + (0.663 - 0.56786) / 6), 1e-9 * total);
    EXPECT_NEAR(Acumulada(r, 144), total * 0.663, 1e-9 * total);
    EXPECT_NEAR(r.Total(), total, 1e-9 * total);
}

TEST(TormentaScs, SoloDe24Horas) {
    for (const double duracion : {1439.0, 60.0, 1441.0, 2880.0}) {
        ParametrosTormenta p = Dgc24(10, {Orden::ScsIA, std::nullopt});
        p.duracion = duracion;
        EXPECT_EQ(MensajeDe(CalcularTormenta(p)), mensajes::kScsSolo24Horas) << duracion;
    }
    // The duration is rounded to the minute, as for every storm.
    ParametrosTormenta p = Dgc24(10, {Orden::ScsIA, std::nullopt});
    p.duracion = 1440.4;
    EXPECT_EQ(Aceptada(CalcularTormenta(p)).Bloques(), 144);
}

TEST(ReduccionAreal, ValoresAMano) {
    const std::pair<double, double> casos[] = {
        {0.5, 1}, {1, 1}, {10, 1 - 1.0 / 15}, {100, 1 - 2.0 / 15}, {1000, 0.8}, {0.999, 1},
    };
    for (const auto& [area, ka] : casos) EXPECT_NEAR(ReduccionAreal(area), ka, 1e-15) << area;
}

// K_A and the factor multiply the relation's depth at every duration: every
// block of every shape, the Chicago storm and the SCS storms included.
TEST(ReduccionAreal, SuperficieYFactorEscalanCadaBloque) {
    struct Caso {
        std::optional<double> area, factor;
        double multiplicador;
    };
    const Caso casos[] = {
        {100, std::nullopt, 1 - 2.0 / 15},
        {std::nullopt, 1.2, 1.2},
        {1000, 1.25, 0.8 * 1.25},
        {0.5, 0.9, 0.9},
    };
    for (const Orden orden : {Orden::General, Orden::Centrada, Orden::Chicago, Orden::ScsII}) {
        const auto base = Aceptada(CalcularTormenta(Dgc24(60, {orden, std::nullopt})));
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(NombreOrden(orden)) + " x" + std::to_string(c.multiplicador));
            Forma forma{orden, std::nullopt};
            forma.area = c.area;
            forma.factor = c.factor;
            const auto r = Aceptada(CalcularTormenta(Dgc24(60, forma)));
            ASSERT_EQ(r.Bloques(), base.Bloques());
            for (std::size_t k = 0; k < r.hietograma.size(); ++k) {
                EXPECT_NEAR(r.hietograma[k], base.hietograma[k] * c.multiplicador,
                            1e-12 * base.Total()) << k + 1;
            }
            EXPECT_NEAR(r.Total(), base.Total() * c.multiplicador, 1e-12 * base.Total());
        }
    }
}

TEST(ReduccionAreal, RechazosYAvisos) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        std::optional<double> area, factor;
        std::string_view mensaje;                 // empty: accepted
        std::vector<TipoAviso> avisos;
    };
    using namespace mensajes;
    const Caso casos[] = {
        {0, std::nullopt, kSuperficieIncorrecta, {}},
        {-5, std::nullopt, kSuperficieIncorrecta, {}},
        {nan, std::nullopt, kSuperficieIncorrecta, {}},
        {1e15, std::nullopt, kSuperficieExcesiva, {}},
        {inf, std::nullopt, kSuperficieExcesiva, {}},
        {std::nullopt, 0, kFactorLluviaIncorrecto, {}},
        {std::nullopt, -1, kFactorLluviaIncorrecto, {}},
        {std::nullopt, nan, kFactorLluviaIncorrecto, {}},
        {std::nullopt, inf, kFactorLluviaIncorrecto, {}},
        {10000, 0.5, {}, {}},
        {10000.5, 2, {}, {TipoAviso::SuperficieGrande}},
        {1, 0.49, {}, {TipoAviso::FactorLluvia}},
        {20000, 2.01, {}, {TipoAviso::SuperficieGrande, TipoAviso::FactorLluvia}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.area.value_or(-1)) + " / " + std::to_string(c.factor.value_or(-1)));
        Forma forma;
        forma.area = c.area;
        forma.factor = c.factor;
        const auto resultado = CalcularTormenta(Dgc24(60, forma));
        if (!c.mensaje.empty()) {
            EXPECT_EQ(MensajeDe(resultado), c.mensaje);
            continue;
        }
        const auto& r = Aceptada(resultado);
        std::vector<TipoAviso> tipos;
        for (const auto& a : r.avisos) tipos.push_back(a.tipo);
        EXPECT_EQ(tipos, c.avisos);
    }
}

}  // namespace
}  // namespace pluvenco
