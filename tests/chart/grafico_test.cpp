// The chart of an accepted storm: its recorded figures, its nine labels, and
// the distribution command around it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "comando_distribucion.h"
#include "dibujar_hietograma.h"
#include "grafico_grabado.h"
#include "ventana_falsa.h"

namespace pluvenco {
namespace {

using prueba::VentanaFalsa;

// Punto is the default regional setting; Coma writes 3,75 where Punto writes 3.75.
ConfiguracionRegional Punto() { return {}; }
ConfiguracionRegional Coma() { return {",", "."}; }

// A fake window for a DGC storm, with the duration, step, P24 and FR fields typed in as text.
VentanaFalsa Dgc(const char* DTd, const char* ATd, const char* PDd, const char* FRd) {
    VentanaFalsa v;
    v.campos = {{Campo::duracion, DTd}, {Campo::paso, ATd}, {Campo::p24, PDd}, {Campo::fr, FRd}};
    return v;
}

// Boxes in recorded order, which is the order of the blocks.
std::vector<CajaGrabada> Cajas(const GraficoGrabado& g) {
    std::vector<CajaGrabada> cajas;
    for (const auto& e : g.Elementos())
        if (auto* c = std::get_if<CajaGrabada>(&e.figura)) cajas.push_back(*c);
    return cajas;
}

// Lines in recorded order: the dotted quarter lines from the bottom up.
std::vector<TrazoGrabado> Trazos(const GraficoGrabado& g) {
    std::vector<TrazoGrabado> trazos;
    for (const auto& e : g.Elementos())
        if (auto* t = std::get_if<TrazoGrabado>(&e.figura)) trazos.push_back(*t);
    return trazos;
}

// The top is the next multiple of 5 strictly above the depth, following 5 × (trunc(m / 5) + 1).
// trunc rounds toward zero, so -3 gives 5, -5 gives 0 and -10 gives -5.
TEST(TopeProfundidad, MultiploDeCincoEstrictamenteMayor) {
    const std::pair<double, double> casos[] = {
        {0, 5}, {4.99, 5}, {5, 10}, {7.3, 10}, {10, 15}, {18.049, 20}, {-3, 5}, {-5, 0}, {-9.9, 0}, {-10, -5},
    };
    for (const auto& [bloque, tope] : casos) EXPECT_EQ(TopeProfundidad(bloque), tope) << bloque;
    // 5 x (trunc(m / 5) + 1) rounds to just below this depth.
    const double enorme = 2.0200327410225307e+161;
    ASSERT_LT(5 * (std::trunc(enorme / 5) + 1), enorme);
    EXPECT_GT(TopeProfundidad(enorme), enorme);
    EXPECT_LT(TopeProfundidad(enorme), enorme * (1 + 1e-15));
    EXPECT_EQ(TopeProfundidad(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

// With 60 min at a step of 10 the deepest block sets a top of 20, with quarter lines at 5, 10 and
// 15 and an intensity top of 20 × 60 / 10 = 120. A step of 7 gives a top of 15. The Coma case
// differs only in its decimal sign.
TEST(DibujarHietograma, EtiquetasDeLasTormentasDeEjemplo) {
    struct Caso {
        const char* ATd;
        ConfiguracionRegional regional;
        std::map<Etiqueta, std::string> etiquetas;
    };
    using enum Etiqueta;
    const Caso casos[] = {
        {"10", Punto(),
         {{duracion, "60"}, {topeProfundidad, "20"}, {cuartoProfundidad, "5"}, {mitadProfundidad, "10"}, {tresCuartosProfundidad, "15"}, {topeIntensidad, "120"}, {cuartoIntensidad, "30"}, {mitadIntensidad, "60"}, {tresCuartosIntensidad, "90"}}},
        {"7", Punto(),
         {{duracion, "60"}, {topeProfundidad, "15"}, {cuartoProfundidad, "3.75"}, {mitadProfundidad, "7.5"}, {tresCuartosProfundidad, "11.25"}, {topeIntensidad, "135"}, {cuartoIntensidad, "33.75"},
          {mitadIntensidad, "67.5"}, {tresCuartosIntensidad, "101.25"}}},
        {"7", Coma(),
         {{duracion, "60"}, {topeProfundidad, "15"}, {cuartoProfundidad, "3,75"}, {mitadProfundidad, "7,5"}, {tresCuartosProfundidad, "11,25"}, {topeIntensidad, "135"}, {cuartoIntensidad, "33,75"},
          {mitadIntensidad, "67,5"}, {tresCuartosIntensidad, "101,25"}}},
    };
    for (const auto& caso : casos) {
        VentanaFalsa v = Dgc("60", caso.ATd, "100", "10");
        TormentaVentana t;
        t.CurvaDGC = true;
        TormentaAceptada aceptada;
        GraficoGrabado g;
        ASSERT_TRUE(ComandoDistribucion(t, aceptada, Orden::General, Opcion::Option1, v, g, caso.regional));
        EXPECT_EQ(v.etiquetas, caso.etiquetas) << "paso " << caso.ATd;
        // The first character tells "10" from "7".
        EXPECT_EQ(t.Maximo, caso.ATd[0] == '1' ? 20 : 15);
    }
}

// 60 minutes at a step of 10 gives six bars, bar k spanning (k − 1) × 10 to k × 10 and rising from
// 0 to its block's depth. Three dotted lines at a quarter, a half and three quarters of the top of
// 20 run across the full 60 minutes.
TEST(DibujarHietograma, BarrasAzulesYTresLineasPunteadas) {
    VentanaFalsa v = Dgc("60", "10", "100", "10");
    TormentaVentana t;
    t.CurvaDGC = true;
    TormentaAceptada aceptada;
    GraficoGrabado g;
    ASSERT_TRUE(ComandoDistribucion(t, aceptada, Orden::General, Opcion::Option1, v, g, Punto()));

    const auto cajas = Cajas(g);
    ASSERT_EQ(cajas.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        const CajaGrabada& c = cajas[k - 1];
        EXPECT_EQ(c.x1, (k - 1) * 10);
        EXPECT_EQ(c.x2, k * 10);
        EXPECT_EQ(c.y1, 0);
        EXPECT_EQ(c.y2, t.Hietograma[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(c.relleno, kAzulPuro);
        EXPECT_EQ(c.estiloRelleno, EstiloRelleno::Solido);
        EXPECT_EQ(c.contorno, kNegro);
        EXPECT_EQ(c.estiloLinea, EstiloLinea::Solida);
    }
    const auto trazos = Trazos(g);
    ASSERT_EQ(trazos.size(), 3u);
    const double alturas[] = {5, 10, 15};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(trazos[i].y1, alturas[i]);
        EXPECT_EQ(trazos[i].y2, alturas[i]);
        EXPECT_EQ(trazos[i].x1, 0);
        EXPECT_EQ(trazos[i].x2, 60);
        EXPECT_EQ(trazos[i].estiloLinea, EstiloLinea::Punteada);
    }
    // ya is the top and yb is 0, so depth rises from the bottom of the area.
    const EscalaGrafico escala = g.Elementos().front().escala;
    EXPECT_EQ(escala.xa, 0);
    EXPECT_EQ(escala.ya, 20);
    EXPECT_EQ(escala.xb, 60);
    EXPECT_EQ(escala.yb, 0);
    EXPECT_TRUE(g.Retenido());
    // After a storm is accepted, each of the three options is released.
    const std::vector<Opcion> todas{Opcion::Option1, Opcion::Option2, Opcion::Option3};
    EXPECT_EQ(v.liberadas, todas);
}

// With FR below 1 the blocks rise: the top comes from the deepest block and
// no bar of any order reaches above it.
TEST(DibujarHietograma, NingunaBarraSuperaElTope) {
    // With FR 0.5 every order sets Maximo to 5, and since the top is strictly above the deepest
    // block no bar reaches it.
    for (Orden orden : {Orden::General, Orden::Centrada, Orden::GeneralMedia}) {
        VentanaFalsa v = Dgc("60", "10", "100", "0.5");
        TormentaVentana t;
        t.CurvaDGC = true;
        TormentaAceptada aceptada;
        GraficoGrabado g;
        ASSERT_TRUE(ComandoDistribucion(t, aceptada, orden, Opcion::Option2, v, g, Punto()));
        EXPECT_EQ(t.Maximo, 5);
        for (const auto& caja : Cajas(g)) EXPECT_LT(caja.y2, t.Maximo);
    }
}

// A typical equation whose deepest block, 49.62 mm, sits just under 50: the
// Chicago storm peaking at 22.5 minutes gathers 50.19 mm into its peak
// block, and the top follows it to 55. Alternating blocks around the same
// peak only move blocks, so their top stays 50.
TEST(DibujarHietograma, ElTopeSigueAlBloqueArregladoMasProfundo) {
    struct Caso {
        Orden orden;
        double tope;
        const char* yy;
        const char* yint;
    };
    // Each intensity top is its depth top × 60 / 10: 55 gives 330 and 50 gives 300.
    for (const Caso& c : {Caso{Orden::Chicago, 55, "55", "330"}, Caso{Orden::General, 50, "50", "300"}}) {
        VentanaFalsa v;
        v.campos = {{Campo::duracion, "60"}, {Campo::paso, "10"}, {Campo::a, "0.5"},
                    {Campo::b, "-0.9"}, {Campo::c, "1013"}, {Campo::d, "1.5"}};
        TormentaVentana t;
        TormentaAceptada aceptada;
        GraficoGrabado g;
        ASSERT_TRUE(ComandoDistribucion(t, aceptada, Forma{c.orden, 0.375}, Opcion::Option1, v, g, Punto()));
        EXPECT_EQ(t.Maximo, c.tope);
        EXPECT_EQ(v.etiquetas[Etiqueta::topeProfundidad], c.yy);
        EXPECT_EQ(v.etiquetas[Etiqueta::topeIntensidad], c.yint);
        const auto cajas = Cajas(g);
        ASSERT_EQ(cajas.size(), 6u);
        for (const auto& caja : cajas) EXPECT_LT(caja.y2, t.Maximo);
    }
}

// ProfundidadMasHonda returns the larger of the given depth and the deepest block: 4 against 7
// gives 7, 8 gives 8, and -1 against -3 and -2 gives -1.
TEST(ProfundidadMasHonda, LaMayorDeLaCalculadaYLaArreglada) {
    const std::vector<double> hietograma = {2, 7, 3};
    EXPECT_EQ(ProfundidadMasHonda(4, hietograma), 7);
    EXPECT_EQ(ProfundidadMasHonda(8, hietograma), 8);
    EXPECT_EQ(ProfundidadMasHonda(-1, std::vector<double>{-3, -2}), -1);
}

// A hietogram that is all negative, with Maximo at -6: TopeProfundidad(-6) is 5 × (trunc(-1.2) +
// 1) = 0, so every label reads 0 and no recorded scale is valid.
TEST(DibujarHietograma, UnTopeCeroNoDibujaNadaVisible) {
    VentanaFalsa v;
    TormentaVentana t;
    t.Duracion = 20;
    t.DeltaT = 10;
    t.NumIntervalos = 2;
    t.Hietograma = {-6, -7};
    t.Maximo = -6;
    GraficoGrabado g;
    DibujarHietograma(t, v, g, Punto());
    EXPECT_EQ(t.Maximo, 0);
    EXPECT_EQ(v.etiquetas.at(Etiqueta::topeProfundidad), "0");
    EXPECT_EQ(v.etiquetas.at(Etiqueta::mitadIntensidad), "0");
    for (const auto& e : g.Elementos()) EXPECT_FALSE(e.escala.Valida());
}

// A Centrada DGC storm is accepted first; the accepted a field reads "0".
TEST(ComandoDistribucion, UnRechazoDejaGraficoEtiquetasYCopia) {
    VentanaFalsa v = Dgc("60", "10", "100", "10");
    TormentaVentana t;
    t.CurvaDGC = true;
    TormentaAceptada aceptada;
    GraficoGrabado g;
    ASSERT_TRUE(ComandoDistribucion(t, aceptada, Orden::Centrada, Opcion::Option2, v, g, Punto()));
    EXPECT_EQ(aceptada.tormenta.Bloques(), 6);
    EXPECT_EQ(aceptada.textos.a, "0");

    const auto elementos = g.Elementos().size();
    const auto etiquetas = v.etiquetas;
    const TormentaCalculada copia = aceptada.tormenta;
    v.liberadas.clear();
    // A step of 0 makes the next command fail, and the changed a shows that nothing of it reaches
    // the accepted copy.
    v.campos[Campo::paso] = "0";
    v.campos[Campo::a] = "0.75";
    EXPECT_FALSE(ComandoDistribucion(t, aceptada, Orden::General, Opcion::Option3, v, g, Punto()));
    EXPECT_EQ(v.mensajes.size(), 1u);
    EXPECT_EQ(g.Elementos().size(), elementos);
    EXPECT_EQ(v.etiquetas, etiquetas);
    // On rejection only the pressed option is released; the chart and the labels stay as they
    // were.
    EXPECT_EQ(v.liberadas, std::vector<Opcion>{Opcion::Option3});
    // The saves keep the accepted storm, not the rejected step of 0.
    EXPECT_EQ(aceptada.tormenta.paso, copia.paso);
    EXPECT_EQ(aceptada.tormenta.hietograma, copia.hietograma);
    EXPECT_EQ(aceptada.textos.a, "0");
    // The window's storm takes the rejected step of 0 while the accepted copy keeps its own, so
    // saves must read the accepted copy.
    EXPECT_EQ(t.DeltaT, 0);
}

}  // namespace
}  // namespace pluvenco
