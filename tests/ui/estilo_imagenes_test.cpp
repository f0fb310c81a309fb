// What makes the main window's first paint cheap must not change a pixel:
// the program's style draws frames and the menu bar's arrow as the desktop's
// style does, and each picture drawn at build time is the SVG as the window
// would draw it, found by the size the window gives it.

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QSvgRenderer>

#include <memory>

#include "apoyo_ventana.h"
#include "estilo_programa.h"
#include "imagenes_ventana.h"

namespace pluvenco::prueba {
namespace {

QImage Dibujo(QWidget& control, QStyle* estilo) {
    control.setStyle(estilo);
    return control.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(EstiloPrograma, LosMarcosSalenComoLosDeFusion) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    EstiloPrograma propio(QStringLiteral("fusion"));
    const struct {
        const char* titulo;
        bool casilla;
    } casos[] = {{"Datos de la lluvia", false}, {"", false}, {"Con casilla", true}, {"", true}};
    for (const auto& caso : casos) {
        QGroupBox marco(QString::fromUtf8(caso.titulo));
        marco.setCheckable(caso.casilla);
        marco.resize(240, 90);
        EXPECT_EQ(Dibujo(marco, &propio), Dibujo(marco, fusion.get())) << caso.titulo << caso.casilla;
    }
}

TEST(EstiloPrograma, LaFlechaDeLaBarraDeMenusEsLaDelEstilo) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    EstiloPrograma propio(QStringLiteral("fusion"));
    const QIcon suya = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon diferida = propio.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(diferida.isNull());
    EXPECT_EQ(diferida.availableSizes(), suya.availableSizes());
    for (const int lado : {8, 16, 32}) {
        EXPECT_EQ(diferida.pixmap(lado).toImage(), suya.pixmap(lado).toImage()) << lado;
    }
}

// The SVG drawn as the window draws it, at `tamano` pixels.
QImage SvgDibujado(const QString& recurso, QSize tamano) {
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(recurso).render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamano)));
    return imagen;
}

TEST(ImagenesPrevias, SonElSvgDibujadoASuTamano) {
    const struct {
        const char* recurso;
        QSize tamano;
    } casos[] = {{":/imagenes/formula_tipica.svg", {218, 71}},
                 {":/imagenes/formula_dgc.svg", {257, 80}},
                 {":/imagenes/logo.svg", {179, 61}}};
    for (const auto& caso : casos) {
        const QString recurso = QString::fromLatin1(caso.recurso);
        const QImage previa = ImagenPrevia(recurso, caso.tamano, 1.0);
        ASSERT_FALSE(previa.isNull()) << caso.recurso;
        EXPECT_EQ(previa.convertToFormat(QImage::Format_ARGB32_Premultiplied), SvgDibujado(recurso, caso.tamano))
            << caso.recurso;
        // At any other size, or at two pixels a point, the window draws the SVG.
        EXPECT_TRUE(ImagenPrevia(recurso, caso.tamano, 2.0).isNull()) << caso.recurso;
        EXPECT_TRUE(ImagenPrevia(recurso, caso.tamano + QSize(1, 0), 1.0).isNull()) << caso.recurso;
    }
    EXPECT_TRUE(ImagenPrevia(QStringLiteral(":/imagenes/nino_lluvia.svg"), {160, 238}, 1.0).isNull());
}

using ImagenesVentana = VentanaPrueba;

TEST_F(ImagenesVentana, LasDeLaVentanaASuTamanoEstanDibujadasDeAntemano) {
    for (const char* nombre : {"Image3", "Image4", "Image5"}) {
        const auto* imagen = Control<ImagenSvg>(nombre);
        EXPECT_FALSE(ImagenPrevia(imagen->Recurso(), imagen->size(), 1.0).isNull()) << nombre;
    }
}

}  // namespace
}  // namespace pluvenco::prueba
