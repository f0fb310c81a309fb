// The keyboard: Tab order, the access keys of the labels, the menu shortcuts
// while a field has the focus, and how the program ends.

#include <QSignalSpy>
#include <QTimer>

#include "apoyo_ventana.h"
#include "grafico_widget.h"

namespace pluvenco::prueba {
namespace {

class TecladoPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        Crear();
        Mostrar();
    }
    QString Foco() const {
        QWidget* foco = QApplication::focusWidget();
        return foco ? foco->objectName() : QStringLiteral("<nada>");
    }
    QStringList RecorridoTab(int pasos) {
        QStringList visitados{Foco()};
        for (int i = 0; i < pasos; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visitados << Foco();
        }
        return visitados;
    }
};

TEST_F(TecladoPrueba, GrafTieneElFocoAlAbrir) { EXPECT_EQ(Foco(), "Graf"); }

// At start-up the empty chart is white but for its focus rectangle, which
// shows where the keyboard is.
TEST_F(TecladoPrueba, AlAbrirElGraficoVacioMuestraSuFoco) {
    Graf* graf = ventana_->Grafico();
    const QImage imagen = graf->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect anillo = graf->AreaDibujo().adjusted(1, 1, -1, -1);
    int marcados = 0;
    for (int x = anillo.left(); x <= anillo.right(); ++x) {
        marcados += (imagen.pixel(x, anillo.top()) | 0xFF000000) != qRgb(255, 255, 255);
    }
    EXPECT_GT(marcados, anillo.width() / 5);
    const QPoint centro = anillo.center();
    EXPECT_EQ(imagen.pixel(centro) | 0xFF000000, qRgb(255, 255, 255));
}

// Each option group is one stop: its selected button, or the first in
// order while none is selected; the arrow keys move inside the group.
TEST_F(TecladoPrueba, OrdenDeTabulacionSaltaElMarcoOculto) {
    // Typical-equation state: PDd and FRd are hidden with FRame.
    EXPECT_EQ(RecorridoTab(9), QStringList({"Graf", "Option1", "c", "b", "a", "d", "DTd", "ATd",
                                            "TipoMo", "Graf"}));
}

TEST_F(TecladoPrueba, OrdenDeTabulacionConElMarcoDeCarreteras) {
    Pulsar("TipoFR");
    Control("Graf")->setFocus();
    EXPECT_EQ(RecorridoTab(7), QStringList({"Graf", "Option1", "PDd", "FRd", "DTd", "ATd",
                                            "TipoFR", "Graf"}));
}

TEST_F(TecladoPrueba, AltLyAltILlevanAlCampoBajoLaEtiqueta) {
    QTest::keyClick(ventana_.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(Foco(), "DTd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(Foco(), "ATd");
}

TEST_F(TecladoPrueba, AltGEjecutaLaDistribucionGeneral) {
    CorridaTipica();
    Escribir("ATd", "20");
    QTest::keyClick(Campo("ATd"), Qt::Key_G, Qt::AltModifier);
    // The access key clicks the button after a short animation.
    QTRY_COMPARE(ventana_->EstadoTormenta().NumIntervalos, 3);
    EXPECT_EQ(Texto("xx"), "60");
    EXPECT_EQ(ventana_->EstadoTormenta().DeltaT, 20);
    EXPECT_FALSE(Control<QRadioButton>("Option1")->isChecked());
}

TEST_F(TecladoPrueba, AltAyAltUAbrenSusMenus) {
    const std::pair<Qt::Key, const char*> tabla[] = {{Qt::Key_A, "Archivo"}, {Qt::Key_U, "MenuAyuda"}};
    for (const auto& [tecla, menu] : tabla) {
        Campo("DTd")->setFocus();
        QTest::keyClick(Campo("DTd"), tecla, Qt::AltModifier);
        QWidget* abierto = QApplication::activePopupWidget();
        ASSERT_NE(abierto, nullptr) << menu;
        EXPECT_EQ(abierto->objectName(), menu);
        QTest::keyClick(abierto, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }
}

TEST_F(TecladoPrueba, CtrlLVaciaConUnCampoConFoco) {
    Escribir("DTd", "60");
    Campo("DTd")->setFocus();
    QTest::keyClick(Campo("DTd"), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(Campo("DTd")->text().isEmpty());
}

TEST_F(TecladoPrueba, CtrlSAbreElDialogoConUnCampoConFoco) {
    CorridaTipica();
    Campo("FRd")->setFocus();
    QTest::keyClick(Campo("FRd"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogo_->vistas.size(), 1u);
    EXPECT_EQ(dialogo_->vistas[0].extension, "txt");
}

TEST_F(TecladoPrueba, F1AbreLaAyudaConUnCampoConFoco) {
    QSignalSpy ayuda(Accion("Help"), &QAction::triggered);
    Campo("a")->setFocus();
    QTest::keyClick(Campo("a"), Qt::Key_F1);
    EXPECT_EQ(ayuda.count(), 1);
    if (QWidget* ventanaAyuda = ventana_->VentanaAyuda()) {
        EXPECT_TRUE(ventanaAyuda->isVisible());
        EXPECT_TRUE(ventanaAyuda->isWindow());
    }
}

TEST_F(TecladoPrueba, CtrlETerminaConUnCampoConFoco) {
    // Ctrl+E is "end of line" in a line edit on X11; the menu must get it.
    Campo("ATd")->setFocus();
    QTimer::singleShot(0, [this] { QTest::keyClick(Campo("ATd"), Qt::Key_E, Qt::ControlModifier); });
    // The time limit belongs to this test: it goes with it, so it cannot end
    // an event loop of a later test.
    QObject limite;
    QTimer::singleShot(5000, &limite, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(ventana_->isVisible());
}

TEST_F(TecladoPrueba, CerrarLaVentanaTerminaTambienConLaAyudaAbierta) {
    Accion("Help")->trigger();
    QTimer::singleShot(0, [this] { ventana_->close(); });
    QObject limite;
    QTimer::singleShot(5000, &limite, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(ventana_->isVisible());
    if (QWidget* ayuda = ventana_->VentanaAyuda()) {
        EXPECT_FALSE(ayuda->isVisible());
    }
}

}  // namespace
}  // namespace pluvenco::prueba
