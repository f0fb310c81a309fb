// The chart's context menu: copy the chart, or save it as PNG or SVG, always
// the chart of the last accepted storm; and rewritten fields that show the
// beginning of their new text.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include "apoyo_ventana.h"
#include "carpeta_temporal.h"
#include "enlace_ajeno.h"
#include "grafico_widget.h"
#include "lamina_grafico.h"

namespace pluvenco::prueba {
namespace {

class MenuGraficoPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        auto dialogo = std::make_unique<DialogoGuionado>();
        auto dialogoGrafico = std::make_unique<DialogoGuionado>();
        auto caja = std::make_unique<CajaRegistro>();
        dialogo_ = dialogo.get();
        dialogoGrafico_ = dialogoGrafico.get();
        caja_ = caja.get();
        ventana_ = std::make_unique<Form1>(RegionalPunto(), std::move(dialogo), std::move(caja),
                                           std::move(dialogoGrafico));
        Mostrar();
    }
    QAction* Copiar() { return Accion("CopiarGrafico"); }
    QAction* Guardar() { return Accion("GuardarGrafico"); }
    // Saves the chart through the menu to `nombre` in the test folder.
    QString GuardarComo(const QString& nombre) {
        const QString ruta = carpeta_.filePath(nombre);
        dialogoGrafico_->respuestas.push_back(ruta);
        Guardar()->trigger();
        return ruta;
    }

    QTemporaryDir carpeta_;
    DialogoGuionado* dialogoGrafico_ = nullptr;
};

// What an SVG page holds: its texts and the blue rectangles of the bars.
struct ContenidoSvg {
    QStringList textos;
    int barras = 0;
    bool valido = false;
};

ContenidoSvg LeerSvg(const QByteArray& bytes) {
    ContenidoSvg c;
    QXmlStreamReader xml(bytes);
    std::vector<bool> azul{false};  // fill of each open element, inherited
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto fill = xml.attributes().value("fill").toString().toLower();
            const bool esAzul = fill.isEmpty() ? azul.back() : fill == "#0000ff";
            if (esAzul && (xml.name() == u"rect" || xml.name() == u"path")) ++c.barras;
            if (xml.name() == u"text") {
                c.textos << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                continue;  // readElementText consumed the end element
            }
            azul.push_back(esAzul);
        } else if (xml.isEndElement()) {
            azul.pop_back();
        }
    }
    c.valido = !xml.hasError();
    return c;
}

TEST_F(MenuGraficoPrueba, ClicDerechoYTeclaDeMenuAbrenElMenuGrisHastaLaPrimeraTormenta) {
    QMenu* menu = ventana_->MenuGrafico();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(Copiar()->text(), QStringLiteral("&Copiar gráfico"));
    EXPECT_EQ(Guardar()->text(), QStringLiteral("&Guardar gráfico..."));
    // Not in the menu bar.
    for (QAction* enBarra : ventana_->menuBar()->actions()) EXPECT_NE(enBarra->menu(), menu);

    Graf* graf = ventana_->Grafico();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), graf->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(graf, &clic);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(Copiar()->isEnabled());
    EXPECT_FALSE(Guardar()->isEnabled());
    menu->hide();

    // A right-click elsewhere in the window opens nothing.
    QWidget* logo = Control("Image3");
    QContextMenuEvent fuera(QContextMenuEvent::Mouse, QPoint(5, 5), logo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(logo, &fuera);
    EXPECT_FALSE(menu->isVisible());

    // Triggered while greyed (say by a script), they do nothing.
    Guardar()->trigger();
    EXPECT_TRUE(dialogoGrafico_->vistas.empty());

    CorridaTipica();
    EXPECT_TRUE(Copiar()->isEnabled());
    EXPECT_TRUE(Guardar()->isEnabled());

    // The context-menu key: the desktop sends a keyboard context-menu event
    // to the widget with the focus, the chart as at start-up or an option button.
    for (QWidget* foco : {static_cast<QWidget*>(graf), Control("Option2")}) {
        QContextMenuEvent tecla(QContextMenuEvent::Keyboard, QPoint(2, 2), foco->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(foco, &tecla);
        EXPECT_TRUE(menu->isVisible()) << foco->objectName().toStdString();
        menu->hide();
    }
}

TEST_F(MenuGraficoPrueba, PngAlDobleConSeisBarrasAzulesEnSuSitio) {
    CorridaTipica();
    const QString ruta = GuardarComo("hietograma.png");
    ASSERT_EQ(dialogoGrafico_->vistas.size(), 1u);
    EXPECT_EQ(dialogoGrafico_->vistas[0].filtro,
              QStringLiteral("Imagen PNG (*.png);;Imagen SVG (*.svg)"));
    EXPECT_TRUE(caja_->mensajes.empty());

    QImage imagen;
    ASSERT_TRUE(imagen.loadFromData(Leer(ruta), "PNG"));
    imagen.save(QStringLiteral(PLUVENCO_CARPETA_CAPTURAS "/grafico-guardado.png"));  // to look at
    using namespace lamina;
    ASSERT_EQ(imagen.size(), QSize(2 * kAncho, 2 * kAlto));
    // Across the bars at 1 mm, in page pixels doubled: six blue runs, one per
    // ten minutes, parted by the bars' outlines.
    const int y = 2 * (kGrafY + static_cast<int>((20 - 1.0) / 20 * kGrafAlto));
    std::vector<std::pair<int, int>> tramos;
    for (int x = 2 * kGrafX; x < 2 * (kGrafX + kGrafAncho); ++x) {
        if (imagen.pixelColor(x, y) != QColor(0, 0, 255)) continue;
        if (!tramos.empty() && tramos.back().second == x - 1) {
            tramos.back().second = x;
        } else {
            tramos.push_back({x, x});
        }
    }
    ASSERT_EQ(tramos.size(), 6u);
    for (std::size_t i = 0; i < tramos.size(); ++i) {
        const double centro = (tramos[i].first + tramos[i].second) / 2.0 / 2.0 - kGrafX;
        EXPECT_NEAR(centro / kGrafAncho * 60, 10.0 * i + 5, 1.0) << i;
    }
    // The third bar is the 18.05 mm block, the first the 3.57 mm one.
    const auto alto = [&](double mm) { return 2 * (kGrafY + static_cast<int>((20 - mm) / 20 * kGrafAlto)); };
    const int x3 = (tramos[2].first + tramos[2].second) / 2;
    const int x1 = (tramos[0].first + tramos[0].second) / 2;
    EXPECT_EQ(imagen.pixelColor(x3, alto(17.5)), QColor(0, 0, 255));
    EXPECT_EQ(imagen.pixelColor(x3, alto(18.6)), QColor(Qt::white));
    EXPECT_EQ(imagen.pixelColor(x1, alto(3.2)), QColor(0, 0, 255));
    EXPECT_EQ(imagen.pixelColor(x1, alto(4.5)), QColor(Qt::white));
    EXPECT_EQ(imagen.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(MenuGraficoPrueba, SvgConTextoRealSeisBarrasYLasNueveEtiquetas) {
    CorridaTipica();
    const ContenidoSvg svg = LeerSvg(Leer(GuardarComo("hietograma.svg")));
    ASSERT_TRUE(svg.valido);
    EXPECT_EQ(svg.barras, 6);
    for (const char* t : {"60", "20", "15", "10", "5", "120", "90", "60", "30",
                          "Duración de lluvia (minutos)", "Lluvia (mm)", "Intensidad (mm/h)"}) {
        EXPECT_TRUE(svg.textos.contains(QString::fromUtf8(t))) << t;
    }
}

TEST_F(MenuGraficoPrueba, LaImagenEsDeLaTormentaAceptadaAunqueDespuesSeRechaceOSeLimpie) {
    CorridaTipica();
    const QByteArray antes = Leer(GuardarComo("antes.svg"));
    // A rejected run changes neither the accepted storm nor its image, which
    // is offered again once the fields hold its data; New takes it away.
    Escribir("ATd", "0");
    Pulsar("Option1");
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_FALSE(Guardar()->isEnabled());
    Escribir("ATd", "10");
    EXPECT_TRUE(Guardar()->isEnabled());
    EXPECT_EQ(Leer(GuardarComo("despues.svg")), antes);
    Accion("New")->trigger();
    EXPECT_FALSE(Guardar()->isEnabled());
    EXPECT_FALSE(Copiar()->isEnabled());
}

TEST_F(MenuGraficoPrueba, CopiarPoneImagenPngYSvgEnElPortapapeles) {
    QGuiApplication::clipboard()->clear();
    CorridaTipica();
    Copiar()->trigger();
    const QMimeData* datos = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(datos, nullptr);
    EXPECT_TRUE(datos->hasImage());
    QImage png;
    ASSERT_TRUE(png.loadFromData(datos->data("image/png"), "PNG"));
    EXPECT_EQ(png.size(), QSize(2 * lamina::kAncho, 2 * lamina::kAlto));
    const ContenidoSvg svg = LeerSvg(datos->data("image/svg+xml"));
    EXPECT_TRUE(svg.valido);
    EXPECT_EQ(svg.barras, 6);
}

TEST_F(MenuGraficoPrueba, UnGuardadoQueFallaDaUnMensajeYNoEscribeNada) {
    CorridaTipica();
    const QString ruta = GuardarComo("no-existe/hietograma.png");
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_TRUE(caja_->mensajes[0].startsWith(QStringLiteral("No se pudo guardar el archivo ") + ruta))
        << caja_->mensajes[0].toStdString();
    EXPECT_TRUE(QDir(carpeta_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(MenuGraficoPrueba, UnEnlaceDeOtroUsuarioEnUnaCarpetaCompartidaNoSeSigue) {
    const auto otro = OtroUsuario();
    if (!otro) GTEST_SKIP() << kSinOtroUsuario;
    CorridaTipica();
    ASSERT_TRUE(CrearCarpeta(carpeta_.filePath(QStringLiteral("compartida")).toStdString(), 01777));
    const std::string privado = carpeta_.filePath(QStringLiteral("privado.png")).toStdString();
    EscribirBytes(privado, "de root\n");
    ASSERT_EQ(::chmod(privado.c_str(), 0600), 0);
    ASSERT_TRUE(PlantarEnlace(privado, carpeta_.filePath(QStringLiteral("compartida/h.png")).toStdString(), otro));

    const QString ruta = GuardarComo(QStringLiteral("compartida/h.png"));
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_EQ(caja_->mensajes[0], QStringLiteral("No se pudo guardar el archivo ") + ruta +
                                      QStringLiteral(": es un enlace de otro usuario en una carpeta compartida"));
    EXPECT_EQ(LeerBytes(privado), "de root\n");
    EXPECT_EQ(TextoEnlace(ruta.toStdString()), privado);
}

TEST_F(MenuGraficoPrueba, ElDialogoRealPoneLaExtensionDelFiltroElegido) {
    // The real dialog: a name typed without extension takes the selected filter's.
    DialogoGuardarQt real(ventana_.get(), QStringLiteral("DialogoGrafico"));
    real.PonerFiltro(QStringLiteral("Imagen PNG (*.png);;Imagen SVG (*.svg)"));
    real.PonerExtension(QString());
    ArchivoDialogo& dialogo = real.Dialogo();
    dialogo.setDirectory(carpeta_.path());
    for (const auto& [elegido, esperado] :
         {std::pair{QStringLiteral("Imagen SVG (*.svg)"), QStringLiteral("grafico.svg")},
          std::pair{QStringLiteral("Imagen PNG (*.png)"), QStringLiteral("grafico.png")}}) {
        const QString filtro = elegido;   // a lambda captures a variable, not a binding
        QTimer::singleShot(0, [&dialogo, filtro] {
            dialogo.selectNameFilter(filtro);
            emit dialogo.filterSelected(filtro);
            dialogo.selectFile(QStringLiteral("grafico"));
            dialogo.accept();
        });
        const auto ruta = real.Mostrar();
        ASSERT_TRUE(ruta.has_value());
        EXPECT_EQ(QFileInfo(*ruta).fileName(), esperado);
        EXPECT_EQ(real.FiltroElegido(), filtro);
    }
}

TEST(CampoReescrito, MuestraElPrincipioDelNuevoTexto) {
    // 60 minutes in steps of 7 under a decimal comma: the step becomes
    // "6,66666666666667", wider than its field.
    auto dialogo = std::make_unique<DialogoGuionado>();
    auto caja = std::make_unique<CajaRegistro>();
    Form1 ventana(RegionalComa(), std::move(dialogo), std::move(caja));
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    auto* atd = ventana.findChild<QLineEdit*>("ATd");
    QTest::keyClicks(ventana.findChild<QLineEdit*>("c"), "1000");
    QTest::keyClicks(ventana.findChild<QLineEdit*>("b"), "10");
    QTest::keyClicks(ventana.findChild<QLineEdit*>("a"), "1");
    QTest::keyClicks(ventana.findChild<QLineEdit*>("d"), "0,75");
    QTest::keyClicks(ventana.findChild<QLineEdit*>("DTd"), "60");
    QTest::keyClicks(atd, "7");
    ASSERT_EQ(atd->cursorPosition(), 1);
    auto* general = ventana.findChild<QRadioButton*>("Option1");
    QTest::mouseClick(general, Qt::LeftButton, {}, QPoint(6, general->height() / 2));
    ASSERT_EQ(atd->text(), QStringLiteral("6,66666666666667"));
    EXPECT_EQ(atd->cursorPosition(), 0);
    // Wider than the field, so the cursor decides which part shows: the start.
    ASSERT_GT(atd->fontMetrics().horizontalAdvance(atd->text()), atd->width());
    for (const char* nombre : {"a", "b", "c", "d"}) {
        EXPECT_EQ(ventana.findChild<QLineEdit*>(nombre)->cursorPosition(), 0) << nombre;
    }
}

}  // namespace
}  // namespace pluvenco::prueba
