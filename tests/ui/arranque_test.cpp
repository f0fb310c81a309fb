// What the program sets up before its first window: the desktop entry, font,
// icon, and Qt's own texts in Spanish while numbers keep the system's
// regional settings; the save dialog then shows no English word.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "arranque.h"
#include "dialogo_guardar.h"
#include "regional_qt.h"

namespace pluvenco {
namespace {

TEST(ArranquePrueba, FuenteIconoYTextosDeQtEnEspanol) {
    const ConfiguracionRegional antes = ConfiguracionDelSistema();
    auto* aplicacion = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(aplicacion, nullptr);
    PrepararAplicacion(*aplicacion);

    // The installed desktop entry and AppStream file carry this name.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.pluvenco.pluvenco"));
    EXPECT_EQ(QApplication::font().family(), QString::fromLatin1(kFuentePrograma));
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(QLocale().language(), QLocale::Spanish);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Guardar"));
    const ConfiguracionRegional despues = ConfiguracionDelSistema();
    EXPECT_EQ(despues.separadorDecimal, antes.separadorDecimal);
    EXPECT_EQ(despues.separadorMiles, antes.separadorMiles);
}

// Every text the save dialog shows: title, captions, buttons and their tips,
// list entries, the column titles and the rows of the folder it shows.
QStringList TextosVisibles(const QFileDialog& dialogo) {
    QStringList textos{dialogo.windowTitle()};
    for (const QWidget* w : dialogo.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        textos << w->toolTip();
        for (const QAction* accion : w->actions()) textos << accion->text();
        if (auto* etiqueta = qobject_cast<const QLabel*>(w)) textos << etiqueta->text();
        if (auto* boton = qobject_cast<const QAbstractButton*>(w)) textos << boton->text();
        if (auto* campo = qobject_cast<const QLineEdit*>(w)) textos << campo->placeholderText();
        if (auto* lista = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < lista->count(); ++i) textos << lista->itemText(i);
        }
        if (auto* vista = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* modelo = vista->model();
            const QModelIndex raiz = vista->rootIndex();
            for (int fila = 0; fila < modelo->rowCount(raiz); ++fila) {
                for (int col = 0; col < modelo->columnCount(raiz); ++col) {
                    textos << modelo->index(fila, col, raiz).data().toString();
                }
            }
        }
        if (auto* arbol = qobject_cast<const QTreeView*>(w)) {
            const QAbstractItemModel* modelo = arbol->model();
            for (int col = 0; col < modelo->columnCount(arbol->rootIndex()); ++col) {
                if (!arbol->isColumnHidden(col)) textos << modelo->headerData(col, Qt::Horizontal).toString();
            }
        }
    }
    textos.removeAll(QString());
    return textos;
}

TEST(ArranquePrueba, ElDialogoDeGuardarNoMuestraPalabrasEnIngles) {
    auto* aplicacion = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(aplicacion, nullptr);
    PrepararAplicacion(*aplicacion);

    // A folder with a subfolder and a file, so the type column has both.
    QTemporaryDir carpeta;
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("resultados")));
    QFile archivo(carpeta.filePath(QStringLiteral("tormenta.txt")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("1\n");
    archivo.close();

    ArchivoDialogo dialogo(nullptr);
    dialogo.setNameFilter(QStringLiteral("Texto (*.txt)"));
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.setDirectory(carpeta.path());
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    auto* arbol = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(arbol, nullptr);
    // The folder is read in the background; wait for both rows and their types.
    auto tipos = [&] {
        QStringList t;
        const QModelIndex raiz = arbol->rootIndex();
        for (int fila = 0; fila < arbol->model()->rowCount(raiz); ++fila) {
            t << arbol->model()->index(fila, 2, raiz).data().toString();
        }
        return t;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return tipos().size() == 2 && !tipos().contains(QString()); }, 5000))
        << tipos().join(", ").toStdString();
    EXPECT_TRUE(tipos().contains(QStringLiteral("Carpeta"))) << tipos().join(", ").toStdString();

    const QStringList textos = TextosVisibles(dialogo);
    EXPECT_TRUE(textos.contains(QStringLiteral("Tipo"))) << textos.join(" | ").toStdString();
    for (const char* ingles : {"Folder", "File", "Drive", "Computer", "Size", "Type", "Date Modified"}) {
        const QRegularExpression palabra(QStringLiteral("\\b%1\\b").arg(QLatin1String(ingles)));
        for (const QString& texto : textos) {
            EXPECT_FALSE(palabra.match(texto).hasMatch()) << ingles << " en \"" << texto.toStdString() << "\"";
        }
    }
    dialogo.reject();
}

}  // namespace
}  // namespace pluvenco
