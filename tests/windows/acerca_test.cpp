// The About window: its exact texts and layout, its frame and place, its
// focus, and the ways of ending it while it blocks the main window.

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>

#include "acerca.h"
#include "apoyo.h"

namespace pluvenco::prueba {
namespace {

using AcercaTest = Principal;

// Size, minimum and maximum are the same value, so the dialog cannot be resized. It is never
// shown, so these values come from construction alone, before any layout or platform placement
// runs.
TEST_F(AcercaTest, EsUnDialogoModalDeTamanoFijoSoloConCerrar) {
    Acerca acerca(&principal_);
    EXPECT_EQ(acerca.windowTitle(), QStringLiteral("Acerca del Programa LLuvia"));
    EXPECT_TRUE(acerca.isModal());
    EXPECT_EQ(acerca.size(), QSize(507, 366));
    EXPECT_EQ(acerca.minimumSize(), QSize(507, 366));
    EXPECT_EQ(acerca.maximumSize(), QSize(507, 366));
    const Qt::WindowFlags marco = acerca.windowFlags();
    EXPECT_EQ(acerca.windowType(), Qt::Dialog);
    EXPECT_TRUE(marco.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(marco.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(marco.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(marco.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(acerca.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(acerca.font().pointSize(), 8);
}

// The main window is moved to the screen's corner first, so a dialog centred on its parent would
// land well away from the screen centre. The one-pixel tolerance allows for rounding when an odd
// width or height is halved.
TEST_F(AcercaTest, AbreCentradaEnLaPantallaNoSobreLaVentanaPrincipal) {
    principal_.move(0, 0);
    Acerca acerca(&principal_);
    acerca.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&acerca));
    // availableGeometry leaves out the platform's panels and taskbars, so the centre is that of
    // the usable area, not of the whole screen.
    const QRect pantalla = principal_.screen()->availableGeometry();
    const QPoint desvio = acerca.geometry().center() - pantalla.center();
    EXPECT_LE(std::abs(desvio.x()), 1);
    EXPECT_LE(std::abs(desvio.y()), 1);
    acerca.hide();
}

TEST_F(AcercaTest, TextosPosicionesLetrasYColores) {
    Acerca acerca(&principal_);
    struct Caso {
        const char* nombre;
        QRect rect;
    };
    // Px rounds twips to the nearest pixel. For example, Px(600) = 607 / 15 = 40, and Px(3255) =
    // 3262 / 15 = 217 with Px(855) = 862 / 15 = 57, the same 217 by 57 that the logo's pixmap is
    // checked to have below.
    const Caso casos[] = {
        {"Image1", QRect(Px(600), Px(360), Px(2460), Px(3630))},
        {"Label1", QRect(Px(3720), Px(600), Px(3375), Px(1455))},
        {"Image2", QRect(Px(3720), Px(2280), Px(3255), Px(855))},
        {"Label3", QRect(Px(3840), Px(3360), Px(3135), Px(375))},
        {"Aceptar", QRect(Px(5640), Px(4200), Px(1575), Px(495))},
        {"Label2", QRect(Px(960), Px(4440), Px(4065), Px(675))},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Hijo already reports a missing name. The ASSERT ends the whole test there, before
        // geometry() is called on a null pointer.
        auto* control = Hijo<QWidget>(acerca, caso.nombre);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), caso.rect);
    }

    auto* titulo = Hijo<QLabel>(acerca, "Label1");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(),
              QStringLiteral(
                  "Programa de distribución de lluvia por el método de los Pluvenco Alternados"));
    EXPECT_TRUE(titulo->wordWrap());
    EXPECT_TRUE(titulo->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(titulo->frameShape(), QFrame::Box);
    EXPECT_EQ(titulo->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(titulo->font().pointSizeF(), 14.25);
    EXPECT_TRUE(titulo->font().bold());
    EXPECT_TRUE(titulo->font().italic());
    // The whole title fits inside its border.
    const QRect dentro = titulo->contentsRect();
    // contentsRect is the area inside the Box frame, so the text wraps at the width the label
    // really offers. Only the heights are compared: the wrapped title must need no more lines than
    // fit inside the border.
    EXPECT_LE(titulo->fontMetrics()
                  .boundingRect(dentro, Qt::AlignCenter | Qt::TextWordWrap, titulo->text())
                  .height(),
              dentro.height());

    auto* version = Hijo<QLabel>(acerca, "Label3");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Versión 2.015"));
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(version->alignment().testFlag(Qt::AlignHCenter));

    auto* creditos = Hijo<QLabel>(acerca, "Label2");
    ASSERT_NE(creditos, nullptr);
    EXPECT_TRUE(creditos->text().endsWith(QStringLiteral("junio 2009")));
    EXPECT_TRUE(creditos->text().contains(QStringLiteral("Pluvenco")));
    EXPECT_TRUE(creditos->wordWrap());
    EXPECT_TRUE(creditos->alignment().testFlag(Qt::AlignHCenter));
    const QRect zona = creditos->contentsRect();
    EXPECT_LE(creditos->fontMetrics()
                  .boundingRect(zona, Qt::AlignCenter | Qt::TextWordWrap, creditos->text())
                  .height(),
              zona.height());

    // The ampersand makes Alt+A a mnemonic for this button, which the Alt+A case below relies on.
    // Being the default button lets Return sent to the dialog press it.
    EXPECT_EQ(acerca.Aceptar()->text(), QStringLiteral("&Aceptar"));
    EXPECT_TRUE(acerca.Aceptar()->isDefault());

    auto* nino = Hijo<QLabel>(acerca, "Image1");
    ASSERT_NE(nino, nullptr);
    EXPECT_EQ(nino->frameShape(), QFrame::Box);
    // deviceIndependentSize divides out the pixmap's device pixel ratio, so these sizes hold on
    // high-DPI screens as well.
    EXPECT_EQ(nino->pixmap().deviceIndependentSize().toSize(), QSize(160, 238));
    auto* logo = Hijo<QLabel>(acerca, "Image2");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->pixmap().deviceIndependentSize().toSize(), QSize(217, 57));
}

TEST_F(AcercaTest, AceptarEsElUnicoControlConFocoYLoTieneAlAbrir) {
    Acerca acerca(&principal_);
    acerca.show();
    // Activar waits until the dialog is the application's active window, so focusWidget is read
    // only after focus has settled.
    Activar(&acerca);
    EXPECT_EQ(QApplication::focusWidget(), acerca.Aceptar());
    // Every descendant other than Aceptar must refuse focus, so Tab or a click cannot move focus
    // anywhere else.
    for (QWidget* hijo : acerca.findChildren<QWidget*>()) {
        if (hijo != acerca.Aceptar()) {
            EXPECT_EQ(hijo->focusPolicy(), Qt::NoFocus) << hijo->objectName().toStdString();
        }
    }
    acerca.hide();
}

// Runs the window as the main window does, blocking, and acts on it from
// inside its wait. Returns what exec() returned.
int Ejecutar(Acerca& acerca, std::function<void(Acerca&)> accion) {
    // A zero-delay timer fires only once exec() has entered its own event loop, so the action runs
    // while the dialog blocks. Because the timer's context is the dialog, the callback is dropped
    // if the dialog is destroyed first.
    QTimer::singleShot(0, &acerca, [&acerca, accion] {
        acerca.activateWindow();
        // If the dialog never becomes active, reject() ends the wait with Rejected. The caller's
        // checks then fail instead of the test hanging, and the action is skipped.
        if (!EsLaActiva(&acerca)) {
            ADD_FAILURE() << "the About window never became active";
            acerca.reject();
            return;
        }
        accion(acerca);
    });
    // This is a guard for an action that leaves the dialog open. done(-1) ends exec() with a code
    // that is neither Accepted nor Rejected, so the caller's comparison fails visibly.
    QTimer::singleShot(5000, &acerca, [&acerca] {
        if (acerca.isVisible()) {
            ADD_FAILURE() << "the About window is still blocking";
            acerca.done(-1);
        }
    });
    return acerca.exec();
}

TEST_F(AcercaTest, AceptarTerminaLaEsperaYActivaLaVentanaPrincipal) {
    struct Forma {
        const char* nombre;
        std::function<void(Acerca&)> pulsar;
    };
    // Intro is sent to the dialog, so it reaches Aceptar only as the default button. Space goes to
    // the button itself. Alt+A goes to the dialog and reaches the button through its mnemonic.
    const Forma formas[] = {
        {"clic", [](Acerca& a) { QTest::mouseClick(a.Aceptar(), Qt::LeftButton); }},
        {"Intro", [](Acerca& a) { QTest::keyClick(&a, Qt::Key_Return); }},
        {"espacio", [](Acerca& a) { QTest::keyClick(a.Aceptar(), Qt::Key_Space); }},
        {"Alt+A", [](Acerca& a) { QTest::keyClick(&a, Qt::Key_A, Qt::AltModifier); }},
    };
    for (const Forma& forma : formas) {
        SCOPED_TRACE(forma.nombre);
        // A new dialog is built for each form, so no state carries over from one form to the next.
        // Afterwards the main window must be active again without the test activating it.
        Acerca acerca(&principal_);
        EXPECT_EQ(Ejecutar(acerca, forma.pulsar), QDialog::Accepted);
        EXPECT_FALSE(acerca.isVisible());
        EXPECT_TRUE(EsLaActiva(&principal_));
    }
}

TEST_F(AcercaTest, MientrasEstaAbiertaLaVentanaPrincipalNoRecibeNada) {
    bool bloqueada = false;
    Acerca acerca(&principal_);
    Ejecutar(acerca, [this, &bloqueada](Acerca& a) {
        // This is read inside the wait, the only time the dialog can be the active modal widget.
        // The result is carried out through a bool because the lambda runs within exec().
        bloqueada = QApplication::activeModalWidget() == &a && principal_.isVisible();
        QTest::mouseClick(a.Aceptar(), Qt::LeftButton);
    });
    EXPECT_TRUE(bloqueada);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The main window's shortcuts (F1, Ctrl+L, Ctrl+S, Ctrl+E) and its buttons
// do nothing while the About window is open, and work again once it is gone.
TEST_F(AcercaTest, BloqueaLosAtajosYLosBotonesDeLaVentanaPrincipal) {
    // ordenes counts every shortcut and button activation. The block holds if the count stays at 0
    // during the wait and reaches 5 afterwards: four shortcuts plus one click.
    int ordenes = 0;
    for (QKeySequence atajo : {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_L),
                               QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_E)}) {
        // With the default window shortcut context, these actions fire only while the main window
        // is active. They are parented to principal_, which owns them.
        auto* accion = new QAction(&principal_);
        accion->setShortcut(atajo);
        principal_.addAction(accion);
        QObject::connect(accion, &QAction::triggered, [&ordenes] { ++ordenes; });
    }
    auto* boton = new QPushButton(QStringLiteral("&General"), &principal_);
    boton->show();
    QObject::connect(boton, &QPushButton::clicked, [&ordenes] { ++ordenes; });
    // The click goes through the window, as the platform's clicks do, so
    // that it meets the modal block.
    const auto pulsarTodo = [this, boton] {
        QTest::keyClick(&principal_, Qt::Key_F1);
        QTest::keyClick(&principal_, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(&principal_, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&principal_, Qt::Key_E, Qt::ControlModifier);
        // The button's centre is mapped into the main window's coordinates, the same ones its
        // QWindow uses, so the click lands on the button.
        QTest::mouseClick(principal_.windowHandle(), Qt::LeftButton, {},
                          boton->mapTo(&principal_, boton->rect().center()));
    };

    Acerca acerca(&principal_);
    // The checks use EXPECT rather than ASSERT, so a failure still reaches the click that ends the
    // wait instead of leaving it to the five-second guard.
    Ejecutar(acerca, [&](Acerca& a) {
        pulsarTodo();
        EXPECT_EQ(ordenes, 0);
        EXPECT_TRUE(a.isVisible());
        a.Aceptar()->click();
    });
    // This is an ASSERT because the key clicks that follow reach the shortcuts only if the main
    // window is active.
    ASSERT_TRUE(EsLaActiva(&principal_));
    pulsarTodo();
    EXPECT_EQ(ordenes, 5);
}

TEST_F(AcercaTest, ElCierreDelMarcoTambienDevuelveAlUsuarioALaVentanaPrincipal) {
    Acerca acerca(&principal_);
    // Closing a QDialog goes through reject(), so exec() returns Rejected, not Accepted.
    EXPECT_EQ(Ejecutar(acerca, [](Acerca& a) { a.close(); }), QDialog::Rejected);
    EXPECT_FALSE(acerca.isVisible());
    // Nothing blocks the main window any more; which window the platform
    // activates then is its own affair, so the test activates it itself.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Activar(&principal_);
}

TEST_F(AcercaTest, SePuedeAbrirOtraVezConElMismoContenido) {
    Acerca acerca(&principal_);
    // The same dialog is run twice. The second exec() must again start with focus on Aceptar and
    // accept on Space, so the first run must leave nothing behind that would stop a second
    // opening.
    EXPECT_EQ(Ejecutar(acerca, [](Acerca& a) { a.Aceptar()->click(); }), QDialog::Accepted);
    EXPECT_EQ(Ejecutar(acerca, [](Acerca& a) {
                  EXPECT_EQ(QApplication::focusWidget(), a.Aceptar());
                  QTest::keyClick(a.Aceptar(), Qt::Key_Space);
              }),
              QDialog::Accepted);
}

}  // namespace
}  // namespace pluvenco::prueba
