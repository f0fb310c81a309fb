// The menus from the keyboard: an access key on every entry, a shortcut for
// every save, the desktop's standard keys, the modifier names a Spanish
// keyboard shows; and where the companion windows open.

#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTranslator>

#include <map>
#include <set>

#include "apoyo_ventana.h"
#include "colocacion.h"

namespace pluvenco::prueba {
namespace {

class TeclasMenuPrueba : public VentanaPrueba {
protected:
    void SetUp() override {
        Crear();
        Mostrar();
    }
};

// The letter after '&', lower case; none when the caption has no access key.
QChar TeclaDeAcceso(const QString& texto) {
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] == u'&') {
            if (texto[i + 1] != u'&') return texto[i + 1].toLower();
            ++i;
        }
    }
    return {};
}

TEST_F(TeclasMenuPrueba, CadaEntradaDeCadaMenuTieneSuTeclaDeAccesoSinRepetirla) {
    std::vector<QMenu*> menus{ventana_->MenuGrafico()};
    for (QAction* deLaBarra : ventana_->menuBar()->actions()) menus.push_back(deLaBarra->menu());
    ASSERT_EQ(menus.size(), 4u);
    for (QMenu* menu : menus) {
        ASSERT_NE(menu, nullptr);
        std::set<QChar> usadas;
        for (QAction* entrada : menu->actions()) {
            if (entrada->isSeparator()) continue;
            const QChar tecla = TeclaDeAcceso(entrada->text());
            EXPECT_FALSE(tecla.isNull()) << entrada->text().toStdString();
            EXPECT_TRUE(usadas.insert(tecla).second)
                << menu->objectName().toStdString() << ": " << entrada->text().toStdString();
        }
    }
}

// Each save, the sheet and the chart's image has a shortcut of its own; the
// commands the desktop has a standard key for answer to it too; no two
// commands share one.
TEST_F(TeclasMenuPrueba, CadaGuardarTieneAtajoYLasOrdenesComunesSuTeclaEstandar) {
    for (const char* guardar :
         {"SWMM", "EntradaSWMM", "HecRas", "Guardar", "ExportarPdf", "Imprimir", "GuardarGrafico"}) {
        EXPECT_FALSE(Accion(guardar)->shortcut().isEmpty()) << guardar;
    }
    const std::pair<const char*, QKeySequence::StandardKey> estandar[] = {
        {"New", QKeySequence::New},     {"Guardar", QKeySequence::Save},
        {"Imprimir", QKeySequence::Print}, {"Exit", QKeySequence::Quit},
        {"Help", QKeySequence::HelpContents},
    };
    for (const auto& [nombre, tecla] : estandar) {
        for (const QKeySequence& secuencia : QKeySequence::keyBindings(tecla)) {
            EXPECT_TRUE(Accion(nombre)->shortcuts().contains(secuencia))
                << nombre << " " << secuencia.toString().toStdString();
        }
    }
    std::map<QString, QString> duenos;
    for (QAction* accion : ventana_->findChildren<QAction*>()) {
        for (const QKeySequence& secuencia : accion->shortcuts()) {
            const auto [sitio, nueva] = duenos.emplace(secuencia.toString(), accion->objectName());
            EXPECT_TRUE(nueva) << secuencia.toString().toStdString() << ": " << sitio->second.toStdString()
                               << " y " << accion->objectName().toStdString();
        }
    }
}

// The save shortcuts reach their command while a field has the focus.
TEST_F(TeclasMenuPrueba, LosAtajosDeGuardarFuncionanDesdeUnCampo) {
    CorridaTipica();
    struct Caso {
        QKeyCombination tecla;
        const char* extension;
    };
    const Caso casos[] = {
        {Qt::CTRL | Qt::Key_M, "dat"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_M, "inp"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_H, "hecras"},
        {Qt::CTRL | Qt::Key_S, "txt"},
    };
    for (const auto& caso : casos) {
        dialogo_->vistas.clear();
        Campo("DTd")->setFocus();
        QTest::keyClick(Campo("DTd"), caso.tecla.key(), caso.tecla.keyboardModifiers());
        ASSERT_EQ(dialogo_->vistas.size(), 1u) << caso.extension;
        EXPECT_EQ(dialogo_->vistas[0].extension, caso.extension);
    }
}

// With Qt's Spanish catalog and the program's own, as the program loads
// them, the menus say "Ctrl" and "Mayús" as a Spanish keyboard does.
TEST(TeclasMenu, LosAtajosSeEscribenComoEnUnTecladoEspanol) {
    QTranslator qt;
    QTranslator propio;
    const bool hayCatalogoQt =
        qt.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (hayCatalogoQt) QCoreApplication::installTranslator(&qt);
    ASSERT_TRUE(propio.load(QStringLiteral(":/traducciones/pluvenco_es.qm")));
    QCoreApplication::installTranslator(&propio);
    const QString tabla = QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText);
    const QString inp = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M).toString(QKeySequence::NativeText);
    QCoreApplication::removeTranslator(&propio);
    if (hayCatalogoQt) QCoreApplication::removeTranslator(&qt);
    EXPECT_EQ(tabla, QStringLiteral("Ctrl+T"));
    EXPECT_EQ(inp, QStringLiteral("Ctrl+Mayús+M"));
}

// Where a companion window opens when the place beside the main window is
// taken or there is none: on a 1920 screen beside the other companion, on a
// 1366 screen over the chart's corner rather than the formula and buttons.
TEST(TeclasMenu, UnaVentanaCompaneraNoTapaLaOtraNiLasEntradas) {
    const QSize ayuda(512, 494);
    struct Caso {
        const char* que;
        QRect principal;
        std::vector<Obstaculo> obstaculos;
        QRect zona;
        QPoint esperado;
    };
    const QRect centrada(664, 234, 591, 612);
    const QRect entradas1366(387, 78, 591, 350), grafico1366(387, 428, 591, 262);
    const Caso casos[] = {
        {"nada al lado: como siempre", centrada, {{centrada, 1}}, {0, 0, 1920, 1080}, {1263, 234}},
        {"la tabla a la derecha: a la izquierda", centrada,
         {{centrada, 1}, {{1263, 234, 516, 450}, 2}}, {0, 0, 1920, 1080}, {144, 234}},
        {"sin sitio a la izquierda: junto a la tabla", {0, 0, 591, 612},
         {{{0, 0, 591, 612}, 1}, {{599, 0, 516, 450}, 2}}, {0, 0, 1920, 1080}, {1123, 0}},
        {"1366x768: sobre la esquina del gráfico", {387, 78, 591, 612},
         {{entradas1366, 4}, {grafico1366, 1}}, {0, 0, 1366, 768}, {854, 274}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(LugarMenosTapado(caso.principal, ayuda, caso.obstaculos, caso.zona), caso.esperado)
            << caso.que;
    }
}

// The window itself on a screen wide enough for the three side by side
// (run again on a 1920x1080 screen, see CMakeLists.txt): the table, then the
// Help window, and none covers another.
TEST_F(TeclasMenuPrueba, LaAyudaNoSeAbreEncimaDeLaTabla) {
    const QRect zona = ventana_->screen()->availableGeometry();
    if (zona.width() < 1800) GTEST_SKIP() << "pantalla de " << zona.width() << " puntos";
    ventana_->AbrirTabla();
    QWidget* tabla = ventana_->VentanaTabla();
    ASSERT_NE(tabla, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tabla));
    ventana_->AbrirAyuda();
    QWidget* ayuda = ventana_->VentanaAyuda();
    ASSERT_NE(ayuda, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ayuda));
    const QRect ventanas[] = {ventana_->frameGeometry(), tabla->frameGeometry(), ayuda->frameGeometry()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(zona.contains(ventanas[i])) << i;
        for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(ventanas[i].intersects(ventanas[j])) << i << " " << j;
    }
    ayuda->close();
}

}  // namespace
}  // namespace pluvenco::prueba
