// Which storm is on screen: the order button of the last storm is shaded,
// the shape's menu entry is checked for a storm of the shape dialog, and the
// titles of the table of blocks and of the printed sheet name the storm.

#include <QDialog>
#include <QProcess>
#include <QTimer>

#include "apoyo_ventana.h"
#include "dialogo_forma.h"
#include "preferencias.h"
#include "tabla_bloques_ventana.h"

namespace pluvenco::prueba {
namespace {

class Eleccion : public VentanaPrueba {
protected:
    // The shaded buttons, by name.
    QStringList Sombreados() const {
        QStringList nombres;
        for (const char* opcion : {"Option1", "Option2", "Option3"}) {
            if (Control<QRadioButton>(opcion)->autoFillBackground()) nombres << opcion;
        }
        return nombres;
    }
};

TEST_F(Eleccion, ElBotonDeLaUltimaTormentaSeVeElegidoYLaFormaMarcadaEnSuMenu) {
    Mostrar();
    EXPECT_TRUE(Sombreados().isEmpty());
    CorridaTipica();
    EXPECT_EQ(Sombreados(), QStringList{"Option1"});
    EXPECT_FALSE(Accion("FormaTormenta")->isChecked());
    Pulsar("Option3");
    EXPECT_EQ(Sombreados(), QStringList{"Option3"});
    // Shaded as drawn, not only as set: a corner of its background differs
    // from that of a button not chosen.
    const QImage marco = Control("Dist")->grab().toImage();
    const auto esquina = [this, &marco](const char* opcion) {
        auto* boton = Control<QRadioButton>(opcion);
        return marco.pixelColor(boton->geometry().topRight() + QPoint(-1, 1));
    };
    EXPECT_NE(esquina("Option3"), esquina("Option2"));
    EXPECT_EQ(esquina("Option1"), esquina("Option2"));
    EXPECT_FALSE(Control<QRadioButton>("Option3")->isChecked());   // released, a click runs it again
    // A refused storm keeps the last one's mark.
    Escribir("DTd", "5");
    Pulsar("Option2");
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_EQ(Sombreados(), QStringList{"Option3"});
    Escribir("DTd", "60");
    FormaChicago();
    ASSERT_EQ(ventana_->UltimaAceptada().tormenta.forma.orden, Orden::Chicago);
    EXPECT_TRUE(Sombreados().isEmpty());
    EXPECT_TRUE(Accion("FormaTormenta")->isChecked());
    // Opening the dialog and cancelling it leaves the mark as it was.
    auto* cerrar = new std::function<void()>;
    *cerrar = [cerrar] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (dialogo == nullptr) {
            QTimer::singleShot(10, *cerrar);
            return;
        }
        dialogo->close();
        delete cerrar;
    };
    QTimer::singleShot(0, *cerrar);
    Accion("FormaTormenta")->trigger();
    EXPECT_TRUE(Accion("FormaTormenta")->isChecked());
    Pulsar("Option2");
    EXPECT_EQ(Sombreados(), QStringList{"Option2"});
    EXPECT_FALSE(Accion("FormaTormenta")->isChecked());
}

// At start, the choice the last session left is shown as chosen.
TEST_F(Eleccion, AlArrancarSeVeLaEleccionDeLaSesionAnterior) {
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("pluvenco.conf"));
    Preferencias centrada;
    centrada.orden = Orden::Centrada;
    ASSERT_TRUE(EscribirPreferencias(archivo, centrada));
    ventana_->Recordar(archivo);
    EXPECT_EQ(Sombreados(), QStringList{"Option2"});
    EXPECT_FALSE(Accion("FormaTormenta")->isChecked());

    Preferencias forma;
    forma.ultimaDeForma = true;
    forma.forma = Forma{Orden::ScsII, {}};
    ASSERT_TRUE(EscribirPreferencias(archivo, forma));
    Crear();
    ventana_->Recordar(archivo);
    EXPECT_TRUE(Sombreados().isEmpty());
    EXPECT_TRUE(Accion("FormaTormenta")->isChecked());
    EXPECT_EQ(ventana_->FormaElegida().orden, Orden::ScsII);
}

// The table's title names the storm it shows, and follows each new one.
TEST_F(Eleccion, ElTituloDeLaTablaNombraLaTormenta) {
    Crear(RegionalComa());
    Mostrar();
    ventana_->AbrirTabla();
    TablaBloquesVentana* tabla = ventana_->VentanaTabla();
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(tabla->windowTitle(), QStringLiteral("Tabla de bloques"));
    CorridaTipica();
    EXPECT_EQ(tabla->windowTitle(), QStringLiteral("Tabla de bloques: 5.2-IC, General, 60 min cada 10 min"));
    FormaChicago();
    EXPECT_EQ(tabla->windowTitle(),
              QStringLiteral("Tabla de bloques: 5.2-IC, Chicago, pico 0,375, 60 min cada 10 min"));
    Pulsar("TipoMo");
    Escribir("c", "1000");
    Escribir("a", "0,75");
    Escribir("b", "10");
    Escribir("d", "0,8");
    Escribir("DTd", "100");
    Escribir("ATd", "7");
    Pulsar("Option3");
    EXPECT_EQ(tabla->windowTitle(),
              QStringLiteral("Tabla de bloques: Ecuación típica, General Media, 100 min cada "
                             "6,66666666666667 min"));
    tabla->close();
}

// The sheet's title line names the storm too.
TEST_F(Eleccion, LaHojaNombraLaTormentaEnSuTitulo) {
    auto pdf = std::make_unique<DialogoGuionado>();
    DialogoGuionado* dialogoPdf = pdf.get();
    ventana_ = std::make_unique<Form1>(RegionalComa(), nullptr, nullptr, nullptr, nullptr, std::move(pdf));
    Mostrar();
    CorridaTipica();
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("hoja.pdf"));
    dialogoPdf->respuestas = {ruta};
    ventana_->ExportarPdf();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The title, then the storm's name beside the program's version.
    EXPECT_EQ(texto.section(u'\n', 0, 0).trimmed(), QStringLiteral("Hietograma de la tormenta de diseño"))
        << texto.toStdString();
    const QString segunda = texto.section(u'\n', 1, 1);
    EXPECT_TRUE(segunda.startsWith(QStringLiteral("5.2-IC, General, 60 min cada 10 min"))) << texto.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("Pluvenco"))) << texto.toStdString();
}

}  // namespace
}  // namespace pluvenco::prueba
