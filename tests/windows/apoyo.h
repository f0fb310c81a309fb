#pragma once
// Helpers shared by the window tests: a stand-in for the main window, and
// the searches and colour checks the tests repeat.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace pluvenco::prueba {

// 15 twips make one pixel.
constexpr int Px(int twips) { return (twips + 7) / 15; }

// Waits until the window is the active window of the application.
inline bool EsLaActiva(const QWidget* ventana) {
    return QTest::qWaitFor([ventana] { return QApplication::activeWindow() == ventana; }, 3000);
}

// A plain top-level window in place of the main window, shown and active,
// so the tests can see whether the secondary windows give it back the focus.
class Principal : public ::testing::Test {
protected:
    void SetUp() override {
        principal_.setObjectName(QStringLiteral("Form1"));
        principal_.resize(300, 200);
        principal_.show();
        Activar(&principal_);
    }

    // Asks for the window to be activated and waits until it is the active
    // window of the application. (A dialog counts as active for Qt's window
    // handle as soon as its main window is, so the wait looks at the
    // application's active window instead.)
    static void Activar(QWidget* ventana) {
        ventana->raise();
        ventana->activateWindow();
        EXPECT_TRUE(EsLaActiva(ventana)) << ventana->objectName().toStdString();
    }


    template <typename T>
    static T* Hijo(const QWidget& ventana, const char* nombre) {
        auto* hijo = ventana.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(hijo, nullptr) << nombre;
        return hijo;
    }

    QWidget principal_;
};

// Whether some pixel of the image lies near the colour (each channel within
// the tolerance): enough to tell a drawn picture from an empty one.
inline bool TieneColor(const QImage& imagen, QColor color, int tolerancia = 40) {
    const QImage rgb = imagen.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor p = rgb.pixelColor(x, y);
            if (std::abs(p.red() - color.red()) <= tolerancia &&
                std::abs(p.green() - color.green()) <= tolerancia &&
                std::abs(p.blue() - color.blue()) <= tolerancia)
                return true;
        }
    }
    return false;
}

}  // namespace pluvenco::prueba
