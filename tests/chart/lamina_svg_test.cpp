// The chart page as SVG without Qt: Graf's figures mapped onto the page as
// the Qt painter maps them, the labels and titles of the page's table, and
// text that stays text whatever a label holds.

#include <gtest/gtest.h>

#include <string>

#include "lamina_grafico.h"
#include "lamina_svg.h"

namespace pluvenco {
namespace {

std::size_t Veces(const std::string& texto, const std::string& trozo) {
    std::size_t n = 0;
    for (auto i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + trozo.size())) ++n;
    return n;
}

TEST(LaminaSvg, LasFigurasCaenDondeLasPintaLaVentana) {
    // Graf is 425 x 161 pixels from (64, 16); a box over half of each axis,
    // outlined on the pixels of both its edges.
    struct Caso {
        double xa, ya, xb, yb;
        double x1, y1, x2, y2;
        const char* rect;
    };
    const Caso casos[] = {
        {0, 10, 10, 0, 0, 0, 5, 5, "<rect x=\"64.5\" y=\"97\" width=\"212.5\" height=\"80.5\" fill=\"#0000ff\""},
        // Corners given the other way round, y growing downwards.
        {0, 0, 10, 10, 10, 10, 5, 5, "<rect x=\"277\" y=\"97\" width=\"212.5\" height=\"80.5\" fill=\"#0000ff\""},
    };
    for (const Caso& c : casos) {
        GraficoGrabado g;
        g.Escala(c.xa, c.ya, c.xb, c.yb);
        g.ColorRelleno(kAzulPuro);
        g.Caja(c.x1, c.y1, c.x2, c.y2, kNegro);
        const std::string svg = LaminaSvg(g, {});
        EXPECT_NE(svg.find(c.rect), std::string::npos) << svg;
    }
}

TEST(LaminaSvg, LineasPunteadasTransparentesYEscalasSinArea) {
    GraficoGrabado g;
    g.Escala(0, 0, 0, 1);   // no width: what is drawn under it shows nothing
    g.Trazo(0, 0, 1, 1);
    g.Escala(0, 1, 1, 0);
    g.Linea(EstiloLinea::Punteada);
    g.Trazo(0, 0.5, 1, 0.5);
    g.Relleno(EstiloRelleno::Transparente);
    g.Caja(0, 0, 1, 1, kNegro);
    const std::string svg = LaminaSvg(g, {});
    EXPECT_EQ(Veces(svg, "<line "), 1u);
    EXPECT_NE(svg.find("<line x1=\"64.5\" y1=\"97\" x2=\"489.5\" y2=\"97\" stroke=\"#000000\" stroke-dasharray=\"1 2\"/>"),
              std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"none\" stroke=\"#000000\" stroke-dasharray=\"1 2\"/>"), std::string::npos) << svg;
}

TEST(LaminaSvg, CadaRotuloYTituloDeLaLamina) {
    EtiquetasGrafico etiquetas;
    etiquetas[Etiqueta::duracion] = "60";
    etiquetas[Etiqueta::topeProfundidad] = "15";
    etiquetas[Etiqueta::topeIntensidad] = "90";
    const std::string svg = LaminaSvg(GraficoGrabado{}, etiquetas);
    // The depth top at the window's (61, 312), its line centred 6.5 pixels down.
    EXPECT_NE(svg.find("<text x=\"45\" y=\"14.5\">15</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<text x=\"496\" y=\"14.5\">90</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<text x=\"480\" y=\"190.5\">60</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">Duración de lluvia (minutos)</text>"), std::string::npos);
    EXPECT_NE(svg.find("transform=\"rotate(-90 18 91.5)\">Lluvia (mm)</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("transform=\"rotate(90 534 98)\">Intensidad (mm/h)</text>"), std::string::npos) << svg;
    // The labels not given leave no empty text; the three zeros are there.
    EXPECT_EQ(Veces(svg, "<text "), 3u + 3u + 1u + std::size(lamina::kTitulos));
}

TEST(LaminaSvg, UnRotuloQuedaComoTexto) {
    EtiquetasGrafico etiquetas;
    etiquetas[Etiqueta::duracion] = "<b>&\"";
    const std::string svg = LaminaSvg(GraficoGrabado{}, etiquetas);
    EXPECT_NE(svg.find(">&lt;b&gt;&amp;&quot;</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
}

}  // namespace
}  // namespace pluvenco
