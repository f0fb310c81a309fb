// The "Tormenta" menu: the table of blocks beside the window and the shape
// dialog, driven from the keyboard as a user would.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <vector>

#include "apoyo_ventana.h"
#include "conversiones.h"
#include "dialogo_forma.h"
#include "formato_numero.h"
#include "linea_avisos.h"
#include "tabla_bloques_ventana.h"

namespace pluvenco::prueba {
namespace {

std::string Utf8(const QString& texto) { return texto.toStdString(); }

// Runs `accion` once the next modal dialog is up, then lets the caller's
// blocking call (the one that opens it) go on.
void AlAbrirseElDialogo(std::function<void(QDialog&)> accion) {
    auto* intento = new std::function<void()>;
    *intento = [accion, intento] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialogo == nullptr) {
            QTimer::singleShot(10, *intento);
            return;
        }
        // Keys go to the active window, as they would for the user.
        dialogo->activateWindow();
        QApplication::setActiveWindow(dialogo);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
        accion(*dialogo);
        delete intento;
    };
    QTimer::singleShot(0, *intento);
}

class MenuTormenta : public VentanaPrueba {
protected:
    std::vector<double> BloquesAceptados() const {
        return ventana_->UltimaAceptada().tormenta.hietograma;
    }
    // The same storm from pluvenco-cli, as its JSON lists it.
    std::vector<double> BloquesCli(const QStringList& argumentos) const {
        QProcess cli;
        cli.setProcessEnvironment([] {
            auto entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
            return entorno;
        }());
        cli.start(QStringLiteral(PLUVENCO_CLI), argumentos + QStringList{"--json", "-"});
        EXPECT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        const auto json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        std::vector<double> bloques;
        for (const auto v : json.value(QStringLiteral("hyetograph_mm")).toArray()) bloques.push_back(v.toDouble());
        return bloques;
    }
    void AbrirMenuTormenta(Qt::Key tecla) {
        QApplication::setActiveWindow(ventana_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
        QTest::keyClick(ventana_.get(), Qt::Key_T, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QStringLiteral("MenuTormenta"));
        QTest::keyClick(menu, tecla);
    }
};

TEST_F(MenuTormenta, EntreArchivoYAyudaConSusAtajos) {
    QStringList menus;
    for (QAction* accion : ventana_->menuBar()->actions()) menus << accion->text();
    EXPECT_EQ(menus, (QStringList{"&Archivo", "&Tormenta", "Ay&uda"}));
    EXPECT_EQ(Accion("TablaBloques")->text(), QStringLiteral("&Tabla de bloques"));
    EXPECT_EQ(Accion("TablaBloques")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(Accion("FormaTormenta")->text(), QStringLiteral("&Forma de la tormenta..."));
}

// Ctrl+T from a field opens the table beside the window; Escape closes it.
TEST_F(MenuTormenta, CtrlTAbreLaTablaYEscapeLaCierra) {
    Mostrar();
    Campo("DTd")->setFocus();
    QTest::keyClick(Campo("DTd"), Qt::Key_T, Qt::ControlModifier);
    TablaBloquesVentana* tabla = ventana_->VentanaTabla();
    ASSERT_NE(tabla, nullptr);
    EXPECT_TRUE(tabla->isVisible());
    EXPECT_EQ(tabla->windowTitle(), QStringLiteral("Tabla de bloques"));
    EXPECT_TRUE(tabla->isWindow());
    // Beside the window, where the screen has room for both.
    const QRect zona = ventana_->screen()->availableGeometry();
    if (zona.width() >= ventana_->frameGeometry().width() + tabla->frameGeometry().width() + 8) {
        EXPECT_FALSE(tabla->frameGeometry().intersects(ventana_->frameGeometry()));
    }
    EXPECT_TRUE(zona.contains(tabla->frameGeometry().topLeft()));
    EXPECT_EQ(tabla->Tabla()->rowCount(), 0);   // no storm yet
    QApplication::setActiveWindow(tabla);
    QTest::keyClick(tabla->Tabla(), Qt::Key_Escape);
    EXPECT_FALSE(tabla->isVisible());
    EXPECT_EQ(Campo("DTd")->text(), QString());   // Ctrl+T typed nothing
}

class TablaRegional : public MenuTormenta, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Crear(GetParam() ? RegionalComa() : RegionalPunto()); }
};

// Every block of the accepted storm with two decimals and the regional
// separator, then the total; a refusal and "Nuevo" keep the storm, as the
// saves do.
TEST_P(TablaRegional, LosBloquesDelMotorConElSeparadorRegional) {
    const ConfiguracionRegional regional = ventana_->Regional();
    Mostrar();
    // Opened before the first storm, it follows the distribution.
    ventana_->AbrirTabla();
    QTableWidget* tabla = ventana_->VentanaTabla()->Tabla();
    EXPECT_EQ(tabla->rowCount(), 0);
    QApplication::setActiveWindow(ventana_.get());
    CorridaTipica();
    auto comprobar = [&] {
        const std::vector<double> bloques = BloquesAceptados();
        ASSERT_EQ(bloques.size(), 6u);
        ASSERT_EQ(tabla->rowCount(), 7);
        QStringList titulos;
        for (int c = 0; c < tabla->columnCount(); ++c) titulos << tabla->horizontalHeaderItem(c)->text();
        EXPECT_EQ(titulos, (QStringList{"Bloque", "Inicio (min)", "Fin (min)", "Lluvia (mm)",
                                        "Intensidad (mm/h)"}));
        double total = 0;
        for (int k = 0; k < 6; ++k) {
            const std::string sep = regional.separadorDecimal;
            EXPECT_EQ(Utf8(tabla->item(k, 0)->text()), std::to_string(k + 1));
            EXPECT_EQ(Utf8(tabla->item(k, 1)->text()), FormatoDecimales(k * 10, 2, sep));
            EXPECT_EQ(Utf8(tabla->item(k, 2)->text()), FormatoDecimales((k + 1) * 10, 2, sep));
            EXPECT_EQ(Utf8(tabla->item(k, 3)->text()), FormatoDecimales(bloques[k], 2, sep));
            EXPECT_EQ(Utf8(tabla->item(k, 4)->text()), FormatoDecimales(bloques[k] * 6, 2, sep));
            total += bloques[k];
        }
        EXPECT_EQ(tabla->item(6, 0)->text(), QStringLiteral("Total"));
        EXPECT_EQ(Utf8(tabla->item(6, 3)->text()), FormatoDecimales(total, 2, regional.separadorDecimal));
    };
    comprobar();
    ASSERT_EQ(tabla->rowCount(), 7);
    EXPECT_EQ(Utf8(tabla->item(2, 3)->text()),
              GetParam() ? std::string("18,05") : std::string("18.05"));   // the peak block

    Escribir("DTd", "5");
    Pulsar("Option2");   // refused: the duration is not above the step
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    comprobar();
    QTest::keyClick(ventana_.get(), Qt::Key_L, Qt::ControlModifier);   // Nuevo
    comprobar();
}

// Ctrl+C, the button and the context menu copy the whole table as text and
// as HTML, each number in 15 significant digits with the regional separator.
TEST_P(TablaRegional, CopiaTextoYHtmlConQuinceCifras) {
    const ConfiguracionRegional regional = ventana_->Regional();
    Mostrar();
    CorridaTipica();
    ventana_->AbrirTabla();
    TablaBloquesVentana* ventanaTabla = ventana_->VentanaTabla();
    const std::vector<double> bloques = BloquesAceptados();
    const std::function<void()> formas[] = {
        [&] { QTest::keyClick(ventanaTabla->Tabla(), Qt::Key_C, Qt::ControlModifier); },
        [&] { QTest::mouseClick(ventanaTabla->BotonCopiar(), Qt::LeftButton); },
        [&] {
            ASSERT_TRUE(ventanaTabla->Tabla()->actions().contains(ventanaTabla->AccionCopiar()));
            ventanaTabla->AccionCopiar()->trigger();
        },
    };
    for (const auto& copiar : formas) {
        QGuiApplication::clipboard()->clear();
        QApplication::setActiveWindow(ventanaTabla);
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventanaTabla));
        copiar();
        const QMimeData* datos = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(datos, nullptr);
        const QStringList lineas = datos->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lineas.size(), 8);
        EXPECT_EQ(lineas[0], QStringLiteral("Bloque\tInicio (min)\tFin (min)\tLluvia (mm)\tIntensidad (mm/h)"));
        double total = 0;
        for (int k = 0; k < 6; ++k) {
            const QStringList celdas = lineas[k + 1].split('\t');
            ASSERT_EQ(celdas.size(), 5);
            EXPECT_EQ(Utf8(celdas[3]), FormatoGeneral(bloques[k], regional));
            // A spreadsheet under the same settings reads the block back.
            const auto leido = LeerNumeroRegional(Utf8(celdas[3]), regional);
            ASSERT_TRUE(leido.has_value());
            EXPECT_NEAR(*leido, bloques[k], 1e-13 * bloques[k]);
            total += bloques[k];
        }
        EXPECT_EQ(lineas[7], QStringLiteral("Total\t\t\t%1\t").arg(QString::fromStdString(FormatoGeneral(total, regional))));
        ASSERT_TRUE(datos->hasHtml());
        const QString html = datos->html();
        EXPECT_TRUE(html.startsWith(QStringLiteral("<table>")));
        EXPECT_EQ(html.count(QStringLiteral("<tr>")), 8);
        EXPECT_TRUE(html.contains(QStringLiteral("<th>Lluvia (mm)</th>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<td>%1</td>").arg(QString::fromStdString(FormatoGeneral(bloques[2], regional)))));
    }
}

INSTANTIATE_TEST_SUITE_P(Separadores, TablaRegional, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "coma" : "punto"; });

// Each shape of the dialog from the keyboard (Alt+T F, the shape's access
// key, the SCS type or the peak, the area and the rainfall factor, Return):
// the window's storm is the one pluvenco-cli gives with the same options.
TEST_F(MenuTormenta, LaFormaDesdeElTecladoDaLaTormentaDelCli) {
    Crear(RegionalComa());
    Mostrar();
    CorridaTipica();
    struct Caso {
        Qt::Key forma;
        int tipo;               // index of the SCS type, -1 for the other shapes
        const char* pico;       // typed when the shape takes one
        const char* superficie;
        const char* factor;
        const char* duracion;
        QStringList cli;
        Forma esperada;
    };
    const Caso casos[] = {
        {Qt::Key_C, -1, "0,375", "", "", "60", {"--order", "chicago", "--peak", "0.375"}, {Orden::Chicago, 0.375}},
        {Qt::Key_A, -1, "0.3", "", "", "60", {"--order", "general", "--peak", "0.3"}, {Orden::General, 0.3}},
        {Qt::Key_C, -1, "1", "", "", "60", {"--order", "chicago", "--peak", "1"}, {Orden::Chicago, 1.0}},
        {Qt::Key_S, 2, nullptr, "100", "1,2", "1440", {"--order", "scs-ii", "--area", "100", "--factor", "1.2"},
         {Orden::ScsII, std::nullopt, 100.0, 1.2}},
        {Qt::Key_S, 1, nullptr, "", "", "1440", {"--order", "scs-ia"},
         {Orden::ScsIA, std::nullopt, std::nullopt, std::nullopt}},
        {Qt::Key_C, -1, "0,375", "1000", "", "1440", {"--order", "chicago", "--peak", "0.375", "--area", "1000"},
         {Orden::Chicago, 0.375, 1000.0, std::nullopt}},
        {Qt::Key_A, -1, "0,375", "", "0.8", "1440", {"--order", "general", "--peak", "0.375", "--factor", "0.8"},
         {Orden::General, 0.375, std::nullopt, 0.8}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(Utf8(caso.cli.join(' ')));
        Escribir("DTd", caso.duracion);
        const QStringList tormenta{"--curve", "dgc", "--p24", "100", "--fr", "10",
                                   "--duration", caso.duracion, "--step", "10"};
        bool visto = false;
        AlAbrirseElDialogo([&](QDialog& dialogo) {
            visto = true;
            EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Forma de la tormenta"));
            auto& forma = static_cast<DialogoForma&>(dialogo);
            QTest::keyClick(&dialogo, caso.forma, Qt::AltModifier);
            // An access key clicks its button after a short press animation.
            QRadioButton* elegido = caso.forma == Qt::Key_S   ? forma.Scs()
                                    : caso.forma == Qt::Key_C ? forma.Chicago()
                                                              : forma.Alternados();
            EXPECT_TRUE(QTest::qWaitFor([&] { return elegido->isChecked(); }, 2000));
            // The type is chosen only for SCS, and the peak only for the others.
            EXPECT_EQ(forma.TipoScs()->isEnabled(), caso.tipo >= 0);
            EXPECT_EQ(forma.Pico()->isEnabled(), caso.tipo < 0);
            if (caso.tipo >= 0) {
                QTest::keyClick(&dialogo, Qt::Key_T, Qt::AltModifier);
                EXPECT_EQ(QApplication::focusWidget(), forma.TipoScs());
                forma.TipoScs()->setCurrentIndex(caso.tipo);
            } else {
                QTest::keyClick(&dialogo, Qt::Key_P, Qt::AltModifier);
                QWidget* foco = QApplication::focusWidget();
                ASSERT_NE(foco, nullptr);
                EXPECT_EQ(foco->objectName(), QStringLiteral("Pico"));
                QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(foco, QString::fromLatin1(caso.pico));
            }
            QTest::keyClick(&dialogo, Qt::Key_U, Qt::AltModifier);
            ASSERT_EQ(QApplication::focusWidget(), forma.Superficie());
            QTest::keyClick(forma.Superficie(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(forma.Superficie(), Qt::Key_Delete);
            QTest::keyClicks(forma.Superficie(), QString::fromLatin1(caso.superficie));
            QTest::keyClick(&dialogo, Qt::Key_F, Qt::AltModifier);
            ASSERT_EQ(QApplication::focusWidget(), forma.Factor());
            QTest::keyClick(forma.Factor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(forma.Factor(), Qt::Key_Delete);
            QTest::keyClicks(forma.Factor(), QString::fromLatin1(caso.factor));
            QTest::keyClick(forma.Factor(), Qt::Key_Return);
        });
        AbrirMenuTormenta(Qt::Key_F);
        ASSERT_TRUE(visto);
        const Forma& elegida = ventana_->FormaElegida();
        EXPECT_EQ(elegida.orden, caso.esperada.orden);
        EXPECT_EQ(elegida.pico, caso.esperada.pico);
        EXPECT_EQ(elegida.area, caso.esperada.area);
        EXPECT_EQ(elegida.factor, caso.esperada.factor);
        EXPECT_EQ(ventana_->UltimaAceptada().tormenta.forma.orden, caso.esperada.orden);
        EXPECT_EQ(ventana_->UltimaAceptada().tormenta.forma.area, caso.esperada.area);
        EXPECT_EQ(BloquesAceptados(), BloquesCli(tormenta + caso.cli));
        EXPECT_TRUE(caja_->mensajes.empty());
    }
}

// A peak outside 0..1, or an area or factor that is not a number above 0,
// is refused inside the dialog on its own field, with the range; Escape
// then closes it and nothing changes.
TEST_F(MenuTormenta, UnValorMaloSeRechazaEnSuCampoYEscapeNoCambiaNada) {
    Mostrar();
    CorridaTipica();
    const std::vector<double> antes = BloquesAceptados();
    enum class CampoDialogo { Pico, Superficie, Factor };
    struct Caso {
        CampoDialogo campo;
        const char* texto;
    };
    using enum CampoDialogo;
    const Caso casos[] = {{Pico, "1,5"},      {Pico, "-0.1"},       {Pico, "abc"},      {Pico, ""},
                          {Pico, "0.5 min"},  {Superficie, "0"},    {Superficie, "-3"}, {Superficie, "abc"},
                          {Superficie, "5 km"}, {Factor, "0"},      {Factor, "x"},      {Factor, "-1"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        bool visto = false;
        AlAbrirseElDialogo([&](QDialog& dialogo) {
            auto& forma = static_cast<DialogoForma&>(dialogo);
            QLineEdit* campo = forma.Pico();
            QStringList palabras{QStringLiteral("de 0 a 1")};
            if (caso.campo == CampoDialogo::Pico) {
                // The peak is asked of the Chicago storm.
                QTest::keyClick(&dialogo, Qt::Key_C, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor([&] { return forma.Chicago()->isChecked(); }, 2000));
            } else {
                const bool superficie = caso.campo == CampoDialogo::Superficie;
                campo = superficie ? forma.Superficie() : forma.Factor();
                palabras = {superficie ? QStringLiteral("superficie de la cuenca") : QStringLiteral("factor de lluvia"),
                            QStringLiteral("mayor que 0")};
            }
            campo->setFocus();
            campo->clear();
            QTest::keyClicks(campo, QString::fromLatin1(caso.texto));
            QTest::keyClick(campo, Qt::Key_Return);
            EXPECT_TRUE(dialogo.isVisible());
            EXPECT_TRUE(forma.Error()->isVisibleTo(&dialogo));
            for (const QString& palabra : palabras) {
                EXPECT_TRUE(forma.Error()->text().contains(palabra)) << Utf8(forma.Error()->text());
            }
            EXPECT_EQ(QApplication::focusWidget(), campo);
            visto = true;
            QTest::keyClick(campo, Qt::Key_Escape);
        });
        ventana_->ElegirFormaTormenta();
        ASSERT_TRUE(visto);
        EXPECT_EQ(BloquesAceptados(), antes);
        const Forma& elegida = ventana_->FormaElegida();
        EXPECT_EQ(elegida.orden, Orden::General);
        EXPECT_FALSE(elegida.pico.has_value());
        EXPECT_FALSE(elegida.area.has_value());
        EXPECT_FALSE(elegida.factor.has_value());
        EXPECT_EQ(ventana_->UltimaAceptada().tormenta.forma.orden, Orden::General);
        EXPECT_TRUE(caja_->mensajes.empty());
    }
}

// Each shape proposes its own peak until the user types one.
TEST_F(MenuTormenta, CadaFormaProponeSuPico) {
    Crear(RegionalComa());
    DialogoForma dialogo(ventana_->FormaElegida(), ventana_->Regional(), ventana_.get());
    EXPECT_TRUE(dialogo.Alternados()->isChecked());
    EXPECT_EQ(dialogo.Pico()->text(), QStringLiteral("0,5"));
    dialogo.Chicago()->setChecked(true);
    EXPECT_EQ(dialogo.Pico()->text(), QStringLiteral("0,375"));
    dialogo.Pico()->clear();
    QTest::keyClicks(dialogo.Pico(), QStringLiteral("0,25"));
    dialogo.Alternados()->setChecked(true);
    EXPECT_EQ(dialogo.Pico()->text(), QStringLiteral("0,25"));
}

// A refused storm from the dialog shows the window's message, as an order
// button does, and the saves keep the storm accepted before.
TEST_F(MenuTormenta, UnaTormentaRechazadaDesdeElDialogoDaElMensajeDeLaVentana) {
    Mostrar();
    CorridaTipica();
    const std::vector<double> antes = BloquesAceptados();
    Escribir("ATd", "0.5");
    AlAbrirseElDialogo([](QDialog& dialogo) { QTest::keyClick(&dialogo, Qt::Key_Return); });
    ventana_->ElegirFormaTormenta();
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_EQ(caja_->mensajes[0], QStringLiteral(" !Delta de Tiempo Incorrecto¡ "));
    EXPECT_EQ(BloquesAceptados(), antes);
}

// The area and factor get the warnings every front end gives them: a text
// grouped in thousands ("1.000" where '.' groups them) is taken as read and
// warned as the main window's fields are, and a storm scaled by a factor
// outside 0,5..2 or over more than 10 000 km² is made with the core's
// warning on the notice line. The order buttons do not scale, and say nothing.
TEST_F(MenuTormenta, SuperficieYFactorDanLosAvisosDelNucleo) {
    Crear(RegionalComa());
    Mostrar();
    CorridaTipica();
    struct Caso {
        const char* superficie;
        const char* factor;
        std::optional<double> area, multiplica;
        QStringList avisos;
    };
    const Caso casos[] = {
        {"1.000", "", 1.0, std::nullopt,
         {"Superficie '1.000' se lee como 1; si es mil, escriba 1000"}},
        {"", "1.500", std::nullopt, 1.5,
         {"Factor de lluvia '1.500' se lee como 1,5; si es mil quinientos, escriba 1500"}},
        {"", "3", std::nullopt, 3.0,
         {"El factor de lluvia 3 está fuera de 0,5 a 2: compruebe que multiplica la lluvia como quiere"}},
        {"", "1e9", std::nullopt, 1e9,
         {"La tormenta llueve 18049034065 mm en 10 min, más que la mayor lluvia registrada en el mundo en ese "
          "tiempo (unos 180 mm): compruebe los parámetros de la curva",
          "El factor de lluvia 1000000000 está fuera de 0,5 a 2: compruebe que multiplica la lluvia como quiere"}},
        {"20000", "", 20000.0, std::nullopt,
         {QStringLiteral("La superficie de 20000 km² pasa de 10000 km²: la reducción areal K_A de la 5.2-IC "
                         "no está pensada para cuencas tan grandes")}},
        {"2,5", "0,8", 2.5, 0.8, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.superficie) + " / " + caso.factor);
        AlAbrirseElDialogo([&](QDialog& dialogo) {
            auto& forma = static_cast<DialogoForma&>(dialogo);
            forma.Superficie()->setText(QString::fromLatin1(caso.superficie));
            forma.Factor()->setText(QString::fromLatin1(caso.factor));
            QTest::keyClick(&dialogo, Qt::Key_Return);
        });
        ventana_->ElegirFormaTormenta();
        EXPECT_TRUE(caja_->mensajes.empty());
        EXPECT_EQ(ventana_->FormaElegida().area, caso.area);
        EXPECT_EQ(ventana_->FormaElegida().factor, caso.multiplica);
        EXPECT_EQ(ventana_->UltimaAceptada().tormenta.forma.area, caso.area);
        EXPECT_EQ(ventana_->Avisos()->Avisos(), caso.avisos);
        if (caso.area == 1.0) {
            ASSERT_TRUE(ventana_->grab().save(QStringLiteral(PLUVENCO_CARPETA_CAPTURAS "/superficie-miles.png")));
        }
        Pulsar("Option1");
        EXPECT_TRUE(ventana_->Avisos()->Avisos().isEmpty()) << Utf8(ventana_->Avisos()->Avisos().join('|'));
    }
}

// An SCS storm is a day long: another duration gets the core's message, as
// any refused storm from the dialog does.
TEST_F(MenuTormenta, UnaTormentaScsQueNoDuraUnDiaSeRechaza) {
    Mostrar();
    CorridaTipica();
    const std::vector<double> antes = BloquesAceptados();
    AlAbrirseElDialogo([](QDialog& dialogo) {
        static_cast<DialogoForma&>(dialogo).Scs()->setChecked(true);
        QTest::keyClick(&dialogo, Qt::Key_Return);
    });
    ventana_->ElegirFormaTormenta();
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_EQ(caja_->mensajes[0],
              QStringLiteral(" !Las tormentas SCS son de 24 horas: la duración debe ser 1440 min¡ "));
    EXPECT_EQ(BloquesAceptados(), antes);
}

}  // namespace
}  // namespace pluvenco::prueba
