// The chart of the typical run as it appears on screen: pixel checks on the
// grabbed Graf, and screenshots of the window and the chart.

#include <QDir>
#include <QImage>

#include <cmath>

#include "apoyo_ventana.h"
#include "grafico_widget.h"

namespace pluvenco::prueba {
namespace {

const QRgb kAzul = qRgb(0, 0, 255);
const QRgb kNegro = qRgb(0, 0, 0);
const QRgb kBlanco = qRgb(255, 255, 255);

class GraficoPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        Crear();
        Mostrar();
        CorridaTipica();
        graf_ = ventana_->Grafico();
        imagen_ = graf_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        area_ = graf_->AreaDibujo();
    }
    // Pixel row of a depth in mm, with the depth top of 20 mm.
    int Fila(double mm) const {
        return area_.top() + static_cast<int>(std::lround((20.0 - mm) / 20.0 * area_.height()));
    }
    double Columna(double minutos) const { return area_.left() + minutos / 60.0 * area_.width(); }
    QRgb Pixel(int x, int y) const { return (imagen_.pixel(x, y) & 0xFFFFFF) | 0xFF000000; }

    Graf* graf_ = nullptr;
    QImage imagen_;
    QRect area_;
};

TEST_F(GraficoPrueba, SeisBarrasAzulesDeDiezMinutosConContornoNegro) {
    ASSERT_EQ(imagen_.size(), QSize(425, 161));
    // Across the bars just above the time axis: six blue runs, parted by black outlines.
    const int y = Fila(2.5);
    std::vector<std::pair<int, int>> tramos;  // first and last column of each blue run
    for (int x = area_.left(); x <= area_.right(); ++x) {
        if (Pixel(x, y) != kAzul) continue;
        if (tramos.empty() || tramos.back().second != x - 1) tramos.push_back({x, x});
        else tramos.back().second = x;
    }
    ASSERT_EQ(tramos.size(), 6u);
    for (std::size_t k = 0; k < tramos.size(); ++k) {
        const int ancho = tramos[k].second - tramos[k].first + 1;
        EXPECT_NEAR(ancho, area_.width() / 6.0, 3.0) << k;
        // Outlined in black at both sides (the outer sides may fall on the area's edge).
        if (tramos[k].first - 1 >= area_.left()) {
            EXPECT_EQ(Pixel(tramos[k].first - 1, y), kNegro) << k;
        }
        if (tramos[k].second + 1 <= area_.right()) {
            EXPECT_EQ(Pixel(tramos[k].second + 1, y), kNegro) << k;
        }
    }
    // Each bar reaches its depth, with a black top edge and white above it.
    const double profundidad[] = {3.565, 5.314, 18.049, 7.405, 4.241, 3.093};
    for (int k = 0; k < 6; ++k) {
        const int x = static_cast<int>(Columna(k * 10 + 5));
        int arriba = y;
        while (arriba > area_.top() && Pixel(x, arriba - 1) != kBlanco) --arriba;
        EXPECT_EQ(Pixel(x, arriba), kNegro) << k;
        EXPECT_NEAR(arriba, Fila(profundidad[k]), 1.5) << k;
    }
}

TEST_F(GraficoPrueba, LineasPunteadasACincoDiezYQuinceMilimetros) {
    // Over the first bar (3.6 mm) the background is white from 5 mm up.
    const int x0 = static_cast<int>(Columna(1)), x1 = static_cast<int>(Columna(9));
    auto negros = [&](int y) {
        int n = 0;
        for (int x = x0; x <= x1; ++x) n += Pixel(x, y) == kNegro;
        return n;
    };
    for (double mm : {5.0, 10.0, 15.0}) {
        // The row of the line, within a pixel of where the scale puts it.
        int mejor = Fila(mm);
        for (int y = Fila(mm) - 1; y <= Fila(mm) + 1; ++y) if (negros(y) > negros(mejor)) mejor = y;
        const int ancho = x1 - x0 + 1;
        EXPECT_GT(negros(mejor), ancho / 5) << mm;       // drawn...
        EXPECT_LT(negros(mejor), ancho * 4 / 5) << mm;   // ...and dotted, not solid
        EXPECT_EQ(negros(Fila(mm + 2.5)), 0) << mm;      // nothing between the lines
    }
}

TEST_F(GraficoPrueba, NuevoDejaElGraficoEnBlanco) {
    Accion("New")->trigger();
    const QImage vacia = graf_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = area_.top(); y <= area_.bottom(); y += 3) {
        for (int x = area_.left(); x <= area_.right(); x += 3) {
            ASSERT_EQ(vacia.pixel(x, y) | 0xFF000000, kBlanco) << x << "," << y;
        }
    }
}

// With the keyboard focus the chart shows a dotted rectangle one pixel inside
// its border; every other pixel is as without the focus, and the rectangle
// goes when the focus moves on.
TEST_F(GraficoPrueba, RectanguloPunteadoDeFocoDentroDelBorde) {
    ASSERT_FALSE(graf_->hasFocus());
    const QImage sin = graf_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    graf_->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(graf_->hasFocus());
    const QImage con = graf_->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRect anillo = area_.adjusted(1, 1, -1, -1);
    auto enAnillo = [&](int x, int y) {
        return anillo.contains(x, y) && (x == anillo.left() || x == anillo.right() ||
                                         y == anillo.top() || y == anillo.bottom());
    };
    for (int y = 0; y < con.height(); ++y) {
        for (int x = 0; x < con.width(); ++x) {
            if (!enAnillo(x, y)) {
                ASSERT_EQ(con.pixel(x, y), sin.pixel(x, y)) << x << "," << y;
            }
        }
    }
    // Each side dotted: black on a third of its pixels or so, never solid.
    auto negros = [&](QPoint desde, QPoint paso, int largo) {
        int n = 0;
        for (int i = 0; i < largo; ++i) n += (con.pixel(desde + i * paso) | 0xFF000000) == kNegro;
        return n;
    };
    const int ancho = anillo.width(), alto = anillo.height();
    const std::pair<int, int> lados[] = {
        {negros(anillo.topLeft(), {1, 0}, ancho), ancho},
        {negros(anillo.bottomLeft(), {1, 0}, ancho), ancho},
        {negros(anillo.topLeft(), {0, 1}, alto), alto},
        {negros(anillo.topRight(), {0, 1}, alto), alto},
    };
    for (const auto& [n, largo] : lados) {
        EXPECT_GT(n, largo / 5) << largo;
        EXPECT_LT(n, largo * 4 / 5) << largo;
    }

    QTest::keyClick(graf_, Qt::Key_Tab);
    ASSERT_FALSE(graf_->hasFocus());
    EXPECT_EQ(graf_->grab().toImage().convertToFormat(QImage::Format_RGB32), sin);
}

// The screenshots kept in the build folder to be looked at show the chart
// checked above: the saved chart is the grabbed one, and the window's shows
// it whole at the chart's place, covered by nothing.
TEST_F(GraficoPrueba, CapturasDeLaVentanaYDelGrafico) {
    const QDir carpeta(QStringLiteral(PLUVENCO_CARPETA_CAPTURAS));
    const QString ventana = carpeta.filePath(QStringLiteral("pluvenco_ventana.png"));
    const QString grafico = carpeta.filePath(QStringLiteral("pluvenco_grafico.png"));
    ASSERT_TRUE(ventana_->grab().save(ventana));
    ASSERT_TRUE(graf_->grab().save(grafico));
    EXPECT_EQ(QImage(grafico).convertToFormat(QImage::Format_RGB32), imagen_);
    const QRect lugar(graf_->mapTo(ventana_.get(), QPoint(0, 0)), graf_->size());
    EXPECT_EQ(QImage(ventana).convertToFormat(QImage::Format_RGB32).copy(lugar), imagen_);
}

}  // namespace
}  // namespace pluvenco::prueba
