// The commands that write, print or copy the storm: offered only for a storm
// on screen whose fields still hold its data, so no file is replaced by an
// empty storm and none carries a storm the user could take for the fields.

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>

#include "apoyo_ventana.h"
#include "avisos_ventana.h"
#include "linea_avisos.h"

namespace pluvenco::prueba {
namespace {

constexpr const char* kOrdenes[] = {"SWMM",     "EntradaSWMM",   "HecRas",        "Guardar",
                                    "ExportarPdf", "Imprimir", "CopiarGrafico", "GuardarGrafico"};

class OrdenesTormenta : public VentanaConCarpeta {
protected:
    // Every dialog scripted and the printer chooser counted, so that a
    // command offered by mistake is seen and never waits on a modal window.
    void SetUp() override {
        auto dialogo = std::make_unique<DialogoGuionado>();
        auto caja = std::make_unique<CajaRegistro>();
        auto grafico = std::make_unique<DialogoGuionado>();
        auto pdf = std::make_unique<DialogoGuionado>();
        dialogo_ = dialogo.get();
        caja_ = caja.get();
        dialogoGrafico_ = grafico.get();
        dialogoPdf_ = pdf.get();
        ventana_ = std::make_unique<Form1>(RegionalPunto(), std::move(dialogo), std::move(caja),
                                           std::move(grafico), nullptr, std::move(pdf));
        ventana_->elegirImpresora = [this](QPrinter&) { return ++impresiones_, false; };
        Mostrar();
    }
    // No dialog was shown and nothing printed.
    bool NadaPedido() const {
        return dialogo_->vistas.empty() && dialogoGrafico_->vistas.empty() && dialogoPdf_->vistas.empty() &&
               impresiones_ == 0;
    }
    DialogoGuionado* dialogoGrafico_ = nullptr;
    DialogoGuionado* dialogoPdf_ = nullptr;
    int impresiones_ = 0;
    // Whether every command of the storm is offered; fails where they differ.
    bool Ofrecidas() const {
        bool todas = true, ninguna = true;
        for (const char* orden : kOrdenes) {
            (Accion(orden)->isEnabled() ? ninguna : todas) = false;
        }
        EXPECT_TRUE(todas || ninguna);
        return todas;
    }
    QStringList Avisos() const { return ventana_->Avisos()->Avisos(); }
    // Every way a user saves: the menu entries, Ctrl+S and Ctrl+P from a
    // field, and the slots themselves.
    void IntentarGuardar() {
        for (const char* orden : {"SWMM", "EntradaSWMM", "HecRas", "Guardar"}) Accion(orden)->trigger();
        Campo("DTd")->setFocus();
        QTest::keyClick(Campo("DTd"), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(Campo("DTd"), Qt::Key_P, Qt::ControlModifier);
        ventana_->GuardarSWMM();
        ventana_->GuardarEntradaSWMM();
        ventana_->GuardarHecRas();
        ventana_->GuardarResultados();
        ventana_->ExportarPdf();
        ventana_->Imprimir();
        ventana_->GuardarGrafico();
    }
};

// A fresh window has no storm to save: no command is offered, none asks
// for a file, and a good file at the name is left as it was.
TEST_F(OrdenesTormenta, SinTormentaNadaSeGuardaNiSeImprime) {
    const QByteArray buena = "; una serie buena\r\n";
    QFile archivo(Ruta("buena.dat"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(buena);
    archivo.close();
    EXPECT_FALSE(Ofrecidas());
    dialogo_->respuestas = {Ruta("buena.dat"), Ruta("buena.dat"), Ruta("buena.dat"), Ruta("buena.dat")};
    IntentarGuardar();
    EXPECT_TRUE(NadaPedido());
    EXPECT_EQ(Leer(Ruta("buena.dat")), buena);
    EXPECT_TRUE(caja_->mensajes.empty());
    EXPECT_TRUE(Avisos().isEmpty());
    // A field typed before the first storm says nothing either.
    Escribir("DTd", "60");
    EXPECT_TRUE(Avisos().isEmpty());
    EXPECT_FALSE(Ofrecidas());

    CorridaTipica();
    EXPECT_TRUE(Ofrecidas());
}

// A field the storm depends on changed after it was accepted: nothing is
// offered and the notice line says why, first; the field typed back as it
// was, or the storm computed again, offers them again. Fields of the other
// curve are no part of the storm.
TEST_F(OrdenesTormenta, LosDatosCambiadosNoSeGuardanHastaCalcularDeNuevo) {
    struct Caso {
        const char* campo;   // or the curve button to press
        const char* texto;   // nothing: a button
        bool cambia;
    };
    const Caso casos[] = {
        {"PDd", "130", true}, {"FRd", "11", true}, {"DTd", "90", true}, {"ATd", "5", true},
        {"PDd", "100 ", true}, {"TipoMo", nullptr, true}, {"c", "1200", false}, {"d", "0,5", false},
    };
    const QString cambio = AvisoDatosCambiados();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        CorridaTipica();
        ASSERT_TRUE(Ofrecidas());
        const QString antes = caso.texto ? Campo(caso.campo)->text() : QString();
        if (caso.texto) {
            Escribir(caso.campo, QString::fromUtf8(caso.texto));
        } else {
            Pulsar(caso.campo);
        }
        EXPECT_EQ(Ofrecidas(), !caso.cambia);
        EXPECT_EQ(Avisos().value(0) == cambio, caso.cambia) << Avisos().join('|').toStdString();
        if (!caso.cambia) continue;
        dialogo_->respuestas = {Ruta("x.txt"), Ruta("x.txt"), Ruta("x.txt")};
        IntentarGuardar();
        EXPECT_TRUE(NadaPedido());
        EXPECT_FALSE(QFile::exists(Ruta("x.txt")));
        dialogo_->respuestas.clear();

        // Back as it was: offered again, the notice gone.
        if (caso.texto) {
            Escribir(caso.campo, antes);
        } else {
            Pulsar("TipoFR");
        }
        EXPECT_TRUE(Ofrecidas());
        EXPECT_FALSE(Avisos().contains(cambio));
    }
}

// After P changes from 100 to 130, the saves come back with the storm of
// 130 once it is computed, and the report says 130.
TEST_F(OrdenesTormenta, CalcularDeNuevoGuardaLaTormentaDeLosCampos) {
    CorridaTipica();
    Escribir("PDd", "130");
    EXPECT_FALSE(Ofrecidas());
    // The notice read whole, without the tooltip.
    EXPECT_EQ(ventana_->Avisos()->text().split('\n').join(' ').simplified(), AvisoDatosCambiados());
    // As the user sees it: the notice first on the line, the File menu greyed.
    ASSERT_TRUE(ventana_->grab().save(QStringLiteral(PLUVENCO_CARPETA_CAPTURAS "/datos-cambiados.png")));
    QMenu* archivo = ventana_->menuBar()->actions().value(0)->menu();
    ASSERT_NE(archivo, nullptr);
    archivo->popup(ventana_->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(archivo));
    ASSERT_TRUE(archivo->grab().save(QStringLiteral(PLUVENCO_CARPETA_CAPTURAS "/menu-archivo-cambiado.png")));
    archivo->hide();
    Pulsar("Option2");
    EXPECT_TRUE(Ofrecidas());
    EXPECT_FALSE(Avisos().contains(AvisoDatosCambiados()));
    dialogo_->respuestas = {Ruta("informe.txt")};
    QTest::keyClick(Campo("PDd"), Qt::Key_S, Qt::ControlModifier);
    const QByteArray informe = Leer(Ruta("informe.txt"));
    EXPECT_TRUE(informe.contains(" Precipitaci\xF3n M\xE1x 24 hr. = 130.00 mm\r\n")) << informe.toStdString();
}

// A refused run leaves the storm before on screen while the fields hold
// other data: the notice says so beside the reading that caused it.
TEST_F(OrdenesTormenta, UnaCorridaRechazadaNoOfreceLaTormentaAnterior) {
    CorridaTipica();
    Escribir("DTd", "5");
    Pulsar("Option1");
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_FALSE(Ofrecidas());
    EXPECT_EQ(Avisos(), QStringList{AvisoDatosCambiados()});
}

}  // namespace
}  // namespace pluvenco::prueba
