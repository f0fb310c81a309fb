// The real save dialog, driven without its modal loop: it refuses a path in
// a folder that does not exist and accepts one in a folder that does.

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pluvenco
