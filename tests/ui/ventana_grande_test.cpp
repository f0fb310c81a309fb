// The window grows: at its smallest it is laid out as it always was; larger,
// the chart takes the room, the time axis gets marks at a round step, no
// label runs over another, and the size is remembered.

#include <QGroupBox>
#include <QTimer>

#include <map>

#include "apoyo_ventana.h"
#include "grafico_widget.h"

namespace pluvenco::prueba {
namespace {

class VentanaGrande : public VentanaPrueba {
protected:
    void SetUp() override {
        Crear();
        Mostrar();
    }
    // Every control of the window's client area with its place.
    std::map<QString, QRect> Lugares() const {
        std::map<QString, QRect> lugares;
        for (QWidget* hijo : ventana_->centralWidget()->findChildren<QWidget*>()) {
            if (!hijo->objectName().isEmpty()) lugares[hijo->objectName()] = hijo->geometry();
        }
        return lugares;
    }
    void Redimensionar(QSize tamano) {
        ventana_->resize(tamano);
        QTRY_COMPARE(ventana_->size(), tamano);
        QApplication::processEvents();
    }
    std::vector<QLabel*> Marcas() const {
        std::vector<QLabel*> marcas;
        for (QLabel* l : ventana_->centralWidget()->findChildren<QLabel*>(QStringLiteral("MarcaTiempo"))) {
            if (l->isVisible()) marcas.push_back(l);
        }
        return marcas;
    }
    // A day-long storm: 24 blocks of an hour.
    void TormentaDeUnDia() {
        Pulsar("TipoFR");
        Escribir("PDd", "100");
        Escribir("FRd", "10");
        Escribir("DTd", "1440");
        Escribir("ATd", "60");
        Pulsar("Option1");
        ASSERT_EQ(Texto("xx"), "1440");
    }
};

TEST_F(VentanaGrande, ElGraficoTomaElSitioYLasEntradasSeQuedan) {
    TormentaDeUnDia();
    const auto antes = Lugares();
    const QSize minimo = ventana_->size();
    ASSERT_EQ(ventana_->minimumSize(), minimo);
    EXPECT_TRUE(Marcas().empty());   // at its smallest, 0 and 1440 only, as always

    Redimensionar(minimo + QSize(700, 300));
    const auto despues = Lugares();
    EXPECT_EQ(despues.at("Graf").size(), antes.at("Graf").size() + QSize(700, 300));
    for (const char* fijo : {"Tipo", "FRame", "Montana", "Frame1", "Dist", "PDd", "DTd", "ATd"}) {
        EXPECT_EQ(despues.at(fijo), antes.at(fijo)) << fijo;
    }
    // The intensity axis right with the chart, the time axis and the logo down.
    EXPECT_EQ(despues.at("yint").topLeft(), antes.at("yint").topLeft() + QPoint(700, 0));
    EXPECT_EQ(despues.at("xx").topLeft(), antes.at("xx").topLeft() + QPoint(700, 300));
    EXPECT_EQ(despues.at("Image3").topLeft(), antes.at("Image3").topLeft() + QPoint(0, 300));
    EXPECT_EQ(despues.at("y2").topLeft(), antes.at("y2").topLeft() + QPoint(0, 150));

    // Marks every hour or more, at the hours' places under the chart.
    const auto marcas = Marcas();
    ASSERT_GE(marcas.size(), 5u);
    Graf* graf = ventana_->Grafico();
    const QRect area = graf->AreaDibujo().translated(graf->pos());
    for (QLabel* marca : marcas) {
        const int minuto = marca->text().toInt();
        EXPECT_EQ(minuto % 60, 0) << marca->text().toStdString();
        EXPECT_GT(minuto, 0);
        EXPECT_LT(minuto, 1440);
        const int x = area.left() + minuto * area.width() / 1440;
        EXPECT_LE(std::abs(marca->geometry().center().x() - x), 2) << minuto;
    }

    // No text over another: the labels of both axes, the marks, the titles.
    std::vector<QWidget*> textos;
    for (QWidget* hijo : ventana_->centralWidget()->findChildren<QWidget*>()) {
        if (hijo->parentWidget() == ventana_->centralWidget() && hijo->isVisible() && hijo != graf &&
            !qobject_cast<QGroupBox*>(hijo)) {
            textos.push_back(hijo);
        }
    }
    for (std::size_t i = 0; i < textos.size(); ++i) {
        for (std::size_t j = i + 1; j < textos.size(); ++j) {
            EXPECT_FALSE(textos[i]->geometry().intersects(textos[j]->geometry()))
                << textos[i]->objectName().toStdString() << " / " << textos[j]->objectName().toStdString();
        }
    }

    // Back to its smallest: every control where it was, no marks.
    Redimensionar(minimo);
    EXPECT_EQ(Lugares(), antes);
    EXPECT_TRUE(Marcas().empty());
}

// "Nuevo" takes the marks with the storm.
TEST_F(VentanaGrande, NuevoQuitaLasMarcas) {
    TormentaDeUnDia();
    Redimensionar(ventana_->size() + QSize(600, 0));
    ASSERT_FALSE(Marcas().empty());
    Accion("New")->trigger();
    EXPECT_TRUE(Marcas().empty());
    Accion("DeshacerNuevo")->trigger();
    EXPECT_FALSE(Marcas().empty());
}

// The size the user left is the next start's.
TEST_F(VentanaGrande, ElTamanoSeRecuerda) {
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("pluvenco.conf"));
    ventana_->Recordar(archivo);
    const QSize grande = ventana_->size() + QSize(300, 200);
    Redimensionar(grande);
    QObject contexto;
    QTimer::singleShot(0, &contexto, [this] { ventana_->Salir(); });
    ASSERT_EQ(QApplication::exec(), 0);

    Crear();
    ventana_->Recordar(archivo);
    EXPECT_EQ(ventana_->size(), grande);
}

}  // namespace
}  // namespace pluvenco::prueba
