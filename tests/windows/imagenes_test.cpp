// The compiled-in pictures: each one loads, has its natural size and shows
// its drawing; and screenshots of the two windows, written into the build
// folder to be looked at.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

#include "acerca.h"
#include "apoyo.h"
#include "ayuda.h"

namespace pluvenco::prueba {
namespace {

QImage Dibujar(const QString& recurso, QSize tamano) {
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::white);
    QSvgRenderer renderizador(recurso);
    QPainter pintor(&imagen);
    renderizador.render(&pintor);
    return imagen;
}

TEST(Imagenes, CadaDibujoSeCargaConSuTamanoNaturalYSusColores) {
    struct Caso {
        const char* recurso;
        QSize tamano;
        QColor color;  // a colour the drawing must show
    };
    const Caso casos[] = {
        {":/imagenes/formula_tipica.svg", {218, 71}, Qt::black},
        {":/imagenes/formula_dgc.svg", {257, 80}, Qt::black},
        {":/imagenes/logo.svg", {179, 61}, QColor(0x1f, 0x6f, 0xc4)},
        {":/imagenes/nino_lluvia.svg", {160, 238}, QColor(0x2f, 0x7f, 0xd8)},
        {":/imagenes/rana.svg", {256, 256}, QColor(0x3f, 0x9a, 0x2a)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.recurso);
        const QString recurso = QString::fromLatin1(caso.recurso);
        QSvgRenderer renderizador(recurso);
        ASSERT_TRUE(renderizador.isValid());
        EXPECT_EQ(renderizador.defaultSize(), caso.tamano);
        EXPECT_TRUE(TieneColor(Dibujar(recurso, caso.tamano), caso.color, 30));
    }
}

// The columns between which a band of rows shows a colour, in the columns
// from `desde` up to `hasta`, and how many of its pixels show it.
struct Mancha {
    int izquierda = -1, derecha = -1, pixeles = 0;
};
Mancha ManchaDeColor(const QImage& imagen, int desde, int hasta, int arriba, int abajo, QColor color,
                     int tolerancia) {
    Mancha m;
    for (int y = arriba; y < abajo; ++y) {
        for (int x = desde; x < hasta; ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) > tolerancia || std::abs(c.green() - color.green()) > tolerancia ||
                std::abs(c.blue() - color.blue()) > tolerancia) {
                continue;
            }
            m.izquierda = m.izquierda < 0 ? x : std::min(m.izquierda, x);
            m.derecha = std::max(m.derecha, x);
            ++m.pixeles;
        }
    }
    return m;
}

// Right of the drop and inside the frame: the name in white letters and the motto under it in
// pale blue, each centred on x = 110 over the width its words take.
TEST(Imagenes, ElLogotipoLlevaSuNombreYSuLemaCentrados) {
    const QImage logo = Dibujar(QStringLiteral(":/imagenes/logo.svg"), {179, 61});
    const struct {
        const char* que;
        int arriba, abajo;
        QColor color;
        int anchoMinimo, anchoMaximo, pixelesMinimos;
    } casos[] = {
        {"nombre", 12, 38, Qt::white, 115, 130, 400},
        {"lema", 43, 56, QColor(0xd6, 0xeb, 0xff), 110, 125, 50},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        const Mancha m = ManchaDeColor(logo, 45, 174, caso.arriba, caso.abajo, caso.color, 40);
        EXPECT_GE(m.pixeles, caso.pixelesMinimos);
        EXPECT_GE(m.derecha - m.izquierda, caso.anchoMinimo);
        EXPECT_LE(m.derecha - m.izquierda, caso.anchoMaximo);
        EXPECT_NEAR((m.izquierda + m.derecha) / 2.0, 110, 2);
    }
}

TEST(Imagenes, LaRanaSeReconoceEnTreintaYDosPixeles) {
    const QImage icono = Dibujar(QStringLiteral(":/imagenes/rana.svg"), {32, 32});
    // Green skin, the white of the eyes and the black pupils all survive.
    EXPECT_TRUE(TieneColor(icono, QColor(0x5f, 0xb0, 0x3a), 40));
    EXPECT_TRUE(TieneColor(icono, Qt::white, 10));
    EXPECT_TRUE(TieneColor(icono, QColor(0x11, 0x11, 0x11), 25));
}

TEST(Imagenes, ElMapaTieneSuTamanoNaturalYSusColores) {
    const QImage mapa(QStringLiteral(":/imagenes/mapa_fr.png"));
    ASSERT_FALSE(mapa.isNull());
    EXPECT_EQ(mapa.size(), QSize(504, 378));
    EXPECT_TRUE(TieneColor(mapa, QColor(220, 0, 0), 30));    // costa y fronteras
    EXPECT_TRUE(TieneColor(mapa, QColor(0, 60, 200), 30));   // ríos
    EXPECT_TRUE(TieneColor(mapa, QColor(0, 150, 40), 30));   // isolíneas de FR
    EXPECT_TRUE(TieneColor(mapa, Qt::black, 20));            // capitales
}

class Capturas : public Principal {};

TEST_F(Capturas, AmbasVentanasSeGuardanEnPngEnLaCarpetaDeCompilacion) {
    const QDir carpeta(QStringLiteral(PLUVENCO_CARPETA_CAPTURAS));

    Ayuda ayuda(&principal_);
    ayuda.setAttribute(Qt::WA_DeleteOnClose, false);
    ayuda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ayuda));
    const QImage captura_ayuda = ayuda.grab().toImage();
    EXPECT_EQ(captura_ayuda.size() / captura_ayuda.devicePixelRatio(), QSize(508, 468));
    // The map is drawn where it belongs, and the heading is in front of the
    // band at its top, underline included.
    EXPECT_TRUE(TieneColor(captura_ayuda.copy(0, 25, 505, 379), QColor(220, 0, 0), 30));
    auto* titulo = ayuda.findChild<QLabel*>(QStringLiteral("Label5"));
    ASSERT_NE(titulo, nullptr);
    const QRect zona_titulo(titulo->mapTo(&ayuda, QPoint(0, 0)), titulo->size());
    const QImage franja = captura_ayuda.copy(zona_titulo);
    EXPECT_TRUE(TieneColor(franja, QColor(0, 0, 255), 30));
    int filas_azules = 0;  // the caps and the underline, not cut by the map
    for (int y = 0; y < franja.height(); ++y) {
        bool azul = false;
        for (int x = 0; x < franja.width() && !azul; ++x)
            azul = franja.pixelColor(x, y).blue() > 200 && franja.pixelColor(x, y).red() < 60;
        filas_azules += azul;
    }
    EXPECT_GE(filas_azules, 12);
    const QString archivo_ayuda = carpeta.filePath(QStringLiteral("ventana_ayuda.png"));
    EXPECT_TRUE(captura_ayuda.save(archivo_ayuda));
    EXPECT_FALSE(QImage(archivo_ayuda).isNull());
    ayuda.hide();

    Acerca acerca(&principal_);
    acerca.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&acerca));
    const QImage captura_acerca = acerca.grab().toImage();
    EXPECT_EQ(captura_acerca.size() / captura_acerca.devicePixelRatio(), QSize(507, 366));
    EXPECT_TRUE(TieneColor(captura_acerca.copy(40, 24, 164, 242), QColor(0x2f, 0x7f, 0xd8), 30));
    EXPECT_TRUE(TieneColor(captura_acerca.copy(256, 224, 209, 25), QColor(255, 0, 0), 60));
    const QString archivo_acerca = carpeta.filePath(QStringLiteral("ventana_acerca.png"));
    EXPECT_TRUE(captura_acerca.save(archivo_acerca));
    EXPECT_FALSE(QImage(archivo_acerca).isNull());
    acerca.hide();
}

}  // namespace
}  // namespace pluvenco::prueba
