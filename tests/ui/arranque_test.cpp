// What the program sets up before its first window: the desktop entry, font,
// icon, and Qt's own texts in Spanish while numbers keep the system's
// regional settings.

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLocale>

#include <gtest/gtest.h>

#include "arranque.h"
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
    EXPECT_EQ(despues.separadorHora, antes.separadorHora);
}

}  // namespace
}  // namespace pluvenco
