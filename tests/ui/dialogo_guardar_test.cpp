// The real save dialog, driven without its modal loop: it refuses a path in
// a folder that does not exist and accepts one in a folder that does, and
// its first folder follows whether the user can write the program's folder.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "caja_mensajes.h"
#include "carpeta_inicial.h"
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

// Runs `comprobar` as an ordinary user would. Root writes anywhere, so under
// root (as in CI) the effective user becomes "nobody" for the call; the
// permission bits then decide, as they do for every user once installed.
bool ComoUsuarioComun(const std::function<bool()>& comprobar) {
    if (::geteuid() != 0) return comprobar();
    constexpr uid_t kNadie = 65534;
    if (::setegid(kNadie) != 0 || ::seteuid(kNadie) != 0) {
        ADD_FAILURE() << "no se pudo cambiar de usuario";
        return true;
    }
    const bool resultado = comprobar();
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
    return resultado;
}

bool UsuarioComunPuedeEscribir(const QString& carpeta) {
    return ComoUsuarioComun([&] { return UsuarioPuedeEscribir(carpeta); });
}

void PonerPermisos(const QString& ruta, mode_t permisos) {
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), permisos), 0);
}

TEST(UsuarioPuedeEscribir, SegunLosPermisosDeLaCarpeta) {
    QTemporaryDir raiz;
    ASSERT_TRUE(QDir(raiz.path()).mkpath("abierta"));
    ASSERT_TRUE(QDir(raiz.path()).mkpath("cerrada"));
    PonerPermisos(raiz.path(), 0755);
    PonerPermisos(raiz.filePath("abierta"), 0777);
    PonerPermisos(raiz.filePath("cerrada"), 0555);
    QFile archivo(raiz.filePath("archivo"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    PonerPermisos(raiz.filePath("archivo"), 0666);

    EXPECT_TRUE(UsuarioComunPuedeEscribir(raiz.filePath("abierta")));
    EXPECT_FALSE(UsuarioComunPuedeEscribir(raiz.filePath("cerrada")));
    EXPECT_FALSE(UsuarioComunPuedeEscribir(raiz.filePath("archivo")));  // not a folder
    EXPECT_FALSE(UsuarioComunPuedeEscribir(raiz.filePath("falta")));
    PonerPermisos(raiz.filePath("cerrada"), 0755);
}

// HOME points at a test folder, with no user-dirs file to send the
// documents folder elsewhere; both are put back afterwards.
class CarpetaInicialPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        casaAntes_ = qgetenv("HOME");
        configAntes_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(casa_.path()));
        qunsetenv("XDG_CONFIG_HOME");
        actualAntes_ = QDir::currentPath();
        ASSERT_TRUE(QDir(raiz_.path()).mkpath("programa"));
        programa_ = raiz_.filePath("programa");
        PonerPermisos(raiz_.path(), 0755);
    }
    void TearDown() override {
        PonerPermisos(programa_, 0755);
        QDir::setCurrent(actualAntes_);
        qputenv("HOME", casaAntes_);
        if (configAntes_.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", configAntes_);
    }
    QString Documentos() const { return casa_.filePath("Documents"); }
    // The program started from its folder, with these permissions, which the
    // window makes the working folder; the home folder has its documents.
    void Arrancar(mode_t permisos) {
        ASSERT_TRUE(QDir(casa_.path()).mkdir("Documents"));
        PonerPermisos(programa_, permisos);
        ASSERT_TRUE(QDir::setCurrent(programa_));
    }

    QTemporaryDir casa_, raiz_;
    QString programa_, actualAntes_;
    QByteArray casaAntes_, configAntes_;
};

TEST_F(CarpetaInicialPrueba, DocumentosCasaOLaCarpetaDeTrabajo) {
    PonerPermisos(programa_, 0555);
    // No documents folder yet: the home folder.
    EXPECT_EQ(CarpetaInicialGuardar(programa_, UsuarioComunPuedeEscribir), casa_.path());
    ASSERT_TRUE(QDir(casa_.path()).mkdir("Documents"));
    EXPECT_EQ(CarpetaInicialGuardar(programa_, UsuarioComunPuedeEscribir), Documentos());
    // A folder the user can write keeps the working folder.
    PonerPermisos(programa_, 0777);
    EXPECT_EQ(CarpetaInicialGuardar(programa_, UsuarioComunPuedeEscribir), QString());
    // Installed, the program's folder is never where a save starts, even for
    // a user who may write there (root in /usr/bin).
    const auto todoSePuede = [](const QString&) { return true; };
    for (const char* sistema : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        if (!QFileInfo(QString::fromLatin1(sistema)).isDir()) continue;
        EXPECT_EQ(CarpetaInicialGuardar(QString::fromLatin1(sistema), todoSePuede), Documentos()) << sistema;
    }
    EXPECT_EQ(CarpetaInicialGuardar(programa_, todoSePuede), QString());
}

// The program started from a read-only folder, which is also the working
// folder: the first dialog shows the documents folder, a name typed there is
// saved there, and the next dialog proposes that path.
TEST_F(CarpetaInicialPrueba, ProgramaEnCarpetaDeSoloLecturaGuardaEnDocumentos) {
    ASSERT_NO_FATAL_FAILURE(Arrancar(0555));
    QWidget principal;
    DialogoGuardarQt dialogo(&principal, QStringLiteral("CommonDialog1"), programa_,
                             UsuarioComunPuedeEscribir);
    dialogo.PonerFiltro(QStringLiteral("Texto (*.txt)"));
    dialogo.PonerExtension(QStringLiteral("txt"));

    bool visto = false;
    AlAparecer<ArchivoDialogo>([&](ArchivoDialogo& d) {
        visto = true;
        EXPECT_EQ(d.directory().absolutePath(), Documentos());
        auto* nombre = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nombre) {
            ADD_FAILURE() << "sin campo del nombre";
            d.reject();
            return;
        }
        QTest::keyClicks(nombre, QStringLiteral("informe"));
        QTest::keyClick(nombre, Qt::Key_Return);
    });
    const auto elegida = dialogo.Mostrar();
    ASSERT_TRUE(visto);
    ASSERT_TRUE(elegida.has_value());
    EXPECT_EQ(*elegida, Documentos() + "/informe.txt");

    AlAparecer<ArchivoDialogo>([&](ArchivoDialogo& d) {
        EXPECT_EQ(d.selectedFiles().value(0), Documentos() + "/informe.txt");
        d.reject();
    });
    EXPECT_FALSE(dialogo.Mostrar().has_value());
}

// A program folder the user can write: the first dialog shows the working
// folder, which the window sets to the program's folder.
TEST_F(CarpetaInicialPrueba, ProgramaEnCarpetaEscribibleEmpiezaEnLaCarpetaDeTrabajo) {
    ASSERT_NO_FATAL_FAILURE(Arrancar(0777));
    QWidget principal;
    DialogoGuardarQt dialogo(&principal, QStringLiteral("CommonDialog1"), programa_,
                             UsuarioComunPuedeEscribir);
    AlAparecer<ArchivoDialogo>([&](ArchivoDialogo& d) {
        EXPECT_EQ(d.directory().absolutePath(), programa_);
        d.selectFile(QStringLiteral("serie"));
        d.accept();
    });
    const auto elegida = dialogo.Mostrar();
    ASSERT_TRUE(elegida.has_value());
    EXPECT_EQ(*elegida, programa_ + "/serie");
}

}  // namespace
}  // namespace pluvenco
