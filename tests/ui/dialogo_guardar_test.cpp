// The real save dialog, driven without its modal loop: it refuses a path in
// a folder that does not exist and accepts one in a folder that does.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "caja_mensajes.h"
#include "dialogo_guardar.h"

namespace pluvenco {
namespace {

class ArchivoDialogoPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        dialogo_.avisarCarpetaInexistente = [this](const QString& carpeta) {
            avisos_ << carpeta;
        };
        dialogo_.setDirectory(carpeta_.path());
    }
    QTemporaryDir carpeta_;
    ArchivoDialogo dialogo_{nullptr};
    QStringList avisos_;
};

TEST_F(ArchivoDialogoPrueba, AjustesDeGuardado) {
    EXPECT_EQ(dialogo_.objectName(), "CommonDialog1");
    EXPECT_EQ(dialogo_.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialogo_.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialogo_.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(ArchivoDialogoPrueba, RechazaUnaCarpetaQueNoExiste) {
    dialogo_.open();
    dialogo_.selectFile(carpeta_.filePath("falta/serie.dat"));
    dialogo_.accept();
    EXPECT_TRUE(dialogo_.isVisible());
    EXPECT_NE(dialogo_.result(), QDialog::Accepted);
    ASSERT_EQ(avisos_.size(), 1);
    EXPECT_TRUE(avisos_[0].endsWith("falta"));
    dialogo_.reject();
}

TEST_F(ArchivoDialogoPrueba, AceptaUnArchivoNuevoEnUnaCarpetaQueExiste) {
    dialogo_.setDefaultSuffix("dat");
    dialogo_.open();
    dialogo_.selectFile(carpeta_.filePath("serie"));
    dialogo_.accept();
    EXPECT_FALSE(dialogo_.isVisible());
    EXPECT_EQ(dialogo_.result(), QDialog::Accepted);
    EXPECT_TRUE(avisos_.isEmpty());
    ASSERT_EQ(dialogo_.selectedFiles().size(), 1);
    EXPECT_EQ(dialogo_.selectedFiles()[0], carpeta_.filePath("serie.dat"));
}

// Runs `accion` on the modal window once it is up; if none comes up, the
// timer gives up so the test fails instead of hanging. Each try schedules a
// copy of itself, so nothing refers back to itself and nothing is left over.
template <class Ventana, class Accion>
struct Buscador {
    Accion accion;
    int intentos = 0;
    void operator()() {
        if (auto* ventana = qobject_cast<Ventana*>(QApplication::activeModalWidget())) {
            accion(*ventana);
        } else if (++intentos < 200) {
            QTimer::singleShot(10, *this);
        } else if (QWidget* otra = QApplication::activeModalWidget()) {
            otra->close();
        }
    }
};

template <class Ventana, class Accion>
void AlAparecer(Accion accion) {
    QTimer::singleShot(0, Buscador<Ventana, Accion>{accion});
}

TEST(CajaMensajesQtPrueba, TituloPluvencoSinIconoYUnSoloBoton) {
    QWidget principal;
    CajaMensajesQt caja(&principal);
    bool vista = false;
    AlAparecer<QMessageBox>([&](QMessageBox& box) {
        vista = true;
        EXPECT_EQ(box.windowTitle(), "Pluvenco");
        EXPECT_EQ(box.text(), " !FALTAN VALORES¡ ");
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.standardButton(box.buttons()[0]), QMessageBox::Ok);
        box.buttons()[0]->click();
    });
    caja.Mostrar(QStringLiteral(" !FALTAN VALORES¡ "));
    EXPECT_TRUE(vista);
}

TEST(DialogoGuardarQtPrueba, MuestraFiltroExtensionYRutaPropuestaYDevuelveLaElegida) {
    QTemporaryDir carpeta;
    QWidget principal;
    DialogoGuardarQt dialogo(&principal);
    dialogo.PonerFiltro(QStringLiteral("Texto (*.dat)"));
    dialogo.PonerExtension(QStringLiteral("dat"));

    AlAparecer<ArchivoDialogo>([&](ArchivoDialogo& d) {
        EXPECT_EQ(d.nameFilters(), QStringList{"Texto (*.dat)"});
        EXPECT_EQ(d.defaultSuffix(), "dat");
        d.selectFile(carpeta.filePath("serie"));
        d.accept();
    });
    const auto elegida = dialogo.Mostrar();
    ASSERT_TRUE(elegida.has_value());
    EXPECT_EQ(*elegida, carpeta.filePath("serie.dat"));

    // The same Qt dialog next time, proposing the path chosen last; a cancel keeps it.
    QFileDialog* primero = &dialogo.Dialogo();
    AlAparecer<ArchivoDialogo>([&](ArchivoDialogo& d) {
        EXPECT_EQ(&d, primero);
        EXPECT_EQ(d.selectedFiles().value(0), carpeta.filePath("serie.dat"));
        d.reject();
    });
    EXPECT_FALSE(dialogo.Mostrar().has_value());
    EXPECT_EQ(dialogo.RutaElegida(), carpeta.filePath("serie.dat"));
}

}  // namespace
}  // namespace pluvenco
