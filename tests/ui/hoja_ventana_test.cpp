// "Exportar PDF..." and "Imprimir..." in the window: greyed until the first
// accepted storm, the sheet of the accepted storm through the all-or-nothing
// save or the chosen printer, read back with pdftotext.

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "apoyo_ventana.h"

namespace pluvenco::prueba {
namespace {

QString TextoPdf(const QString& ruta) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

class HojaVentana : public VentanaPrueba {
protected:
    void SetUp() override {
        auto pdf = std::make_unique<DialogoGuionado>();
        dialogoPdf_ = pdf.get();
        auto dialogo = std::make_unique<DialogoGuionado>();
        auto caja = std::make_unique<CajaRegistro>();
        dialogo_ = dialogo.get();
        caja_ = caja.get();
        ventana_ = std::make_unique<Form1>(RegionalComa(), std::move(dialogo), std::move(caja),
                                           nullptr, nullptr, std::move(pdf));
        ASSERT_TRUE(carpeta_.isValid());
    }
    QString Ruta(const char* nombre) const { return carpeta_.filePath(QString::fromLatin1(nombre)); }

    DialogoGuionado* dialogoPdf_ = nullptr;
    QTemporaryDir carpeta_;
};

TEST_F(HojaVentana, GrisesHastaLaPrimeraTormentaAceptada) {
    Mostrar();
    EXPECT_FALSE(Accion("ExportarPdf")->isEnabled());
    EXPECT_FALSE(Accion("Imprimir")->isEnabled());
    int impresiones = 0;
    ventana_->elegirImpresora = [&](QPrinter&) { ++impresiones; return false; };
    QTest::keyClick(ventana_.get(), Qt::Key_P, Qt::ControlModifier);
    ventana_->ExportarPdf();
    EXPECT_EQ(impresiones, 0);
    EXPECT_TRUE(dialogoPdf_->vistas.empty());

    Escribir("DTd", "5");
    Escribir("ATd", "10");
    Pulsar("Option1");   // refused: still greyed
    EXPECT_FALSE(Accion("ExportarPdf")->isEnabled());
    CorridaTipica();
    EXPECT_TRUE(Accion("ExportarPdf")->isEnabled());
    EXPECT_TRUE(Accion("Imprimir")->isEnabled());
    QTest::keyClick(Campo("DTd"), Qt::Key_P, Qt::ControlModifier);   // from a field too
    EXPECT_EQ(impresiones, 1);
}

// The PDF of the accepted storm, with its own dialog and filter; a refusal
// afterwards does not change what is exported once the fields hold the
// accepted storm's data again.
TEST_F(HojaVentana, ExportaLaHojaDeLaTormentaAceptada) {
    Mostrar();
    CorridaTipica();
    Escribir("DTd", "5");
    Pulsar("Option2");
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    Escribir("DTd", "60");
    dialogoPdf_->respuestas = {Ruta("hoja.pdf")};
    ventana_->ExportarPdf();
    ASSERT_EQ(dialogoPdf_->vistas.size(), 1u);
    EXPECT_EQ(dialogoPdf_->vistas[0].filtro, QStringLiteral("Documento PDF (*.pdf)"));
    EXPECT_EQ(dialogoPdf_->vistas[0].extension, QStringLiteral("pdf"));
    EXPECT_TRUE(dialogo_->vistas.empty());   // not the report's dialog
    EXPECT_EQ(caja_->mensajes.size(), 1u);
    const QString texto = TextoPdf(Ruta("hoja.pdf"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Hietograma de la tormenta de diseño"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("41,67")));   // the total, with the comma
    EXPECT_TRUE(texto.contains(QStringLiteral("18,05")));   // the peak block

    // A cancel writes nothing; a save that fails says so and keeps the file.
    dialogoPdf_->respuestas = {std::nullopt};
    ventana_->ExportarPdf();
    dialogoPdf_->respuestas = {Ruta("falta/hoja.pdf")};
    ventana_->ExportarPdf();
    ASSERT_EQ(caja_->mensajes.size(), 2u);
    EXPECT_TRUE(caja_->mensajes[1].contains(QStringLiteral("falta/hoja.pdf")));
    EXPECT_EQ(dialogoPdf_->RutaElegida(), Ruta("falta/hoja.pdf"));
}

// "Imprimir..." paints the same sheet on the printer the user chose; a
// cancelled print dialog prints nothing.
TEST_F(HojaVentana, ImprimeLaMismaHojaEnLaImpresoraElegida) {
    Mostrar();
    CorridaTipica();
    ventana_->elegirImpresora = [](QPrinter&) { return false; };
    ventana_->Imprimir();
    ventana_->elegirImpresora = [this](QPrinter& impresora) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(Ruta("impresa.pdf"));
        return true;
    };
    QTest::keyClick(ventana_.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(caja_->mensajes.empty());
    ASSERT_TRUE(QFile::exists(Ruta("impresa.pdf")));
    dialogoPdf_->respuestas = {Ruta("hoja.pdf")};
    ventana_->ExportarPdf();
    const QString impresa = TextoPdf(Ruta("impresa.pdf"));
    EXPECT_TRUE(impresa.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_EQ(impresa, TextoPdf(Ruta("hoja.pdf")));
}

}  // namespace
}  // namespace pluvenco::prueba
