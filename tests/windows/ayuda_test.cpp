// The Help window: its exact texts and layout, its frame and place, its
// focus, and "&Cerrar" giving the user back the main window.

#include <QFrame>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <functional>
#include <string>

#include "apoyo.h"
#include "ayuda.h"

namespace pluvenco::prueba {
namespace {

class AyudaTest : public Principal {
protected:
    void SetUp() override {
        Principal::SetUp();
        // The window is built again for each test with the main window passed in. Each test starts
        // from a window that has not yet been shown.
        ayuda_ = new Ayuda(&principal_);
    }
    // QPointer turns null once the window is destroyed, and deleting null does nothing, so
    // TearDown works whether or not the test already destroyed the window.
    void TearDown() override { delete ayuda_.data(); }

    // Showing is followed by the wait for activation, so focus and active-window checks afterwards
    // see a settled state.
    void Mostrar() {
        ayuda_->show();
        Activar(ayuda_);
    }

    // This is a QPointer rather than a raw pointer because closing through the frame destroys the
    // window, and the tests then check isNull.
    QPointer<Ayuda> ayuda_;
};

TEST_F(AyudaTest, EsUnaVentanaAparteDeTamanoFijoConTituloMinimizarYCerrar) {
    EXPECT_EQ(ayuda_->windowTitle(), QStringLiteral("Ayuda del Programa Lluvia"));
    EXPECT_TRUE(ayuda_->isWindow());
    // The window is top-level with no parent widget, even though the main window is passed to it.
    // It has a minimise button, which the modal About dialog lacks.
    EXPECT_EQ(ayuda_->parentWidget(), nullptr);
    EXPECT_EQ(ayuda_->size(), QSize(508, 468));
    EXPECT_EQ(ayuda_->minimumSize(), QSize(508, 468));
    EXPECT_EQ(ayuda_->maximumSize(), QSize(508, 468));
    const Qt::WindowFlags marco = ayuda_->windowFlags();
    EXPECT_TRUE(marco.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(marco.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(marco.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(ayuda_->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ayuda_->font().pointSize(), 8);
}

TEST_F(AyudaTest, AbreEnSuSitioJuntoALaEsquinaSuperiorIzquierda) {
    Mostrar();
    // screen geometry(), not availableGeometry, is used here: the place is a fixed offset from the
    // screen's own corner, whatever the main window's position.
    const QPoint esquina = principal_.screen()->geometry().topLeft();
    EXPECT_EQ(ayuda_->geometry().topLeft(), esquina + QPoint(13, 32));
}

TEST_F(AyudaTest, TextosYPosicionesDeLosControles) {
    struct Caso {
        const char* nombre;
        const char* padre;
        QString texto;
        QRect rect;  // alto 13 y ancho 0: etiqueta que se ajusta a su texto
    };
    const Caso casos[] = {
        {"Label5", "FrameFR", QStringLiteral("C ALCULO DEL FACTOR REGIONAL"),
         QRect(Px(360), Px(120), Px(6135), Px(495))},
        {"Label1", "FrameFR", QStringLiteral("BALEARES:  Entre 11 y 12"), QRect(40, 400, 0, 13)},
        {"Label2", "FrameFR",
         QStringLiteral("CANARIAS:  8 en vertiente norte de isla de marcado relieve,"),
         QRect(40, 416, 0, 13)},
        {"Label3", "FrameFR",
         QString(21, QLatin1Char(' ')) +
             QStringLiteral("9 en su vertiente sur y en islas de suave topografía"),
         QRect(40, 432, 0, 13)},
        {"Label4", "FrameFR", QStringLiteral("CEUTA Y MELILLA:  Entre 10 y 11"),
         QRect(40, 448, 0, 13)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto* etiqueta = Hijo<QLabel>(*ayuda_, caso.nombre);
        ASSERT_NE(etiqueta, nullptr);
        EXPECT_EQ(etiqueta->parentWidget()->objectName(), QString::fromLatin1(caso.padre));
        EXPECT_EQ(etiqueta->text(), caso.texto);
        EXPECT_EQ(etiqueta->textFormat(), Qt::PlainText);  // the blanks are kept
        EXPECT_EQ(etiqueta->pos(), caso.rect.topLeft());
        // A width of 0 selects the self-sizing branch. Only the height and a lower bound on the
        // width are fixed, so differences in the platform's font metrics cannot break it.
        if (caso.rect.width() > 0) {
            EXPECT_EQ(etiqueta->size(), caso.rect.size());
        } else {
            // Self-sizing: one line high and wide enough for the whole text.
            EXPECT_EQ(etiqueta->height(), 13);
            EXPECT_GE(etiqueta->width(),
                      etiqueta->fontMetrics().horizontalAdvance(caso.texto));
        }
    }

    auto* panel = Hijo<QFrame>(*ayuda_, "FrameFR");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(1, 1, 505, 465));
    EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);

    auto* mapa = Hijo<QLabel>(*ayuda_, "Image1");
    ASSERT_NE(mapa, nullptr);
    EXPECT_EQ(mapa->geometry(), QRect(0, 24, 504, 378));
    // pixmap().size() is in device pixels, unlike the deviceIndependentSize used for the About
    // window's images, and it equals the label's size.
    EXPECT_EQ(mapa->pixmap().size(), QSize(504, 378));

    auto* cerrar = Hijo<QPushButton>(*ayuda_, "Command1");
    ASSERT_NE(cerrar, nullptr);
    // The button belongs to the window itself, not to FrameFR, which holds the labels.
    EXPECT_EQ(cerrar->parentWidget(), ayuda_.data());
    EXPECT_EQ(cerrar->text(), QStringLiteral("&Cerrar"));
    EXPECT_EQ(cerrar->geometry(), QRect(408, 424, 89, 29));
}

TEST_F(AyudaTest, NotaDeCanariasContinuaLaLineaDeArribaTrasVeintiunBlancos) {
    auto* continuacion = Hijo<QLabel>(*ayuda_, "Label3");
    ASSERT_NE(continuacion, nullptr);
    const QString texto = continuacion->text();
    // The regex finds the first non-blank character, so 21 counts only the leading blanks. mid()
    // then checks the text that follows them.
    const auto primero = texto.indexOf(QRegularExpression(QStringLiteral("\\S")));
    EXPECT_EQ(primero, 21);
    EXPECT_TRUE(texto.mid(primero).startsWith(QStringLiteral("9 en su vertiente sur")));
}

TEST_F(AyudaTest, ColoresYLetrasDelTituloDelPanelYDeLasNotas) {
    auto* panel = Hijo<QFrame>(*ayuda_, "FrameFR");
    auto* titulo = Hijo<QLabel>(*ayuda_, "Label5");
    ASSERT_TRUE(panel && titulo);
    // Colours are compared with the application palette rather than fixed values, so the checks
    // hold under any system theme. Only the title's text colour is a fixed blue.
    const QPalette sistema = QApplication::palette();
    // autoFillBackground is what makes a widget paint its palette's Window colour at all, so each
    // background check pairs the flag with the colour.
    EXPECT_TRUE(panel->autoFillBackground());
    EXPECT_EQ(panel->palette().color(QPalette::Window), sistema.color(QPalette::Base));

    EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(titulo->palette().color(QPalette::Window), sistema.color(QPalette::HighlightedText));
    EXPECT_TRUE(titulo->autoFillBackground());
    EXPECT_EQ(titulo->font().pointSize(), 12);
    EXPECT_TRUE(titulo->font().bold());
    EXPECT_TRUE(titulo->font().underline());

    for (const char* nombre : {"Label1", "Label2", "Label3", "Label4"}) {
        SCOPED_TRACE(nombre);
        auto* nota = Hijo<QLabel>(*ayuda_, nombre);
        ASSERT_NE(nota, nullptr);
        EXPECT_TRUE(nota->autoFillBackground());
        EXPECT_EQ(nota->palette().color(QPalette::Window),
                  sistema.color(QPalette::HighlightedText));
        EXPECT_EQ(nota->palette().color(QPalette::WindowText), sistema.color(QPalette::WindowText));
        // The notes keep the window's own font, unlike the title's bold, underlined 12-point one.
        EXPECT_EQ(nota->font(), ayuda_->font());
    }
}

TEST_F(AyudaTest, CerrarEsElUnicoControlConFocoYLoTieneAlAbrir) {
    Mostrar();
    EXPECT_EQ(QApplication::focusWidget(), ayuda_->Command1());
    for (QWidget* hijo : ayuda_->findChildren<QWidget*>()) {
        if (hijo != ayuda_->Command1()) {
            EXPECT_EQ(hijo->focusPolicy(), Qt::NoFocus) << hijo->objectName().toStdString();
        }
    }
    // Tab has nowhere else to go.
    QTest::keyClick(ayuda_->Command1(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ayuda_->Command1());
}

// Every way of pressing "&Cerrar", and Escape, hides the Help window and makes the main
// window the active one again.
TEST_F(AyudaTest, CerrarOcultaLaAyudaYActivaLaVentanaPrincipal) {
    struct Forma {
        const char* nombre;
        std::function<void(Ayuda&)> pulsar;
    };
    // Here Return is sent to the button itself, unlike the About dialog's Intro case. Alt+C goes
    // to the window and reaches the button through its mnemonic. Escape is sent to the button and
    // must hide the window too.
    const Forma formas[] = {
        {"clic", [](Ayuda& a) { QTest::mouseClick(a.Command1(), Qt::LeftButton); }},
        {"Intro", [](Ayuda& a) { QTest::keyClick(a.Command1(), Qt::Key_Return); }},
        {"espacio", [](Ayuda& a) { QTest::keyClick(a.Command1(), Qt::Key_Space); }},
        {"Alt+C", [](Ayuda& a) { QTest::keyClick(&a, Qt::Key_C, Qt::AltModifier); }},
        {"Escape", [](Ayuda& a) { QTest::keyClick(a.Command1(), Qt::Key_Escape); }},
    };
    for (const Forma& forma : formas) {
        SCOPED_TRACE(forma.nombre);
        // The same window is shown again each round, so every form has to leave it fit to reopen.
        Mostrar();
        // This is an ASSERT because the key clicks would otherwise go to a window that is not
        // active.
        ASSERT_EQ(QApplication::activeWindow(), ayuda_.data());
        forma.pulsar(*ayuda_);
        // The hiding is polled for up to three seconds rather than checked at once.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !ayuda_->isVisible(); }, 3000));
        EXPECT_TRUE(EsLaActiva(&principal_));
        EXPECT_TRUE(principal_.isVisible());
        // Hidden, not destroyed: the next opening shows the same window.
        EXPECT_FALSE(ayuda_.isNull());
    }
}

TEST_F(AyudaTest, CerrarMuestraLaVentanaPrincipalAunqueEstuvieraOculta) {
    Mostrar();
    // The main window is hidden before the click, so Cerrar has to show it again as well as
    // activate it.
    principal_.hide();
    QTest::mouseClick(ayuda_->Command1(), Qt::LeftButton);
    EXPECT_TRUE(principal_.isVisible());
    EXPECT_TRUE(EsLaActiva(&principal_));
}

TEST_F(AyudaTest, AlVolverAAbrirseConservaSuContenidoYElFoco) {
    Mostrar();
    QTest::mouseClick(ayuda_->Command1(), Qt::LeftButton);
    EXPECT_TRUE(EsLaActiva(&principal_));
    Mostrar();
    EXPECT_EQ(QApplication::focusWidget(), ayuda_->Command1());
    // The second opening must put the window back at the same corner offset as the first.
    EXPECT_EQ(ayuda_->geometry().topLeft(),
              principal_.screen()->geometry().topLeft() + QPoint(13, 32));
    auto* nota = Hijo<QLabel>(*ayuda_, "Label1");
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->text(), QStringLiteral("BALEARES:  Entre 11 y 12"));
}

TEST_F(AyudaTest, ElCierreDelMarcoDestruyeLaVentana) {
    Mostrar();
    EXPECT_TRUE(ayuda_->close());
    // Any pending DeferredDelete events are delivered now, so the QPointer can be checked without
    // running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ayuda_.isNull());
}

TEST_F(AyudaTest, SinVentanaPrincipalCerrarSoloOculta) {
    // With no main window passed in, Cerrar has nothing to give back to and must only hide the
    // window. The test deletes it itself because TearDown handles only ayuda_.
    auto* suelta = new Ayuda(nullptr);
    QPointer<Ayuda> vigilada(suelta);
    suelta->show();
    QTest::mouseClick(suelta->Command1(), Qt::LeftButton);
    EXPECT_FALSE(suelta->isVisible());
    EXPECT_FALSE(vigilada.isNull());
    delete suelta;
}

}  // namespace
}  // namespace pluvenco::prueba
