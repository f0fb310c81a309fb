// Where the windows open: the main window centred with its title bar on the
// screen, its companions beside it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>

#include "apoyo_ventana.h"
#include "colocacion.h"
#include "form1.h"
#include "grafico_widget.h"

namespace pluvenco {
namespace {

TEST(Colocacion, LaVentanaPrincipalSeCentraSinSalirPorArriba) {
    struct Caso {
        QSize ventana;
        QRect zona;
        QPoint esperado;
    };
    const Caso casos[] = {
        {{600, 580}, {0, 0, 1920, 1080}, {660, 250}},
        // Scale 2 on a 1000-pixel screen: taller than the screen, the title
        // bar stays at the top instead of at y = -77.
        {{1182, 1154}, {0, 0, 1920, 1000}, {369, 0}},
        // A panel at the top of the screen: the free area starts below it.
        {{600, 1100}, {0, 30, 1280, 994}, {340, 30}},
        // Wider than the screen: its left edge stays on it.
        {{1400, 600}, {0, 0, 1280, 1024}, {0, 212}},
        // The second of two screens.
        {{600, 580}, {1920, 0, 1280, 1024}, {2260, 222}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(LugarCentrado(caso.ventana, caso.zona), caso.esperado) << caso.ventana.width();
    }
}

TEST(Colocacion, UnaVentanaCompaneraSeAbreAlLadoDeLaPrincipal) {
    struct Caso {
        QRect principal;
        QSize ventana;
        QRect zona;
        QPoint esperado;
    };
    const Caso casos[] = {
        // Room on the right.
        {{100, 100, 600, 580}, {516, 500}, {0, 0, 1920, 1080}, {708, 100}},
        // No room on the right: on the left.
        {{800, 100, 600, 580}, {516, 500}, {0, 0, 1440, 900}, {276, 100}},
        // Room on neither side: as far right as fits, over the main window.
        {{300, 50, 600, 580}, {516, 500}, {0, 0, 1024, 768}, {508, 50}},
        // Level with the main window, but never below the screen's end...
        {{100, 500, 600, 580}, {516, 500}, {0, 0, 1920, 768}, {708, 268}},
        // ...nor above its top.
        {{100, -54, 600, 580}, {516, 500}, {0, 0, 1920, 1000}, {708, 0}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(LugarAlLado(caso.principal, caso.ventana, caso.zona), caso.esperado)
            << caso.principal.x() << "," << caso.principal.y();
    }
}

TEST(Colocacion, ElMarcoDeLaPrincipalSeCuentaEnLaVentanaCompanera) {
    // A title bar of 24 and borders of 2 on the main window.
    EXPECT_EQ(ConMarco({508, 468}, {10, 10, 595, 600}, {12, 34, 591, 574}), QSize(512, 494));
    EXPECT_EQ(ConMarco({508, 468}, {10, 10, 591, 574}, {10, 10, 591, 574}), QSize(508, 468));
}

// The window itself: centred on its screen with its title bar on it, and the
// Help window beside it, neither over it nor in the corner of the screen.
TEST(Colocacion, LaAyudaSeAbreJuntoALaVentanaPrincipal) {
    auto ventana = std::make_unique<Form1>(ConfiguracionRegional{});
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
    const QRect zona = ventana->screen()->availableGeometry();
    EXPECT_GE(ventana->frameGeometry().top(), zona.top());
    EXPECT_GE(ventana->frameGeometry().left(), zona.left());
    // The Help window's place follows the main window's, wherever it is.
    ventana->move(zona.topLeft());
    ventana->AbrirAyuda();
    QWidget* ayuda = ventana->VentanaAyuda();
    ASSERT_NE(ayuda, nullptr);
    const QRect principal = ventana->frameGeometry();
    // Beside it where that covers nothing; else over its chart rather than
    // its inputs: never more of these than the place beside it would cover.
    const QRect alLado(LugarAlLado(principal, ayuda->frameGeometry().size(), zona),
                       ayuda->frameGeometry().size());
    const QRect entradas(principal.topLeft(),
                         QPoint(principal.right(), ventana->Grafico()->mapToGlobal(QPoint(0, 0)).y() - 1));
    const auto area = [](const QRect& r) { return r.isEmpty() ? 0 : r.width() * r.height(); };
    EXPECT_LE(area(ayuda->frameGeometry() & entradas), area(alLado & entradas));
    if (!alLado.intersects(principal)) {
        EXPECT_EQ(ayuda->frameGeometry(), alLado);
    }
    if (principal.width() + kSeparacionVentanas + ayuda->width() <= zona.width()) {
        EXPECT_FALSE(ayuda->frameGeometry().intersects(principal));
    }
    EXPECT_NE(ayuda->frameGeometry().topLeft(), zona.topLeft());
    ventana->close();
}

}  // namespace
}  // namespace pluvenco
