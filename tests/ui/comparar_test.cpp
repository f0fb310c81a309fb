// "Comparar" and "Quitar comparación" in the window: the kept storms on the
// chart with their legend, on axes that hold them all, in the table beside
// the storm's blocks, and in the chart's image; a fifth is refused in the
// notice line, never in a box.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTableWidget>

#include "apoyo_ventana.h"
#include "grafico_widget.h"
#include "linea_avisos.h"
#include "tabla_bloques_ventana.h"

namespace pluvenco::prueba {
namespace {

class Comparar : public VentanaPrueba {
protected:
    const GraficoGrabado& Grafico() const { return ventana_->Grafico()->Grafico(); }
    std::vector<std::string> Leyenda() const {
        std::vector<std::string> textos;
        for (const auto& e : Grafico().Leyenda()) textos.push_back(e.texto);
        return textos;
    }
    int Contornos() const {
        int n = 0;
        for (const auto& e : Grafico().Elementos()) {
            const auto* caja = std::get_if<CajaGrabada>(&e.figura);
            n += caja && caja->estiloRelleno == EstiloRelleno::Transparente;
        }
        return n;
    }
    // "Comparar" from the keyboard: Alt+T, then its access key.
    void CompararConTeclado() {
        QApplication::setActiveWindow(ventana_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
        QTest::keyClick(ventana_.get(), Qt::Key_T, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_C);
    }
};

TEST_F(Comparar, GuardaLaTormentaYLaDibujaConLaSiguienteHastaQuitarla) {
    Mostrar();
    EXPECT_FALSE(Accion("Comparar")->isEnabled());
    EXPECT_FALSE(Accion("QuitarComparacion")->isEnabled());
    CorridaTipica();   // General, 60 min every 10 min
    const auto soloGeneral = Grafico().Elementos().size();
    CompararConTeclado();
    ASSERT_EQ(ventana_->Comparadas().Guardadas().size(), 1u);
    EXPECT_TRUE(Accion("QuitarComparacion")->isEnabled());
    EXPECT_EQ(Contornos(), 6);

    Pulsar("Option2");   // Centrada, the General kept beside it
    EXPECT_EQ(Leyenda(), (std::vector<std::string>{"Centrada, 60 min cada 10 min: 41.7 mm",
                                                   "1. General, 60 min cada 10 min: 41.7 mm"}));
    EXPECT_EQ(Contornos(), 6);
    EXPECT_TRUE(caja_->mensajes.empty());

    Accion("QuitarComparacion")->trigger();
    EXPECT_TRUE(ventana_->Comparadas().Vacia());
    EXPECT_FALSE(Accion("QuitarComparacion")->isEnabled());
    EXPECT_TRUE(Grafico().Leyenda().empty());
    EXPECT_EQ(Contornos(), 0);
    EXPECT_EQ(Grafico().Elementos().size(), soloGeneral);
}

// A kept storm twice as long with blocks twice as long, so deeper: one
// time axis in minutes to its end, the depth axis over its deepest block,
// the intensities at the step on screen, and the legend says its step is
// not the one the intensity axis stands for.
TEST_F(Comparar, OtraDuracionYOtroIntervaloEnUnMismoEje) {
    Mostrar();
    Pulsar("TipoFR");
    Escribir("PDd", "100");
    Escribir("FRd", "10");
    Escribir("DTd", "120");
    Escribir("ATd", "10");
    Pulsar("Option1");
    const QString topeLargo = Texto("yy");
    ventana_->Comparar();
    Escribir("DTd", "60");
    Escribir("ATd", "5");
    Pulsar("Option1");
    EXPECT_EQ(Texto("xx"), QStringLiteral("120"));
    EXPECT_EQ(Texto("yy"), topeLargo);
    EXPECT_EQ(Texto("yy"), QStringLiteral("20"));
    EXPECT_EQ(Texto("yint"), QStringLiteral("240"));   // 20 mm in 5 min
    ASSERT_EQ(Leyenda().size(), 2u);
    EXPECT_EQ(Leyenda()[1], "1. General, 120 min cada 10 min (otro intervalo): 54.9 mm");

    // Without the comparison the axes are the storm's own again.
    ventana_->QuitarComparacion();
    EXPECT_EQ(Texto("xx"), QStringLiteral("60"));
    EXPECT_EQ(Texto("yy"), QStringLiteral("15"));
}

TEST_F(Comparar, LaQuintaSeRehusaEnLaLineaDeAvisos) {
    Mostrar();
    CorridaTipica();
    ventana_->Comparar();
    ventana_->Comparar();   // the same storm again
    EXPECT_EQ(ventana_->Comparadas().Guardadas().size(), 1u);
    EXPECT_TRUE(ventana_->Avisos()->Avisos().contains(QStringLiteral("La tormenta en pantalla ya está en la comparación.")));
    for (const char* duracion : {"20", "30", "40", "50"}) {
        Escribir("DTd", QString::fromLatin1(duracion));
        Pulsar("Option1");
        ventana_->Comparar();
    }
    EXPECT_EQ(ventana_->Comparadas().Guardadas().size(), 4u);
    EXPECT_EQ(Leyenda().size(), 5u);
    const QStringList avisos = ventana_->Avisos()->Avisos();
    EXPECT_TRUE(avisos.contains(QStringLiteral(
        "Solo se comparan 4 tormentas: pulse «Quitar comparación» para empezar otra comparación.")))
        << avisos.join('|').toStdString();
    EXPECT_TRUE(caja_->mensajes.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// "Nuevo" keeps the comparison for the next storm; undone after the
// comparison was cleared, the chart put back shows none.
TEST_F(Comparar, DeshacerNuevoDibujaLaComparacionDeAhora) {
    Mostrar();
    CorridaTipica();
    ventana_->Comparar();
    ventana_->Nuevo();
    EXPECT_EQ(ventana_->Comparadas().Guardadas().size(), 1u);
    EXPECT_FALSE(Accion("Comparar")->isEnabled());
    ventana_->QuitarComparacion();
    EXPECT_TRUE(Grafico().Vacio());
    ventana_->DeshacerNuevo();
    EXPECT_FALSE(Grafico().Vacio());
    EXPECT_TRUE(Grafico().Leyenda().empty());
    EXPECT_EQ(Contornos(), 0);
}

TEST_F(Comparar, LaTablaMuestraLasGuardadasAlLado) {
    Mostrar();
    CorridaTipica();
    ventana_->Comparar();
    Escribir("DTd", "90");
    Escribir("ATd", "30");
    Pulsar("Option1");
    ventana_->AbrirTabla();
    TablaBloquesVentana* tabla = ventana_->VentanaTabla();
    ASSERT_NE(tabla, nullptr);
    EXPECT_TRUE(tabla->VerComparadas()->isEnabled());
    QTableWidget* celdas = tabla->Tabla();
    ASSERT_EQ(celdas->columnCount(), 7);
    EXPECT_EQ(celdas->horizontalHeaderItem(5)->text(), QStringLiteral("Fin 1 (min)"));
    EXPECT_EQ(celdas->horizontalHeaderItem(6)->text(), QStringLiteral("Lluvia 1 (mm)"));
    EXPECT_EQ(celdas->horizontalHeaderItem(6)->toolTip(), QStringLiteral("5.2-IC, General, 60 min cada 10 min"));
    // Three blocks of 30 min beside six of 10 min: six rows, then the total.
    ASSERT_EQ(celdas->rowCount(), 7);
    EXPECT_EQ(celdas->item(0, 5)->text(), QStringLiteral("10.00"));
    EXPECT_EQ(celdas->item(5, 0)->text(), QStringLiteral("6"));
    EXPECT_EQ(celdas->item(5, 3)->text(), QString());
    EXPECT_EQ(celdas->item(5, 6)->text().isEmpty(), false);
    EXPECT_EQ(celdas->item(6, 0)->text(), QStringLiteral("Total"));
    EXPECT_EQ(celdas->item(6, 6)->text(), QStringLiteral("41.67"));

    tabla->Copiar();
    const QStringList lineas = QGuiApplication::clipboard()->mimeData()->text().split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("\tFin 1 (min)\tLluvia 1 (mm)"))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[6].startsWith(QStringLiteral("6\t\t\t\t\t60\t"))) << lineas[6].toStdString();

    tabla->VerComparadas()->setChecked(false);
    EXPECT_EQ(celdas->columnCount(), 5);
    EXPECT_EQ(celdas->rowCount(), 4);
    ventana_->QuitarComparacion();
    EXPECT_FALSE(tabla->VerComparadas()->isEnabled());
}

// The chart's image, and so the printed sheet made from the same drawing,
// shows the comparison with its legend as text.
TEST_F(Comparar, ElGraficoExportadoLlevaLaComparacion) {
    Mostrar();
    CorridaTipica();
    ventana_->Comparar();
    Pulsar("Option3");
    ventana_->CopiarGrafico();
    const QByteArray svg = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("1. General, 60 min cada 10 min: 41.7 mm"));
    EXPECT_TRUE(svg.contains("General Media, 60 min cada 10 min"));
}

}  // namespace
}  // namespace pluvenco::prueba
