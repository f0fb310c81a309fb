// The comparison of storms on the chart: the axes that hold them all, the
// legend's lines, the kept storms' outline bars, and the four-storm limit.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "comparacion.h"
#include "dibujar_hietograma.h"
#include "grafico_grabado.h"

namespace pluvenco {
namespace {

// The regional setting with ',' first, under which the legend writes totals such as 12,6 and the
// Chicago peak 0,375.
ConfiguracionRegional Coma() { return {",", "."}; }

// Builds a storm the way the comparison receives it: for {2, 7.5, 3} every 10 min the duration is
// 3 × 10 = 30, the total 12.5 and the deepest block 7.5. The relation defaults to "5.2-IC", the
// same as the current storm's in most tests, so the legend leaves it out.
TormentaComparada Tormenta(std::string descripcion, std::vector<double> bloques, double paso,
                           std::string relacion = "5.2-IC") {
    TormentaComparada t;
    t.relacion = std::move(relacion);
    t.descripcion = std::move(descripcion);
    t.hietograma = std::move(bloques);
    t.paso = paso;
    // The product is cut to a whole number of minutes, so a step that does not divide evenly loses
    // its fraction here.
    t.duracion = static_cast<int>(t.hietograma.size() * paso);
    for (double b : t.hietograma) {
        t.total += b;
        // masHondo keeps its starting value unless a block is deeper.
        t.masHondo = std::max(t.masHondo, b);
    }
    return t;
}

// Only the legend's texts, so a whole legend can be compared as one list of strings.
std::vector<std::string> Textos(const std::vector<EntradaLeyenda>& leyenda) {
    std::vector<std::string> textos;
    for (const auto& e : leyenda) textos.push_back(e.texto);
    return textos;
}

// The axes take the longest duration and a depth top strictly above the deepest block of any
// storm: 7.5 gives 10, 12.2 gives 15, and B's 20 gives 25, not 20.
TEST(EjesDeComparacion, CubrenLaTormentaMasLargaYLaMasHonda) {
    const TormentaComparada actual = Tormenta("General", {2, 7.5, 3}, 10);   // 30 min, 7.5 mm
    struct Caso {
        const char* que;
        std::vector<TormentaComparada> guardadas;
        int duracion;
        double tope;
    } casos[] = {
        {"ninguna: los de la tormenta", {}, 30, 10},
        {"más larga y menos honda", {Tormenta("Larga", {1, 1, 1, 1, 1, 1}, 20)}, 120, 10},
        {"más corta y más honda", {Tormenta("Honda", {12.2}, 5)}, 30, 15},
        {"la más honda no es la primera",
         {Tormenta("A", {1}, 10), Tormenta("B", {20}, 60)}, 60, 25},
    };
    // Each case starts from the same current storm, so only the kept storms move the axes.
    for (const Caso& c : casos) {
        const EjesComparacion ejes = EjesDeComparacion(actual, c.guardadas);
        EXPECT_EQ(ejes.duracion, c.duracion) << c.que;
        EXPECT_EQ(ejes.topeProfundidad, c.tope) << c.que;
    }
}

TEST(LeyendaComparacion, NombraFormaYTotalYDiceQueIntervaloDifiere) {
    const TormentaComparada actual = Tormenta("General, 30 min cada 10 min", {2, 7.56, 3}, 10);
    const std::vector<TormentaComparada> guardadas = {
        Tormenta("Chicago, pico 0,375, 30 min cada 10 min", {1.04, 9, 2}, 10),
        Tormenta("Centrada, 30 min cada 5 min", {1, 1, 4, 4, 1, 1}, 5),
    };
    const auto leyenda = LeyendaComparacion(actual, guardadas, Coma());
    EXPECT_EQ(Textos(leyenda), (std::vector<std::string>{
                                   "General, 30 min cada 10 min: 12,6 mm",
                                   "1. Chicago, pico 0,375, 30 min cada 10 min: 12 mm",
                                   "2. Centrada, 30 min cada 5 min (otro intervalo): 12 mm",
                               }));
    ASSERT_EQ(leyenda.size(), 3u);
    // The current storm is drawn solid in pure blue; each kept storm takes its comparison colour
    // in the order it was kept, as an outline.
    EXPECT_EQ(leyenda[0].color, kAzulPuro);
    EXPECT_EQ(leyenda[0].relleno, EstiloRelleno::Solido);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(leyenda[i].color, kColoresComparacion[i - 1]);
        EXPECT_EQ(leyenda[i].relleno, EstiloRelleno::Transparente);
    }
}

// When any kept storm has a different relation, every line names its own, including the current
// storm's.
TEST(LeyendaComparacion, LaRelacionSoloCuandoNoEsLaMisma) {
    const TormentaComparada actual = Tormenta("General", {1}, 10);
    const auto misma = LeyendaComparacion(actual, std::vector{Tormenta("Centrada", {2}, 10)}, Coma());
    EXPECT_EQ(Textos(misma), (std::vector<std::string>{"General: 1 mm", "1. Centrada: 2 mm"}));
    const auto otra =
        LeyendaComparacion(actual, std::vector{Tormenta("Centrada", {2}, 10, "Ecuación típica")}, Coma());
    EXPECT_EQ(Textos(otra),
              (std::vector<std::string>{"5.2-IC, General: 1 mm", "1. Ecuación típica, Centrada: 2 mm"}));
}

// Boxes in the order they were recorded, which puts the current storm's bars before the kept
// ones'.
std::vector<CajaGrabada> Cajas(const GraficoGrabado& g) {
    std::vector<CajaGrabada> cajas;
    for (const auto& e : g.Elementos())
        if (auto* c = std::get_if<CajaGrabada>(&e.figura)) cajas.push_back(*c);
    return cajas;
}

// Larga lasts 2 × 30 = 60 min and its 12 mm block puts the depth top at 15, so both axes come from
// the kept storm, not the current one.
TEST(DibujarComparacion, LasGuardadasEnContornoSobreLosEjesComunes) {
    const TormentaComparada actual = Tormenta("General", {2, 7.5, 3}, 10);
    const std::vector<TormentaComparada> guardadas = {Tormenta("Larga", {4, 12}, 30)};
    GraficoGrabado g;
    const EtiquetasGrafico etiquetas = DibujarComparacion(actual, guardadas, g, Coma());
    EXPECT_EQ(etiquetas.at(Etiqueta::duracion), "60");
    EXPECT_EQ(etiquetas.at(Etiqueta::topeProfundidad), "15");
    // The intensity top at the step of the storm on screen: 15 mm in 10 min.
    EXPECT_EQ(etiquetas.at(Etiqueta::topeIntensidad), "90");

    const auto cajas = Cajas(g);
    // Three solid bars for the current storm, then two outline bars for Larga.
    ASSERT_EQ(cajas.size(), 5u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(cajas[k].estiloRelleno, EstiloRelleno::Solido);
    // Larga's bars span the common time axis at its own 30-minute step: 0–30 at 4 mm, then 30–60
    // at 12 mm.
    const double extremos[2][3] = {{0, 30, 4}, {30, 60, 12}};
    for (int k = 0; k < 2; ++k) {
        const CajaGrabada& c = cajas[3 + k];
        EXPECT_EQ(c.estiloRelleno, EstiloRelleno::Transparente);
        EXPECT_EQ(c.contorno, kColoresComparacion[0]);
        EXPECT_EQ(c.x1, extremos[k][0]);
        EXPECT_EQ(c.x2, extremos[k][1]);
        EXPECT_EQ(c.y2, extremos[k][2]);
    }
    // Every figure, the current storm's included, is recorded on the same scale.
    for (const auto& e : g.Elementos()) {
        EXPECT_EQ(e.escala.xb, 60);
        EXPECT_EQ(e.escala.ya, 15);
    }
    EXPECT_EQ(g.Leyenda(), LeyendaComparacion(actual, guardadas, Coma()));
}

// With nothing kept it is the storm's own chart, with no legend; a clear
// takes the legend away with the drawing.
TEST(DibujarComparacion, SinGuardadasEsElGraficoDeSiempre) {
    // An empty list of kept storms must give the same labels and the same number of figures as
    // drawing the hietogram alone.
    const TormentaComparada actual = Tormenta("General", {2, 7.5, 3}, 10);
    GraficoGrabado comparado, solo;
    const auto etiquetas = DibujarComparacion(actual, {}, comparado, Coma());
    const auto propias = DibujarHietograma(DatosGrafico{actual.hietograma, 10, 30, 10}, solo, Coma());
    EXPECT_EQ(etiquetas, propias);
    EXPECT_EQ(Cajas(comparado).size(), Cajas(solo).size());
    EXPECT_EQ(comparado.Elementos().size(), solo.Elementos().size());
    EXPECT_TRUE(comparado.Leyenda().empty());

    // Drawing again into the same chart with one kept storm gives it a legend, which Limpiar then
    // removes.
    DibujarComparacion(actual, std::vector{Tormenta("B", {1}, 10)}, comparado, Coma());
    EXPECT_FALSE(comparado.Leyenda().empty());
    comparado.Limpiar();
    EXPECT_TRUE(comparado.Leyenda().empty());
}

// Blocks {1} to {4} make four distinct storms. Kept {2} again is reported as Repetida even though
// the list is full, so the repeat check comes before the full check. Guardadas keeps insertion
// order, so {4} is last.
TEST(Comparacion, GuardaCuatroDistintas) {
    Comparacion comparacion;
    for (int i = 1; i <= kMaxComparadas; ++i) {
        EXPECT_EQ(comparacion.Guardar(Tormenta("T", {double(i)}, 10)), Comparacion::Resultado::Guardada) << i;
    }
    EXPECT_EQ(comparacion.Guardar(Tormenta("T", {2}, 10)), Comparacion::Resultado::Repetida);
    EXPECT_EQ(comparacion.Guardar(Tormenta("T", {9}, 10)), Comparacion::Resultado::Llena);
    ASSERT_EQ(comparacion.Guardadas().size(), 4u);
    EXPECT_EQ(comparacion.Guardadas().back().hietograma, std::vector<double>{4});
    // After Quitar the comparison is empty and takes a new storm.
    comparacion.Quitar();
    EXPECT_TRUE(comparacion.Vacia());
    EXPECT_EQ(comparacion.Guardar(Tormenta("T", {9}, 10)), Comparacion::Resultado::Guardada);
}

}  // namespace
}  // namespace pluvenco
