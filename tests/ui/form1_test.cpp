// The main window: its layout, load, the distribution command as the user
// runs it, New and the curve-type switch.

#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenuBar>
#include <QTemporaryDir>

#include <cstring>

#include "apoyo_ventana.h"
#include "grafico_widget.h"
#include "mensajes.h"

namespace pluvenco::prueba {
namespace {

using Form1Prueba = VentanaPrueba;

// The window as the fixture builds it, before any input. The typical-equation curve type is chosen
// and only its frame is shown. None of the three distribution buttons is checked. Every input
// field and result label is empty, the three axis labels read "0", and the graph holds nothing.
TEST_F(Form1Prueba, AbreConLaEcuacionTipicaLosCamposVaciosYSinGrafico) {
    EXPECT_EQ(ventana_->windowTitle(),
              QStringLiteral("Programa de distribución de lluvia por Pluvenco Alternados"));
    EXPECT_TRUE(Control<QRadioButton>("TipoMo")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("TipoFR")->isChecked());
    // isVisibleTo(ventana_) asks whether the control would show once its window does, so this
    // holds even before Mostrar has shown the window.
    EXPECT_TRUE(Control("Montana")->isVisibleTo(ventana_.get()));
    EXPECT_FALSE(Control("FRame")->isVisibleTo(ventana_.get()));
    EXPECT_FALSE(ventana_->EstadoTormenta().CurvaDGC);
    for (const char* opcion : {"Option1", "Option2", "Option3"}) {
        EXPECT_FALSE(Control<QRadioButton>(opcion)->isChecked()) << opcion;
    }
    for (const char* campo : {"ATd", "DTd", "PDd", "FRd", "a", "b", "c", "d"}) {
        EXPECT_TRUE(Campo(campo)->text().isEmpty()) << campo;
    }
    for (const char* valor : {"xx", "yy", "y1", "y2", "y3", "yint", "y1i", "y2i", "y3i"}) {
        EXPECT_TRUE(Texto(valor).isEmpty()) << valor;
    }
    for (const char* cero : {"Label9", "Label10", "Label14"}) EXPECT_EQ(Texto(cero), "0");
    EXPECT_TRUE(ventana_->Grafico()->Grafico().Vacio());
}

// The working folder is moved to a temporary folder before Crear runs. So if it ends at the
// executable's folder, the window set up there put it back; canonicalPath on both sides keeps
// symlinks from making equal folders differ.
TEST_F(Form1Prueba, ElDirectorioDeTrabajoEsLaCarpetaDelPrograma) {
    QTemporaryDir otra;
    ASSERT_TRUE(QDir::setCurrent(otra.path()));
    Crear();
    EXPECT_EQ(QDir::current().canonicalPath(),
              QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}

// The window is fixed at its minimum size: a 591 by 574 central area with the menu bar on top. The
// bar's height comes from its own size hint, so the expected height follows the font and style in
// use. Maximize, minimize and close stay available.
TEST_F(Form1Prueba, VentanaASuTamanoMinimoYCentrada) {
    const int altoMenu = ventana_->menuBar()->sizeHint().height();
    EXPECT_EQ(ventana_->minimumSize(), ventana_->size());
    EXPECT_EQ(ventana_->size(), QSize(591, 574 + altoMenu));
    EXPECT_EQ(ventana_->centralWidget()->size(), QSize(591, 574));
    EXPECT_TRUE(ventana_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(ventana_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(ventana_->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    Mostrar();
    const QRect pantalla = ventana_->screen()->availableGeometry();
    // Once shown, the window's centre and the screen's usable centre may differ by at most 40
    // pixels, counted as x distance plus y distance.
    EXPECT_LE((ventana_->geometry().center() - pantalla.center()).manhattanLength(), 40);
    EXPECT_EQ(ventana_->font().family(), QStringLiteral("Liberation Sans"));
    // font() only tells what family was asked for; QFontInfo tells what was actually resolved. So
    // a system without Liberation Sans fails here rather than drawing with a substitute.
    EXPECT_EQ(QFontInfo(ventana_->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(ventana_->font().pointSize(), 8);
}

// Every control in its container and wholly inside it. Where inside is the
// layout's own business: NingunTextoCortadoNiControlesSolapados checks that
// no caption is cut and no control covers another.
TEST_F(Form1Prueba, CadaControlEnSuMarcoYEntero) {
    // Each pair is a control's object name and the object name its direct parent must have;
    // "cliente" holds the top-level frames and pictures.
    const std::pair<const char*, const char*> tabla[] = {
        {"Tipo", "cliente"},     {"Montana", "cliente"}, {"FRame", "cliente"},   {"Frame1", "cliente"},
        {"Dist", "cliente"},     {"Graf", "cliente"},    {"Image1", "cliente"},  {"Image2", "cliente"},
        {"Image3", "cliente"},   {"TipoMo", "Tipo"},     {"TipoFR", "Tipo"},     {"c", "Montana"},
        {"b", "Montana"},        {"Label13", "Montana"}, {"a", "Montana"},       {"d", "Montana"},
        {"Image5", "Montana"},   {"PDd", "FRame"},       {"FRd", "FRame"},       {"Image4", "FRame"},
        {"DTd", "Frame1"},       {"ATd", "Frame1"},      {"Option1", "Dist"},    {"Option2", "Dist"},
        {"Option3", "Dist"},
    };
    for (const auto& [nombre, contenedor] : tabla) {
        QWidget* control = Control(nombre);
        ASSERT_NE(control, nullptr) << nombre;
        // parentWidget() is the direct parent. A control wrapped in an extra widget between it and
        // its frame fails here.
        EXPECT_EQ(control->parentWidget()->objectName(), contenedor) << nombre;
    }
    for (const char* nombre : {"cliente", "Tipo", "Montana", "FRame", "Frame1", "Dist"}) {
        QWidget* marco = Control(nombre);
        // Direct children only: their geometry is in the frame's own coordinates, which is what
        // rect().contains() compares against.
        for (QWidget* hijo : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(marco->rect().contains(hijo->geometry()))
                << nombre << ": " << hijo->objectName().toStdString();
        }
    }
}

// Every caption whole, and no two controls of a container on top of each
// other, except where the layout itself puts them so: the two curve frames
// share one rectangle, and TipoMo / TipoFR and Label13 / a overlap by one
// pixel (735 twips against 720).
TEST_F(Form1Prueba, NingunTextoCortadoNiControlesSolapados) {
    Mostrar();
    const auto botones = ventana_->findChildren<QRadioButton*>();
    // Five radio buttons in all: TipoMo, TipoFR and Option1 to Option3. Adding one means raising
    // this count.
    ASSERT_EQ(botones.size(), 5);
    for (QRadioButton* boton : botones) {
        // A width below the size hint would cut the caption. The right edge must also stay inside
        // contentsRect, which excludes the group box's frame.
        EXPECT_GE(boton->width(), boton->sizeHint().width()) << boton->objectName().toStdString();
        EXPECT_LE(boton->geometry().right(), boton->parentWidget()->contentsRect().right())
            << boton->objectName().toStdString();
    }
    for (QLabel* etiqueta : ventana_->findChildren<QLabel*>()) {
        // Labels with no text yet have nothing to cut, so they are skipped.
        if (etiqueta->text().isEmpty()) continue;
        EXPECT_GE(etiqueta->width(), etiqueta->sizeHint().width())
            << etiqueta->objectName().toStdString();
    }
    for (const char* nombre : {"cliente", "Tipo", "Montana", "FRame", "Frame1", "Dist"}) {
        const auto hijos = Control(nombre)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Starting j at i + 1 checks each pair once and never a control against itself.
        for (int i = 0; i < hijos.size(); ++i) {
            for (int j = i + 1; j < hijos.size(); ++j) {
                const QString a = hijos[i]->objectName(), b = hijos[j]->objectName();
                const QStringList par{a, b};
                // QStringList::contains finds a name whatever its place in the pair, so each
                // allowed overlap is skipped in either order.
                if (par.contains("FRame") && par.contains("Montana")) continue;
                if (par.contains("TipoMo") && par.contains("TipoFR")) continue;
                if (par.contains("Label13") && par.contains("a")) continue;
                EXPECT_FALSE(hijos[i]->geometry().intersects(hijos[j]->geometry()))
                    << nombre << ": " << a.toStdString() << " / " << b.toStdString();
            }
        }
    }
}

// Labels that size themselves: one line 13 pixels high, the whole text visible.
TEST_F(Form1Prueba, EtiquetasAutomaticasConSuTexto) {
    // One row per self-sizing label: its object name, its exact text and its exact tooltip. An
    // empty tooltip means the label must have none.
    struct Fila {
        const char* nombre;
        QString texto;
        QString ayuda;
    };
    const Fila tabla[] = {
        {"Label18", "c =", ""},
        {"Label17", "b =", ""},
        {"Label11", "d =", ""},
        {"Label1", "P (precipitación)",
         "Precipitación máxima en 24 horas para el periodo de retorno considerado"},
        {"Label5", "mm.", ""},
        {"Label2", "FR (factor regional)",
         "Factor Regional según la Instrucción de Carreteras 5.2 IC (Pulsar F1)"},
        {"Label4", "Duración de &Lluvia", "Duración total de la lluvia"},
        {"Label6", "min.", ""},
        {"Label3", "&Inter. de Tiempo",
         "Intervalo de tiempo de definición del hietograma"},
        {"Label7", "min.", ""},
        {"Label10", "0", ""},
        {"Label14", "0", ""},
        {"Label9", "0", ""},
        {"Label8", "Duración de lluvia (minutos)", ""},
    };
    for (const auto& fila : tabla) {
        auto* etiqueta = Control<QLabel>(fila.nombre);
        ASSERT_NE(etiqueta, nullptr);
        EXPECT_EQ(etiqueta->text(), fila.texto) << fila.nombre;
        EXPECT_EQ(etiqueta->toolTip(), fila.ayuda) << fila.nombre;
        // Every one of these labels is one line of 13 pixels, whatever the length of its text.
        EXPECT_EQ(etiqueta->height(), 13) << fila.nombre;
        EXPECT_GE(etiqueta->width(), etiqueta->sizeHint().width()) << fila.nombre;
    }
}

TEST_F(Form1Prueba, TitulosDeMarcosYBotones) {
    // Titles and captions are compared exactly, including the trailing space in TipoMo's caption.
    const std::pair<const char*, QString> tabla[] = {
        {"Tipo", "Tipo de Curva Intensidad Duración Frecuencia"},
        {"Montana", "Para ecuaciones típicas de la curva IDF"},
        {"FRame", "Según la Dirección General de Carreteras"},
        {"Frame1", "Datos de Distribución"},
        {"Dist", "Tipo de Distribucción"},
    };
    for (const auto& [nombre, titulo] : tabla) {
        EXPECT_EQ(Control<QGroupBox>(nombre)->title(), titulo) << nombre;
    }
    const std::pair<const char*, QString> botones[] = {
        {"TipoMo", "Para ecuaciones típicas de la curva IDF "},
        {"TipoFR", "Según la Dirección General de Carreteras (Sólo España)"},
        {"Option1", "&General"},
        {"Option2", "&Centrada"},
        {"Option3", "General &Media"},
    };
    for (const auto& [nombre, texto] : botones) {
        EXPECT_EQ(Control<QRadioButton>(nombre)->text(), texto) << nombre;
    }
}

TEST_F(Form1Prueba, MenusConSusAtajos) {
    // An empty QKeySequence, as for Acer, means the action must have no shortcut at all.
    const std::tuple<const char*, QString, QKeySequence> tabla[] = {
        {"New", "&Nuevo", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"SWMM", "Guardar para SW&MM...", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"EntradaSWMM", "Guardar para S&WMM (.inp)...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
        {"HecRas", "Guardar para &HEC-RAS...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)},
        {"Guardar", "Guardar &Resultados...", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Exit", "&Salir", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"Help", "&Ayuda del FR", QKeySequence(Qt::Key_F1)},
        {"Acer", "A&cerca del Programa", QKeySequence()},
        {"ExportarPdf", "Exportar &PDF...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"Imprimir", "&Imprimir...", QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    for (const auto& [nombre, texto, atajo] : tabla) {
        QAction* accion = Accion(nombre);
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->text(), texto) << nombre;
        EXPECT_EQ(accion->shortcut(), atajo) << nombre;
    }
    const auto menus = ventana_->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&Archivo");
    EXPECT_EQ(menus[1]->text(), "&Tormenta");
    EXPECT_EQ(menus[2]->text(), "Ay&uda");
    const auto archivo = menus[0]->menu()->actions();
    // The File menu has nine entries. Entry 0 is not checked by name here; entry 7 must be a
    // separator, so Exit sits alone at the end.
    ASSERT_EQ(archivo.size(), 9);
    EXPECT_EQ(archivo[1]->objectName(), "SWMM");
    EXPECT_EQ(archivo[2]->objectName(), "EntradaSWMM");
    EXPECT_EQ(archivo[3]->objectName(), "HecRas");
    EXPECT_EQ(archivo[4]->objectName(), "Guardar");
    EXPECT_EQ(archivo[5]->objectName(), "ExportarPdf");
    EXPECT_EQ(archivo[6]->objectName(), "Imprimir");
    EXPECT_TRUE(archivo[7]->isSeparator());
    EXPECT_EQ(archivo[8]->objectName(), "Exit");
}

// The typical run's labels follow from yy = 20 mm in 10-minute steps. y1, y2 and y3 are a quarter,
// half and three quarters of yy: 5, 10, 15. yint is yy × 60 / 10 = 120 mm/h, and its quarters are
// 30, 60 and 90.
TEST_F(Form1Prueba, CorridaTipicaLlenaLasEtiquetasYSueltaLosBotones) {
    CorridaTipica();
    const std::pair<const char*, const char*> esperadas[] = {
        {"xx", "60"}, {"yy", "20"},    {"y1", "5"},   {"y2", "10"}, {"y3", "15"},
        {"yint", "120"}, {"y1i", "30"}, {"y2i", "60"}, {"y3i", "90"},
    };
    for (const auto& [etiqueta, texto] : esperadas) EXPECT_EQ(Texto(etiqueta), texto) << etiqueta;
    for (const char* opcion : {"Option1", "Option2", "Option3"}) {
        EXPECT_FALSE(Control<QRadioButton>(opcion)->isChecked()) << opcion;
    }
    const TormentaVentana& t = ventana_->EstadoTormenta();
    ASSERT_EQ(t.NumIntervalos, 6);
    const double general[] = {3.565, 5.314, 18.049, 7.405, 4.241, 3.093};
    // The tolerance of 0.0005 is half the last digit of the expected values, which are given to
    // three decimals.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(t.Hietograma[k], general[k], 0.0005) << k + 1;
    EXPECT_TRUE(caja_->mensajes.empty());
    EXPECT_FALSE(ventana_->Grafico()->Grafico().Vacio());

    // The released button runs again when pressed again.
    Pulsar("Option2");
    // Centrada's first block must equal the mean of General's first and last blocks: (3.565 +
    // 3.093) / 2 = 3.329. The tolerance is wider because both inputs are already rounded.
    EXPECT_NEAR(ventana_->EstadoTormenta().Hietograma[0], (3.565 + 3.093) / 2, 0.001);
    EXPECT_FALSE(Control<QRadioButton>("Option2")->isChecked());
}

// The storm with step 7 (shortened to 60/9): labels in the general number
// format under the regional decimal separator.
struct CasoRegional {
    // Case name, shown by PrintTo and used in the test name.
    const char* nombre;
    // The regional settings the window is built with for this case.
    ConfiguracionRegional regional;
    // The expected texts of the depth labels y1 to y3, the intensity labels y1i to y3i and the
    // step field, written with this case's decimal separator.
    const char* y1;
    const char* y2;
    const char* y3;
    const char* y1i;
    const char* y2i;
    const char* y3i;
    const char* atd;
    // Without PrintTo, gtest would print the struct's raw bytes; this prints just "punto" or
    // "coma".
    friend void PrintTo(const CasoRegional& caso, std::ostream* os) { *os << caso.nombre; }
};

class PasoSiete : public VentanaPrueba, public ::testing::WithParamInterface<CasoRegional> {
protected:
    // The window is rebuilt with the case's regional settings before each test.
    void SetUp() override { Crear(GetParam().regional); }
};

// Depth 100 and FR 10 give yy = 15. A 60-minute storm asked for in 7-minute steps runs as 9 steps
// of 60/9 minutes, written back into ATd. Then y1 = 15/4 = 3.75, yint = 15 × 9 = 135, and y1i =
// 135/4 = 33.75.
TEST_P(PasoSiete, EtiquetasConElSeparadorRegional) {
    const CasoRegional& caso = GetParam();
    Pulsar("TipoFR");
    Escribir("PDd", "100");
    Escribir("FRd", "10");
    Escribir("DTd", "60");
    Escribir("ATd", "7");
    Pulsar("Option1");
    ASSERT_TRUE(caja_->mensajes.empty());
    EXPECT_EQ(ventana_->EstadoTormenta().NumIntervalos, 9);
    EXPECT_EQ(Texto("yy"), "15");
    EXPECT_EQ(Texto("y1"), caso.y1);
    EXPECT_EQ(Texto("y2"), caso.y2);
    EXPECT_EQ(Texto("y3"), caso.y3);
    EXPECT_EQ(Texto("yint"), "135");
    EXPECT_EQ(Texto("y1i"), caso.y1i);
    EXPECT_EQ(Texto("y2i"), caso.y2i);
    EXPECT_EQ(Texto("y3i"), caso.y3i);
    EXPECT_EQ(Campo("ATd")->text(), caso.atd);
    // Pressing again reads back what the window wrote: same storm, same texts.
    Pulsar("Option1");
    EXPECT_EQ(ventana_->EstadoTormenta().NumIntervalos, 9);
    EXPECT_EQ(Campo("ATd")->text(), caso.atd);
    EXPECT_EQ(Texto("y3i"), caso.y3i);
}

// The last argument names each instance by its case, so the two runs appear as .../punto and
// .../coma.
INSTANTIATE_TEST_SUITE_P(
    Separadores, PasoSiete,
    ::testing::Values(CasoRegional{"punto", RegionalPunto(), "3.75", "7.5", "11.25", "33.75",
                                   "67.5", "101.25", "6.66666666666667"},
                      CasoRegional{"coma", RegionalComa(), "3,75", "7,5", "11,25", "33,75",
                                   "67,5", "101,25", "6,66666666666667"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Form1Prueba, IntensidadNoEnteraConQuinceCifras) {
    // Depth top 15 over a step of 7 minutes: 900 / 7 mm/h.
    Pulsar("TipoFR");
    Escribir("PDd", "100");
    Escribir("FRd", "10");
    Escribir("DTd", "70");
    Escribir("ATd", "7");
    Pulsar("Option1");
    ASSERT_TRUE(caja_->mensajes.empty());
    // 15 × 60 / 7 = 128.571428…, shown with 15 significant digits as 128.571428571429, with a
    // point under the fixture's regional settings.
    EXPECT_EQ(Texto("yy"), "15");
    EXPECT_EQ(Texto("yint"), "128.571428571429");
}

// A run refused for a missing value must leave every earlier result exactly as it was. That covers
// the hietogram, the interval count, the labels, the number of graph elements and the graph's
// pixels; only HayError changes.
TEST_F(Form1Prueba, CorridaRechazadaDejaGraficoEtiquetasYHietograma) {
    CorridaTipica();
    const TormentaVentana antes = ventana_->EstadoTormenta();
    const auto figuras = ventana_->Grafico()->Grafico().Elementos().size();
    const QPixmap graficoAntes = ventana_->Grafico()->grab();

    Escribir("ATd", "");
    Pulsar("Option3");

    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_EQ(caja_->mensajes[0].toStdString(), std::string(mensajes::kFaltanValores));
    EXPECT_TRUE(ventana_->EstadoTormenta().HayError);
    EXPECT_EQ(ventana_->EstadoTormenta().Hietograma, antes.Hietograma);
    EXPECT_EQ(ventana_->EstadoTormenta().NumIntervalos, 6);
    EXPECT_EQ(Texto("yy"), "20");
    EXPECT_EQ(Texto("y3i"), "90");
    EXPECT_EQ(ventana_->Grafico()->Grafico().Elementos().size(), figuras);
    EXPECT_EQ(ventana_->Grafico()->grab().toImage(), graficoAntes.toImage());
    EXPECT_FALSE(Control<QRadioButton>("Option3")->isChecked());
}

TEST_F(Form1Prueba, UnClicDuranteElMensajeDeRechazoNoAnidaOtraCorrida) {
    CorridaTipica();
    Escribir("ATd", "");
    // Runs while the fake box shows the refusal message. It fills ATd with 20 and clicks Option2
    // from inside the first run.
    caja_->mientrasSeMuestra = [this] {
        Escribir("ATd", "20");
        Pulsar("Option2");
    };
    Pulsar("Option1");
    // One message, still 6 intervals and yint still 120: the click made inside the message did not
    // start a second run.
    EXPECT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_TRUE(ventana_->EstadoTormenta().HayError);
    EXPECT_EQ(ventana_->EstadoTormenta().NumIntervalos, 6);
    EXPECT_EQ(Texto("yint"), "120");
    for (const char* opcion : {"Option1", "Option2", "Option3"}) {
        EXPECT_FALSE(Control<QRadioButton>(opcion)->isChecked()) << opcion;
    }
    // Once the box is gone the buttons work again.
    Pulsar("Option2");
    // With ATd now 20 the press runs normally: 60 / 20 = 3 intervals.
    EXPECT_EQ(ventana_->EstadoTormenta().NumIntervalos, 3);
}

// CorridaTipica leaves TipoFR chosen. New clears fields, result labels and graph, but restores
// Label8's caption and Label9's "0". It keeps the curve type, the storm state and the last
// accepted storm of 6 blocks, so the save commands still have data.
TEST_F(Form1Prueba, NuevoVaciaGraficoCamposYEtiquetasPeroGuardaLaTormenta) {
    CorridaTipica();
    Accion("New")->trigger();
    for (const char* campo : {"ATd", "DTd", "PDd", "FRd", "a", "b", "c", "d"}) {
        EXPECT_TRUE(Campo(campo)->text().isEmpty()) << campo;
    }
    for (const char* valor : {"xx", "yy", "y1", "y2", "y3", "yint", "y1i", "y2i", "y3i"}) {
        EXPECT_TRUE(Texto(valor).isEmpty()) << valor;
    }
    EXPECT_TRUE(ventana_->Grafico()->Grafico().Vacio());
    EXPECT_EQ(Texto("Label8"), "Duración de lluvia (minutos)");
    EXPECT_EQ(Texto("Label9"), "0");
    // The curve type stays and the storm stays for the saves.
    EXPECT_TRUE(Control<QRadioButton>("TipoFR")->isChecked());
    EXPECT_TRUE(Control("FRame")->isVisibleTo(ventana_.get()));
    EXPECT_TRUE(ventana_->EstadoTormenta().CurvaDGC);
    EXPECT_EQ(ventana_->EstadoTormenta().NumIntervalos, 6);
    EXPECT_EQ(ventana_->UltimaAceptada().tormenta.Bloques(), 6);
}

TEST_F(Form1Prueba, CambiarCurvaGuardaLosTextosDeAmbosMarcos) {
    // Values written into the typical-equation frame before switching. Each frame keeps its own
    // field texts while hidden, and they are checked when it is shown again.
    Escribir("c", "1200");
    Escribir("b", "10");
    Pulsar("TipoFR");
    EXPECT_TRUE(ventana_->EstadoTormenta().CurvaDGC);
    EXPECT_TRUE(Control("FRame")->isVisibleTo(ventana_.get()));
    EXPECT_FALSE(Control("Montana")->isVisibleTo(ventana_.get()));
    Escribir("PDd", "80");
    Escribir("FRd", "9");
    Pulsar("TipoMo");
    EXPECT_FALSE(ventana_->EstadoTormenta().CurvaDGC);
    EXPECT_TRUE(Control("Montana")->isVisibleTo(ventana_.get()));
    EXPECT_FALSE(Control("FRame")->isVisibleTo(ventana_.get()));
    EXPECT_EQ(Campo("PDd")->text(), "80");
    EXPECT_EQ(Campo("FRd")->text(), "9");
    Pulsar("TipoFR");
    EXPECT_EQ(Campo("c")->text(), "1200");
    EXPECT_EQ(Campo("b")->text(), "10");
    // The two groups are separate: the curve type never touches the distribution buttons.
    for (const char* opcion : {"Option1", "Option2", "Option3"}) {
        EXPECT_FALSE(Control<QRadioButton>(opcion)->isChecked()) << opcion;
    }
}

}  // namespace
}  // namespace pluvenco::prueba
