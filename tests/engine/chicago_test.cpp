// The Chicago storm through the distribution command, against the storm
// evaluated here block by block from the two relations written out afresh.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "distribucion.h"
#include "mensajes.h"
#include "ventana_falsa.h"

namespace pluvenco {
namespace {

using prueba::VentanaFalsa;

// The relation's depth after t minutes, 0 at the start.
struct RelacionPrueba {
    bool dgc;
    double p24, fr, a, b, c, d;
    double operator()(double t) const {
        if (t <= 0) return 0;
        if (dgc) {
            const double th = t / 60;
            const double k = std::pow(28.0, 0.1);
            return ((th * p24) / 24) * std::pow(fr, (k - std::pow(th, 0.1)) / (k - 1));
        }
        return (t / 60) * (c / std::pow(std::pow(t, a) + b, d));
    }
};

// The depth of the storm between t1 and t2 (t1 < t2): the part before the
// peak is the relation's depth over that stretch seen backwards from the
// peak and scaled by r, the part after it seen forwards and scaled by 1 - r.
double BloqueEsperado(const RelacionPrueba& P, double D, double r, double t1, double t2) {
    if (r == 0) return P(t2) - P(t1);
    if (r == 1) return P(D - t1) - P(D - t2);
    const double tp = r * D;
    double antes = 0, despues = 0;
    if (t1 < tp) antes = r * (P((tp - t1) / r) - P(std::max(tp - t2, 0.0) / r));
    if (t2 > tp) despues = (1 - r) * (P((t2 - tp) / (1 - r)) - P(std::max(t1 - tp, 0.0) / (1 - r)));
    return antes + despues;
}

struct Caso {
    const char* nombre;
    RelacionPrueba P;
    const char* duracion;
    const char* paso;
};

VentanaFalsa Ventana(const Caso& c) {
    VentanaFalsa v;
    v.campos[Campo::duracion] = c.duracion;
    v.campos[Campo::paso] = c.paso;
    if (c.P.dgc) {
        v.campos[Campo::p24] = std::to_string(c.P.p24);
        v.campos[Campo::fr] = std::to_string(c.P.fr);
    } else {
        for (auto [campo, valor] : {std::pair{Campo::a, c.P.a}, std::pair{Campo::b, c.P.b},
                                    std::pair{Campo::c, c.P.c}, std::pair{Campo::d, c.P.d}}) {
            v.campos[campo] = std::to_string(valor);
        }
    }
    return v;
}

void ExpectRelativo(double obtenido, double esperado, const std::string& que) {
    EXPECT_LE(std::fabs(obtenido - esperado), 1e-9 * std::fabs(esperado))
        << que << ": " << obtenido << " frente a " << esperado;
}

const Caso kCasos[] = {
    {"5.2-IC, 6 bloques", {true, 100, 10, 0, 0, 0, 0}, "60", "10"},
    {"5.2-IC, paso acortado a 100/15", {true, 100, 10, 0, 0, 0, 0}, "100", "7"},
    {"5.2-IC con FR 0.5, bloques crecientes", {true, 100, 0.5, 0, 0, 0, 0}, "60", "10"},
    {"5.2-IC, 24 horas en 144 bloques", {true, 80, 9.5, 0, 0, 0, 0}, "1440", "10"},
    {"ecuación típica, 6 bloques", {false, 0, 0, 1, 10, 1000, 0.8}, "30", "5"},
    {"ecuación típica, 24 horas en 144 bloques", {false, 0, 0, 0.9, 12, 1500, 0.75}, "1440", "10"},
    {"ecuación típica, 7 bloques", {false, 0, 0, 1, 10, 1000, 0.8}, "35", "5"},
};

TEST(TormentaChicago, CadaBloqueComoLaRelacionLoDa) {
    for (const Caso& c : kCasos) {
        for (const double r : {0.0, 0.25, 1.0 / 3, 0.375, 0.5, 0.7, 1.0}) {
            SCOPED_TRACE(std::string(c.nombre) + ", r = " + std::to_string(r));
            VentanaFalsa v = Ventana(c);
            TormentaVentana t;
            t.CurvaDGC = c.P.dgc;
            ASSERT_TRUE(Distribuir(t, Forma{Orden::Chicago, r}, Opcion::Option1, v, {}));
            const int n = t.NumIntervalos;
            const double D = t.Duracion;
            double total = 0;
            for (int k = 1; k <= n; ++k) {
                const double t1 = (k - 1) * D / n;
                const double t2 = k * D / n;
                ExpectRelativo(t.Hietograma[k - 1], BloqueEsperado(c.P, D, r, t1, t2),
                               "bloque " + std::to_string(k));
                // The blocks computed stay the relation's increments.
                ExpectRelativo(t.Incremento[k - 1], c.P(t2) - c.P(t1), "incremento " + std::to_string(k));
                total += t.Hietograma[k - 1];
            }
            ExpectRelativo(total, c.P(D), "total");
        }
    }
}

TEST(TormentaChicago, ExtremosYCentro) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        TormentaVentana inicio, fin, centro;
        for (auto [t, r] : {std::pair{&inicio, 0.0}, std::pair{&fin, 1.0}, std::pair{&centro, 0.5}}) {
            VentanaFalsa v = Ventana(c);
            t->CurvaDGC = c.P.dgc;
            ASSERT_TRUE(Distribuir(*t, Forma{Orden::Chicago, r}, Opcion::Option1, v, {}));
        }
        const int n = inicio.NumIntervalos;
        for (int k = 1; k <= n; ++k) {
            // Peak at the start: the blocks in time order; at the end: their mirror.
            ExpectRelativo(inicio.Hietograma[k - 1], inicio.Incremento[k - 1], "inicio " + std::to_string(k));
            ExpectRelativo(fin.Hietograma[k - 1], fin.Incremento[n - k], "fin " + std::to_string(k));
            // Peak in the middle: a symmetric storm.
            ExpectRelativo(centro.Hietograma[k - 1], centro.Hietograma[n - k], "centro " + std::to_string(k));
        }
        if (n % 2 == 0) {
            // The two central blocks share the depth of the two deepest blocks' time.
            ExpectRelativo(centro.Hietograma[n / 2 - 1], centro.Hietograma[n / 2], "pareja central");
            const double dos = c.P(2 * centro.DeltaT);
            ExpectRelativo(centro.Hietograma[n / 2 - 1] + centro.Hietograma[n / 2], dos, "suma central");
        } else {
            ExpectRelativo(centro.Hietograma[n / 2], centro.Incremento[0], "bloque central");
        }
    }
}

// Without a peak, Chicago takes the one default every front end shares,
// 0.375, the advance coefficient the window's shape dialog proposes.
TEST(TormentaChicago, SinPicoEsElDeTodosLosFrentes) {
    EXPECT_EQ(kPicoChicago, 0.375);
    VentanaFalsa v1 = Ventana(kCasos[0]), v2 = Ventana(kCasos[0]);
    TormentaVentana sin, con;
    sin.CurvaDGC = con.CurvaDGC = true;
    ASSERT_TRUE(Distribuir(sin, Forma{Orden::Chicago, std::nullopt}, Opcion::Option1, v1, {}));
    ASSERT_TRUE(Distribuir(con, Forma{Orden::Chicago, kPicoChicago}, Opcion::Option1, v2, {}));
    EXPECT_EQ(sin.Hietograma, con.Hietograma);
}

TEST(TormentaChicago, RelacionNoEvaluableEntreLosPasosDejaLaTormentaAnterior) {
    // t - 7 is positive at every multiple of 10 minutes, so the blocks can be
    // computed (and they rise); with the peak at 22.5 minutes the Chicago
    // storm needs the relation at 6.67 minutes, where the square root of
    // t - 7 does not exist.
    const Caso malo{"raíz de un negativo", {false, 0, 0, 1, -7, 1000, -0.5}, "60", "10"};
    {
        VentanaFalsa v = Ventana(malo);
        TormentaVentana t;
        EXPECT_TRUE(Distribuir(t, Forma{Orden::General, 0.375}, Opcion::Option1, v, {}));
    }
    VentanaFalsa v = Ventana(kCasos[6]);
    TormentaVentana t;
    ASSERT_TRUE(Distribuir(t, Forma{Orden::Chicago, 0.375}, Opcion::Option1, v, {}));
    const TormentaVentana antes = t;
    VentanaFalsa mala = Ventana(malo);
    EXPECT_FALSE(Distribuir(t, Forma{Orden::Chicago, 0.375}, Opcion::Option2, mala, {}));
    EXPECT_EQ(mala.mensajes, std::vector<std::string>{std::string(mensajes::kCurvaNoEvaluable)});
    EXPECT_EQ(mala.liberadas, std::vector<Opcion>{Opcion::Option2});
    EXPECT_TRUE(t.HayError);
    // The earlier storm's blocks, their count and the chart top stay.
    EXPECT_EQ(std::tie(t.NumIntervalos, t.Cociente, t.Maximo, t.Incremento, t.Hietograma),
              std::tie(antes.NumIntervalos, antes.Cociente, antes.Maximo, antes.Incremento,
                       antes.Hietograma));
}

}  // namespace
}  // namespace pluvenco
