// Many storms through one kept storm and one record of what they share, as a
// table of storms computes them: each the storm CalcularTormenta gives.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "calculo.h"
#include "curvas.h"

namespace pluvenco {
namespace {

// Sets only the DGC fields from the arguments and the order. Peak, area and factor keep their
// defaults unless the caller sets them afterwards, as Sucesion does.
ParametrosTormenta Dgc(double duracion, double paso, double p24, double fr, Orden orden = Orden::General) {
    ParametrosTormenta p;
    p.curva = Curva::Dgc;
    p.duracion = duracion;
    p.paso = paso;
    p.p24 = p24;
    p.fr = fr;
    p.forma.orden = orden;
    return p;
}

// Leaves curva at its default and fixes a at 0.75 and b at 12, so only duration, step, c and d
// vary between calls.
ParametrosTormenta Idf(double duracion, double paso, double c, double d) {
    ParametrosTormenta p;
    p.duracion = duracion;
    p.paso = paso;
    p.a = 0.75;
    p.b = 12;
    p.c = c;
    p.d = d;
    return p;
}

// Refusals between accepted storms, warnings after quiet ones and back,
// 24 blocks of 5 and of 10 minutes, a Chicago and an SCS storm.
std::vector<ParametrosTormenta> Sucesion() {
    // A General storm with a chosen peak, which the shape table reports as Alternados.
    ParametrosTormenta pico = Dgc(120, 5, 85, 9.5);
    pico.forma.pico = 0.3;
    // 61 minutes in steps of 7 do not divide evenly; BloquesPrevistos expects 9 blocks for it.
    ParametrosTormenta chicago = Dgc(61, 7, 85, 9.5, Orden::Chicago);
    // The only storm that sets area and factor, so the shared record meets those fields at least
    // once.
    ParametrosTormenta escala = Dgc(60, 7, 85, 9, Orden::Centrada);
    escala.forma.area = 20000;
    escala.forma.factor = 3;
    // The first storm comes back near the end, after refusals and other shapes have changed the
    // kept storm. The ScsII entry lasts 1440 minutes, the duration SCS storms need.
    return {Dgc(120, 5, 85, 9.5),   Dgc(240, 10, 85, 9.5), Idf(60, 10, 1000, -0.3), Dgc(120, 5, 5000, 9),
            Dgc(120, 5, 60, 8),     Dgc(60, 7, 85, 0.5),   Dgc(60, 0, 85, 9),       Idf(120, 5, 12000, 0.78),
            Dgc(60, 10, 0, 9),      pico,                  chicago,                 escala,
            Dgc(1440, 30, 100, 10, Orden::ScsII),          Dgc(120, 5, 85, 9.5),    Idf(120, 5, 1500, 0.78)};
}

TEST(TormentaReutilizada, CadaTormentaEsLaDeCalcularTormenta) {
    // Both live across the whole loop, so each storm is computed on top of whatever the previous
    // one left in them.
    TormentaCalculada guardada;
    CompartidoEntreTormentas compartido;
    int aceptadas = 0;
    for (const ParametrosTormenta& p : Sucesion()) {
        const ResultadoCalculo sola = CalcularTormenta(p);
        // An empty result means the storm was accepted and written into guardada; a value carries
        // the refusal.
        const auto rechazo = CalcularTormentaEn(p, guardada, &compartido);
        // Stops here, because the branches below read the alternative the two results were
        // expected to share.
        ASSERT_EQ(rechazo.has_value(), std::holds_alternative<Rechazo>(sola)) << p.duracion << " " << p.paso;
        if (rechazo) {
            EXPECT_EQ(rechazo->mensaje, std::get<Rechazo>(sola).mensaje);
            // Nothing is compared after a refusal, but the next accepted storm must still match,
            // refusal or not.
            continue;
        }
        ++aceptadas;
        const TormentaCalculada& t = std::get<TormentaCalculada>(sola);
        EXPECT_EQ(guardada.calculados, t.calculados) << p.duracion << " " << p.paso;
        EXPECT_EQ(guardada.hietograma, t.hietograma);
        EXPECT_EQ(guardada.avisos, t.avisos);
        EXPECT_EQ(guardada.paso, t.paso);
        EXPECT_EQ(guardada.pasoAcortado, t.pasoAcortado);
        EXPECT_EQ(guardada.duracion, t.duracion);
        EXPECT_EQ(guardada.bloqueMasHondo, t.bloqueMasHondo);
        EXPECT_EQ(guardada.topeProfundidad, t.topeProfundidad);
        const Relacion& r = guardada.relacion;
        // The seven numbers go into one vector each, so a single exact == comparison checks them
        // all.
        EXPECT_EQ((std::vector{r.P24, r.FR, r.a, r.b, r.c, r.d, r.multiplicador}),
                  (std::vector{t.relacion.P24, t.relacion.FR, t.relacion.a, t.relacion.b, t.relacion.c, t.relacion.d,
                               t.relacion.multiplicador}));
        EXPECT_EQ(r.dgc, t.relacion.dgc);
        // The block count must follow from the parameters alone, before any storm is computed.
        EXPECT_EQ(BloquesPrevistos(p), t.Bloques());
    }
    // Ten or more acceptances keep the field-by-field comparisons from passing on refusals alone.
    EXPECT_GE(aceptadas, 10);
}

TEST(TormentaReutilizada, BloquesPrevistos) {
    struct Caso {
        double duracion, paso;
        int bloques;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 750/5 gives 150 blocks; 751/5 and 1440/0.1 go past that and give 0, as do NaN and a zero
    // step.
    const Caso casos[] = {
        {60, 10, 6},  {61, 7, 9},       {60.5, 10, 6},   {61.5, 10, 7}, {750, 5, 150}, {751, 5, 0},
        {nan, 10, 0}, {60, nan, 0},     {60, 0, 0},      {1440, 0.1, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(BloquesPrevistos(Dgc(c.duracion, c.paso, 85, 9)), c.bloques) << c.duracion << " " << c.paso;
    }
}

}  // namespace
}  // namespace pluvenco
