#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "acerca.h"
#include "arranque.h"
#include "archivo_seguro.h"
#include "ayuda.h"
#include "comando_distribucion.h"
#include "avisos_ventana.h"
#include "colocacion.h"
#include "dialogo_forma.h"
#include "entrada_swmm.h"
#include "limites.h"
#include "linea_avisos.h"
#include "marcas_tiempo.h"
#include "grafico_widget.h"
#include "hoja_tormenta.h"
#include "imagenes_ventana.h"
#include "informe.h"
#include "nombre_tormenta.h"
#include "precipitacion_hecras.h"
#include "serie_swmm.h"
#include "tabla_bloques_ventana.h"


namespace pluvenco {
namespace {

// Positions are given in twips, as the window was laid out; 15 twips make one
// pixel at 96 dots per inch and Qt's high-DPI scaling does the rest.
int Px(int twips) { return (twips + 7) / 15; }
QRect Tw(int izquierda, int arriba, int ancho, int alto) {
    return {Px(izquierda), Px(arriba), Px(ancho), Px(alto)};
}

const QSize kCliente{Px(8865), Px(8610)};
// The chart's width at the window's smallest.
const int kAnchoGrafico = Px(6375);
// The notice line's band right of the logo, down to the window's edge.
const QRect kBandaAvisos = Tw(2760, 7740, 6000, 720);

// A label that sizes itself to its text on one line, 13 pixels high.
constexpr int kAltoEtiquetaAuto = 13;
constexpr const char* kPropiedadAuto = "pluvenco_auto";

void AjustarAuto(QLabel* etiqueta) {
    etiqueta->resize(etiqueta->sizeHint().width(), kAltoEtiquetaAuto);
}

QLabel* EtiquetaAuto(QWidget* padre, const char* nombre, const QString& texto, int izquierda,
                     int arriba) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setProperty(kPropiedadAuto, true);
    etiqueta->move(Px(izquierda), Px(arriba));
    AjustarAuto(etiqueta);
    return etiqueta;
}

QLabel* EtiquetaFija(QWidget* padre, const char* nombre, const QString& texto, QRect zona) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setGeometry(zona);
    return etiqueta;
}

QLineEdit* CampoTexto(QWidget* padre, const char* nombre, QRect zona) {
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(nombre);
    campo->setGeometry(zona);
    return campo;
}

QRadioButton* BotonOpcion(QWidget* padre, const char* nombre, const QString& texto, QRect zona) {
    auto* boton = new QRadioButton(texto, padre);
    boton->setObjectName(nombre);
    // The caption is never cut: where the window font needs more room than
    // the layout gives, the button grows to the right.
    zona.setWidth(std::max(zona.width(), boton->sizeHint().width()));
    boton->setGeometry(zona);
    return boton;
}

QGroupBox* Marco(QWidget* padre, const char* nombre, const QString& titulo, QRect zona) {
    auto* marco = new QGroupBox(titulo, padre);
    marco->setObjectName(nombre);
    marco->setGeometry(zona);
    return marco;
}

constexpr Campo kCamposGuardados[8] = {Campo::paso, Campo::duracion, Campo::p24, Campo::fr,
                              Campo::a,   Campo::b,   Campo::c,   Campo::d};
constexpr Etiqueta kEtiquetas[9] = {Etiqueta::duracion,   Etiqueta::topeProfundidad,  Etiqueta::cuartoProfundidad,
                                    Etiqueta::mitadProfundidad,   Etiqueta::tresCuartosProfundidad,  Etiqueta::topeIntensidad,
                                    Etiqueta::cuartoIntensidad,  Etiqueta::mitadIntensidad, Etiqueta::tresCuartosIntensidad};

// The question before ending with a storm never saved: "Salir sin guardar"
// or "Cancelar", which is the default.
bool PreguntarSalida(QWidget* padre, const QString& pregunta) {
    QMessageBox caja(QMessageBox::Question, QStringLiteral("Salir"), pregunta, QMessageBox::NoButton,
                     padre);
    auto* salir = caja.addButton(QStringLiteral("&Salir sin guardar"), QMessageBox::DestructiveRole);
    auto* quedarse = caja.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    caja.setDefaultButton(quedarse);
    caja.setEscapeButton(quedarse);
    caja.exec();
    return caja.clickedButton() == salir;
}

std::string ATexto(const QString& texto) { return texto.toStdString(); }
QString DeTexto(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

}  // namespace

Form1::Form1(ConfiguracionRegional regional, std::unique_ptr<DialogoGuardar> dialogo,
             std::unique_ptr<CajaMensajes> caja, std::unique_ptr<DialogoGuardar> dialogoGrafico,
             QWidget* padre, std::unique_ptr<DialogoGuardar> dialogoPdf)
    : QMainWindow(padre), regional_(std::move(regional)) {
    CargarRecursos();
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Programa de distribución de lluvia por Pluvenco Alternados"));
    // The program's icon is the application's (PrepararAplicacion); only a
    // window shown without it loads the icon again.
    if (QGuiApplication::windowIcon().isNull()) setWindowIcon(QIcon(QStringLiteral(":/imagenes/rana.svg")));
    setFont(QFont(QString::fromLatin1(kFuentePrograma), kPuntosFuente));
    // Title, system menu, minimize, maximize and close: the window grows,
    // and the chart takes the room it gains.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    dialogo_ = dialogo ? std::move(dialogo) : std::make_unique<DialogoGuardarQt>(this);
    caja_ = caja ? std::move(caja) : std::make_unique<CajaMensajesQt>(this);
    dialogo_->PonerFiltro(QStringLiteral("Texto (*.txt)"));
    dialogoGrafico_ = dialogoGrafico
                          ? std::move(dialogoGrafico)
                          : std::make_unique<DialogoGuardarQt>(this, QStringLiteral("DialogoGrafico"));
    dialogoGrafico_->PonerFiltro(QStringLiteral("Imagen PNG (*.png);;Imagen SVG (*.svg)"));
    dialogoGrafico_->PonerExtension(QString());
    // The sheet has a dialog of its own, with its own last folder and name.
    dialogoPdf_ = dialogoPdf ? std::move(dialogoPdf)
                             : std::make_unique<DialogoGuardarQt>(this, QStringLiteral("DialogoPdf"));
    dialogoPdf_->PonerFiltro(QStringLiteral("Documento PDF (*.pdf)"));
    dialogoPdf_->PonerExtension(QStringLiteral("pdf"));
    confirmarSalida = [this](const QString& pregunta) { return PreguntarSalida(this, pregunta); };
    elegirImpresora = [this](QPrinter& impresora) {
        QPrintDialog dialogo(&impresora, this);
        return dialogo.exec() == QDialog::Accepted;
    };

    CrearControles();
    CrearMenus();
    CrearMenuGrafico();
    OrdenarTabulacion();
    VigilarDatos();

    // The client area below the menu bar is 8865 x 8610 twips.
    // It opens at that size, its smallest.
    setMinimumSize(kCliente.width(), kCliente.height() + menuBar()->sizeHint().height());
    resize(minimumSize());
    Reubicar();
    CentrarEnPantalla();

    Cargar();
}

Form1::~Form1() {
    // The Help window is a top-level window of its own; it goes with this one.
    delete ayuda_.data();
}

void Form1::CrearControles() {
    auto* cliente = new QWidget(this);
    cliente->setObjectName("cliente");
    cliente->setMinimumSize(kCliente);
    cliente->installEventFilter(this);
    setCentralWidget(cliente);
    // Made in this order, which is also the order of the focus.
    CrearDatos(cliente);
    CrearDistribucion(cliente);
    CrearGrafico(cliente);

    connect(tipoFR_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) ElegirCurvaDGC();
    });
    connect(tipoMo_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) ElegirCurvaTipica();
    });

    // The menu shortcuts must reach the menu even while a field has the
    // focus: a line edit would otherwise keep Ctrl+E (end of line) for itself.
    for (QLineEdit* campo : campos_) campo->installEventFilter(this);
}

// The curve type, the fields of both relations, the duration and the step.
void Form1::CrearDatos(QWidget* cliente) {
    // Curve type.
    tipo_ = Marco(cliente, "Tipo", QStringLiteral("Tipo de Curva Intensidad Duración Frecuencia"),
                  Tw(1680, 240, 5775, 1215));
    tipoMo_ = BotonOpcion(tipo_, "TipoMo", QStringLiteral("Para ecuaciones típicas de la curva IDF "),
                          Tw(600, 360, 4335, 375));
    tipoFR_ = BotonOpcion(tipo_, "TipoFR",
                          QStringLiteral("Según la Dirección General de Carreteras (Sólo España)"),
                          Tw(600, 720, 4815, 375));
    grupoTipo_ = new QButtonGroup(tipo_);
    grupoTipo_->addButton(tipoMo_);
    grupoTipo_->addButton(tipoFR_);
    tipoMo_->setChecked(true);

    // Typical IDF equation.
    montana_ = Marco(cliente, "Montana", QStringLiteral("Para ecuaciones típicas de la curva IDF"),
                     Tw(840, 1680, 7455, 1575));
    EtiquetaAuto(montana_, "Label18", QStringLiteral("c ="), 360, 480);
    campos_[static_cast<int>(Campo::c)] = CampoTexto(montana_, "c", Tw(720, 480, 765, 315));
    EtiquetaAuto(montana_, "Label17", QStringLiteral("b ="), 1920, 480);
    campos_[static_cast<int>(Campo::b)] = CampoTexto(montana_, "b", Tw(2280, 480, 765, 315));
    EtiquetaFija(montana_, "Label13", QStringLiteral("a ="), Tw(360, 1080, 375, 255));
    campos_[static_cast<int>(Campo::a)] = CampoTexto(montana_, "a", Tw(720, 1080, 765, 315));
    EtiquetaAuto(montana_, "Label11", QStringLiteral("d ="), 1920, 1080);
    campos_[static_cast<int>(Campo::d)] = CampoTexto(montana_, "d", Tw(2280, 1080, 765, 315));
    auto* image5 = new ImagenSvg(QStringLiteral(":/imagenes/formula_tipica.svg"), montana_);
    image5->setObjectName("Image5");
    image5->setGeometry(Tw(3720, 360, 3270, 1065));

    // Road-drainage relation, on the same rectangle.
    frame_ = Marco(cliente, "FRame", QStringLiteral("Según la Dirección General de Carreteras"),
                   Tw(840, 1680, 7455, 1575));
    auto* label1 = EtiquetaAuto(frame_, "Label1", QStringLiteral("P (precipitación)"), 360, 480);
    label1->setToolTip(QStringLiteral(
        "Precipitación máxima en 24 horas para el periodo de retorno considerado"));
    campos_[static_cast<int>(Campo::p24)] = CampoTexto(frame_, "PDd", Tw(360, 840, 1000, 315));
    EtiquetaAuto(frame_, "Label5", QStringLiteral("mm."), 1440, 960);
    auto* label2 = EtiquetaAuto(frame_, "Label2", QStringLiteral("FR (factor regional)"), 1920, 480);
    label2->setToolTip(QStringLiteral(
        "Factor Regional según la Instrucción de Carreteras 5.2 IC (Pulsar F1)"));
    campos_[static_cast<int>(Campo::fr)] = CampoTexto(frame_, "FRd", Tw(2040, 840, 1000, 315));
    auto* image4 = new ImagenSvg(QStringLiteral(":/imagenes/formula_dgc.svg"), frame_);
    image4->setObjectName("Image4");
    image4->setGeometry(Tw(3480, 240, 3855, 1200));

    // Duration and time step.
    frame1_ = Marco(cliente, "Frame1", QStringLiteral("Datos de Distribución"),
                    Tw(720, 3480, 3375, 1095));
    auto* label4 = EtiquetaAuto(frame1_, "Label4", QStringLiteral("Duración de &Lluvia"), 240, 360);
    label4->setToolTip(QStringLiteral("Duración total de la lluvia"));
    campos_[static_cast<int>(Campo::duracion)] = CampoTexto(frame1_, "DTd", Tw(240, 600, 1000, 315));
    EtiquetaAuto(frame1_, "Label6", QStringLiteral("min."), 1320, 720);
    auto* label3 = EtiquetaAuto(frame1_, "Label3", QStringLiteral("&Inter. de Tiempo"), 1800, 360);
    label3->setToolTip(QStringLiteral("Intervalo de tiempo de definición del hietograma"));
    campos_[static_cast<int>(Campo::paso)] = CampoTexto(frame1_, "ATd", Tw(1800, 600, 1000, 315));
    EtiquetaAuto(frame1_, "Label7", QStringLiteral("min."), 2880, 720);
    label4->setBuddy(CampoDe(Campo::duracion));
    label3->setBuddy(CampoDe(Campo::paso));
}

void Form1::CrearDistribucion(QWidget* cliente) {
    // Distribution order: each button runs the command when it becomes selected.
    dist_ = Marco(cliente, "Dist", QStringLiteral("Tipo de Distribucción"),
                  Tw(4320, 3720, 4095, 855));
    const auto rotulo = [](Orden orden) { return QString::fromStdString(std::string(FichaDe(orden).rotulo)); };
    opciones_[0] = BotonOpcion(dist_, "Option1", rotulo(Orden::General), Tw(360, 360, 975, 255));
    opciones_[1] = BotonOpcion(dist_, "Option2", rotulo(Orden::Centrada), Tw(1440, 360, 975, 255));
    opciones_[2] = BotonOpcion(dist_, "Option3", rotulo(Orden::GeneralMedia), Tw(2520, 360, 1335, 255));
    grupoDist_ = new QButtonGroup(dist_);
    for (int i = 0; i < 3; ++i) {
        grupoDist_->addButton(opciones_[i]);
        const auto opcion = static_cast<Opcion>(i);
        connect(opciones_[i], &QRadioButton::toggled, this, [this, opcion](bool marcada) {
            // Releasing a button is not a command.
            if (marcada) Distribuir(opcion);
        });
    }
}

// The chart with its axes and labels, the logo and the notice line.
void Form1::CrearGrafico(QWidget* cliente) {
    // The chart and its axes.
    graf_ = new Graf(cliente);
    graf_->setGeometry(Tw(1200, 4800, 6375, 2415));
    auto* image1 = new TextoVertical(QStringLiteral("Lluvia (mm)"),
                                     TextoVertical::Sentido::HaciaArriba, cliente);
    image1->setObjectName("Image1");
    image1->setGeometry(Tw(360, 5340, 300, 1185));
    auto* image2 = new TextoVertical(QStringLiteral("Intensidad (mm/h)"),
                                     TextoVertical::Sentido::HaciaAbajo, cliente);
    image2->setObjectName("Image2");
    image2->setGeometry(Tw(8100, 5160, 300, 1740));

    auto ponerValor = [&](Etiqueta etiqueta, const char* nombre, int izquierda, int arriba,
                          bool centrada) {
        auto* valor = EtiquetaAuto(cliente, nombre, QString(), izquierda, arriba);
        if (centrada) valor->setAlignment(Qt::AlignCenter);
        etiquetas_[static_cast<int>(etiqueta)] = valor;
    };
    ponerValor(Etiqueta::topeProfundidad, "yy", 915, 4680, true);
    ponerValor(Etiqueta::tresCuartosProfundidad, "y3", 915, 5265, true);
    ponerValor(Etiqueta::mitadProfundidad, "y2", 915, 5850, true);
    ponerValor(Etiqueta::cuartoProfundidad, "y1", 915, 6435, true);
    EtiquetaAuto(cliente, "Label10", QStringLiteral("0"), 900, 7020);
    ponerValor(Etiqueta::topeIntensidad, "yint", 7680, 4680, false);
    ponerValor(Etiqueta::tresCuartosIntensidad, "y3i", 7680, 5280, false);
    ponerValor(Etiqueta::mitadIntensidad, "y2i", 7680, 5880, false);
    ponerValor(Etiqueta::cuartoIntensidad, "y1i", 7680, 6480, false);
    EtiquetaAuto(cliente, "Label14", QStringLiteral("0"), 7680, 7080);
    EtiquetaAuto(cliente, "Label9", QStringLiteral("0"), 960, 7320);
    ponerValor(Etiqueta::duracion, "xx", 7440, 7320, false);
    EtiquetaAuto(cliente, "Label8", QStringLiteral("Duración de lluvia (minutos)"), 3345, 7440);

    auto* image3 = new ImagenSvg(QStringLiteral(":/imagenes/logo.svg"), cliente);
    image3->setObjectName("Image3");
    image3->setGeometry(Tw(0, 7680, 2685, 915));

    // The notice line, under the time-axis title and right of the logo.
    avisos_ = new LineaAvisos(cliente);
    avisos_->setGeometry(kBandaAvisos);
    avisos_->alCambiarAlto = [this](int alto) { HacerSitioAvisos(alto); };

    // What follows the chart when the window grows, from where it stands at
    // the window's smallest.
    const struct {
        const char* nombre;
        double porX, porY;
    } seguidores[] = {{"yy", 0, 0},       {"y3", 0, 0.25},     {"y2", 0, 0.5},    {"y1", 0, 0.75},
                      {"Label10", 0, 1},  {"yint", 1, 0},      {"y3i", 1, 0.25},  {"y2i", 1, 0.5},
                      {"y1i", 1, 0.75},   {"Label14", 1, 1},   {"Image1", 0, 0.5}, {"Image2", 1, 0.5},
                      {"Label9", 0, 1},   {"xx", 1, 1},        {"Label8", 0.5, 1}, {"Image3", 0, 1}};
    seguidores_.push_back({graf_, graf_->geometry(), 0, 0, true});
    for (const auto& s : seguidores) {
        auto* control = cliente->findChild<QWidget*>(QLatin1String(s.nombre));
        seguidores_.push_back({control, control->geometry(), s.porX, s.porY, false});
    }
}

void Form1::CrearMenus() {
    auto* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName("Archivo");
    // Every entry has an access key; the program's own shortcuts come first
    // (shown in the menu), the desktop's standard ones work as well.
    auto* nuevo = archivo->addAction(QStringLiteral("&Nuevo"));
    nuevo->setObjectName("New");
    nuevo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(QKeySequence::New)});
    // The saves and the printed sheet are greyed until a storm is on screen.
    auto* swmm = guardarSWMM_ = archivo->addAction(QStringLiteral("Guardar para SW&MM..."));
    swmm->setObjectName("SWMM");
    swmm->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // The exact sections for a model, whatever the step.
    guardarEntradaSWMM_ = archivo->addAction(QStringLiteral("Guardar para S&WMM (.inp)..."));
    guardarEntradaSWMM_->setObjectName("EntradaSWMM");
    guardarEntradaSWMM_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    guardarHecRas_ = archivo->addAction(QStringLiteral("Guardar para &HEC-RAS..."));
    guardarHecRas_->setObjectName("HecRas");
    guardarHecRas_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    auto* guardar = guardarInforme_ = archivo->addAction(QStringLiteral("Guardar &Resultados..."));
    guardar->setObjectName("Guardar");
    guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    exportarPdf_ = archivo->addAction(QStringLiteral("Exportar &PDF..."));
    exportarPdf_->setObjectName("ExportarPdf");
    exportarPdf_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    imprimir_ = archivo->addAction(QStringLiteral("&Imprimir..."));
    imprimir_->setObjectName("Imprimir");
    imprimir_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    archivo->addSeparator()->setObjectName("Ceparador");
    auto* salir = archivo->addAction(QStringLiteral("&Salir"));
    salir->setObjectName("Exit");
    salir->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_Q)});

    // The storm's own commands, between the file and help menus.
    auto* menuTormenta = menuBar()->addMenu(QStringLiteral("&Tormenta"));
    menuTormenta->setObjectName("MenuTormenta");
    auto* tabla = menuTormenta->addAction(QStringLiteral("&Tabla de bloques"));
    tabla->setObjectName("TablaBloques");
    tabla->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    auto* forma = formaTormenta_ = menuTormenta->addAction(QStringLiteral("&Forma de la tormenta..."));
    forma->setObjectName("FormaTormenta");
    // Checked while the last storm is the dialog's shape.
    forma->setCheckable(true);
    // Until the next storm, what "Nuevo" cleared can be put back.
    deshacerNuevo_ = menuTormenta->addAction(QStringLiteral("&Deshacer Nuevo"));
    deshacerNuevo_->setObjectName("DeshacerNuevo");
    deshacerNuevo_->setShortcut(QKeySequence(QKeySequence::Undo));
    deshacerNuevo_->setEnabled(false);
    menuTormenta->addSeparator();
    comparar_ = menuTormenta->addAction(QStringLiteral("&Comparar"));
    comparar_->setObjectName("Comparar");
    comparar_->setToolTip(QStringLiteral("Deja la tormenta en pantalla en el gráfico para compararla con las siguientes"));
    quitarComparacion_ = menuTormenta->addAction(QStringLiteral("&Quitar comparación"));
    quitarComparacion_->setObjectName("QuitarComparacion");
    quitarComparacion_->setEnabled(false);
    menuTormenta->setToolTipsVisible(true);

    auto* menuAyuda = menuBar()->addMenu(QStringLiteral("Ay&uda"));
    menuAyuda->setObjectName("MenuAyuda");
    auto* ayuda = menuAyuda->addAction(QStringLiteral("&Ayuda del FR"));
    ayuda->setObjectName("Help");
    ayuda->setShortcut(QKeySequence(Qt::Key_F1));
    auto* acerca = menuAyuda->addAction(QStringLiteral("A&cerca del Programa"));
    acerca->setObjectName("Acer");

    accionesConAtajo_ = {nuevo, swmm, guardarEntradaSWMM_, guardarHecRas_, guardar, exportarPdf_,
                         imprimir_, salir, ayuda, tabla, deshacerNuevo_};

    connect(nuevo, &QAction::triggered, this, &Form1::Nuevo);
    connect(swmm, &QAction::triggered, this, &Form1::GuardarSWMM);
    connect(guardarEntradaSWMM_, &QAction::triggered, this, &Form1::GuardarEntradaSWMM);
    connect(guardarHecRas_, &QAction::triggered, this, &Form1::GuardarHecRas);
    connect(guardar, &QAction::triggered, this, &Form1::GuardarResultados);
    connect(salir, &QAction::triggered, this, &Form1::Salir);
    connect(ayuda, &QAction::triggered, this, &Form1::AbrirAyuda);
    connect(acerca, &QAction::triggered, this, &Form1::AbrirAcerca);
    connect(exportarPdf_, &QAction::triggered, this, &Form1::ExportarPdf);
    connect(imprimir_, &QAction::triggered, this, &Form1::Imprimir);
    connect(tabla, &QAction::triggered, this, &Form1::AbrirTabla);
    connect(forma, &QAction::triggered, this, &Form1::ElegirFormaTormenta);
    connect(deshacerNuevo_, &QAction::triggered, this, &Form1::DeshacerNuevo);
    connect(comparar_, &QAction::triggered, this, &Form1::Comparar);
    connect(quitarComparacion_, &QAction::triggered, this, &Form1::QuitarComparacion);
}

void Form1::CrearMenuGrafico() {
    // Not in the menu bar: the chart's own menu, on a right-click or the
    // context-menu key. Greyed until a storm has been accepted.
    menuGrafico_ = new QMenu(this);
    menuGrafico_->setObjectName("MenuGrafico");
    copiarGrafico_ = menuGrafico_->addAction(QStringLiteral("&Copiar gráfico"));
    copiarGrafico_->setObjectName("CopiarGrafico");
    guardarGrafico_ = menuGrafico_->addAction(QStringLiteral("&Guardar gráfico..."));
    guardarGrafico_->setObjectName("GuardarGrafico");
    // The chart's save has its shortcut in the whole window, as the others.
    guardarGrafico_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    addAction(guardarGrafico_);
    accionesConAtajo_.push_back(guardarGrafico_);
    connect(copiarGrafico_, &QAction::triggered, this, &Form1::CopiarGrafico);
    connect(guardarGrafico_, &QAction::triggered, this, &Form1::GuardarGrafico);
}

void Form1::VigilarDatos() {
    ordenesTormenta_ = {guardarSWMM_, guardarEntradaSWMM_, guardarHecRas_, guardarInforme_,
                        exportarPdf_, imprimir_,           copiarGrafico_, guardarGrafico_,
                        comparar_};
    for (QLineEdit* campo : campos_) {
        connect(campo, &QLineEdit::textChanged, this, [this] {
            // The command's own rewrites are judged once it has finished.
            if (!distribuyendo_) ActualizarOrdenesTormenta();
        });
    }
    ActualizarOrdenesTormenta();
}

void Form1::ActualizarOrdenesTormenta() {
    const bool alDia = datosEnPantalla_ && *datosEnPantalla_ == DatosDeVentana(*this, tormenta_.CurvaDGC);
    for (QAction* orden : ordenesTormenta_) orden->setEnabled(alDia);
    const QString cambio = AvisoDatosCambiados();
    QStringList avisos = avisos_->Avisos();
    avisos.removeAll(cambio);
    if (datosEnPantalla_ && !alDia) avisos.prepend(cambio);
    if (avisos != avisos_->Avisos()) avisos_->Poner(avisos);
}

void Form1::OrdenarTabulacion() {
    QWidget* orden[] = {graf_,
                        opciones_[0],
                        opciones_[1],
                        opciones_[2],
                        CampoDe(Campo::p24),
                        CampoDe(Campo::fr),
                        CampoDe(Campo::c),
                        CampoDe(Campo::b),
                        CampoDe(Campo::a),
                        CampoDe(Campo::d),
                        CampoDe(Campo::duracion),
                        CampoDe(Campo::paso),
                        tipoMo_,
                        tipoFR_};
    for (std::size_t i = 0; i + 1 < std::size(orden); ++i) setTabOrder(orden[i], orden[i + 1]);
    graf_->setFocus();
}

void Form1::Cargar() {
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    frame_->hide();
    tormenta_.CurvaDGC = false;
}

void Form1::CentrarEnPantalla() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) return;
    move(LugarCentrado(frameGeometry().size(), pantalla->availableGeometry()));
}

QRect Form1::ZonaPantalla() const {
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

void Form1::ElegirCurvaDGC() {
    frame_->show();
    montana_->hide();
    tormenta_.CurvaDGC = true;
    ActualizarOrdenesTormenta();
}

void Form1::ElegirCurvaTipica() {
    montana_->show();
    frame_->hide();
    tormenta_.CurvaDGC = false;
    ActualizarOrdenesTormenta();
}

void Form1::Distribuir(Opcion opcion) { DistribuirForma(Forma{OrdenDeOpcion(opcion), {}}, opcion); }

void Form1::DistribuirForma(const Forma& forma, Opcion opcion, const QStringList& lecturasForma,
                            bool deForma) {
    // A click that arrives while the message box of a rejected run is open
    // (an access key's delayed click) must not start a second run inside
    // the first: it is released and ignored.
    if (distribuyendo_) {
        LiberarOpcion(opcion);
        return;
    }
    distribuyendo_ = true;
    avisos_->Limpiar();
    const ResultadoComando resultado =
        ComandoDistribucion(tormenta_, aceptada_, forma, opcion, *this, graf_->Grafico(), regional_,
                            deForma ? kMaxIntervalosGuiones : kMaxIntervalos);
    const bool aceptada = resultado.aceptada;
    distribuyendo_ = false;
    avisos_->Poner(lecturasForma + TextosAvisosVentana(resultado.avisos, aceptada_, regional_));
    if (aceptada) {
        datosEnPantalla_ = DatosDeVentana(*this, tormenta_.CurvaDGC);
        ultimaDeForma_ = deForma;
        ordenElegida_ = deForma ? std::nullopt : std::optional<Orden>(forma.orden);
        MostrarEleccion();
        sinGuardar_ = true;
        antesDeNuevo_.reset();
        deshacerNuevo_->setEnabled(false);
        GuardarGraficoAceptado();
        if (!comparacion_.Vacia()) RedibujarComparacion();
        if (tabla_) tabla_->Mostrar(aceptada_.tormenta, NombreAceptada(), comparacion_.Guardadas());
    }
    ActualizarOrdenesTormenta();
    graf_->update();
    PonerMarcasTiempo();
}

QString Form1::NombreAceptada() const {
    // None before the first storm.
    if (aceptada_.tormenta.Bloques() <= 0) return {};
    return DeTexto(NombreTormenta(aceptada_, regional_));
}

void Form1::MostrarEleccion() {
    // A button stays released after its command (a click runs it again), so
    // the chosen one is marked by a shaded background, which takes no room
    // from the captions, and says so to a screen reader.
    for (int i = 0; i < 3; ++i) {
        QRadioButton* boton = opciones_[i];
        const bool elegida = ordenElegida_ == OrdenDeOpcion(static_cast<Opcion>(i));
        // Four parts of the window's background to three of the selection
        // colour: plain to see, and the caption still reads on it.
        QPalette paleta = boton->palette();
        const QColor fondo = dist_->palette().color(QPalette::Window);
        const QColor seleccion = paleta.color(QPalette::Highlight);
        const auto mezcla = [](int a, int b) { return (4 * a + 3 * b) / 7; };
        const QColor sombra(mezcla(fondo.red(), seleccion.red()), mezcla(fondo.green(), seleccion.green()),
                            mezcla(fondo.blue(), seleccion.blue()));
        // A button fills its background with the Button role.
        paleta.setColor(QPalette::Window, sombra);
        paleta.setColor(QPalette::Button, sombra);
        boton->setPalette(paleta);
        boton->setAutoFillBackground(elegida);
        boton->setAccessibleDescription(elegida ? QStringLiteral("elegida") : QString());
    }
    formaTormenta_->setChecked(ultimaDeForma_);
}

void Form1::HacerSitioAvisos(int alto) {
    // Notices that need more lines than the band has lengthen the band and
    // the window below it; the window keeps its size otherwise.
    const int extra = std::max(0, alto - kBandaAvisos.height());
    if (extra == extraAvisos_) return;
    // The chart keeps the room it had: the window grows or shrinks by what
    // the notices need (a maximised one keeps its size; the chart gives way).
    const int altoVentana = height() + extra - extraAvisos_;
    extraAvisos_ = extra;
    centralWidget()->setMinimumSize(kCliente.width(), kCliente.height() + extra);
    setMinimumSize(kCliente.width(), kCliente.height() + menuBar()->sizeHint().height() + extra);
    if (!isMaximized() && !isFullScreen()) resize(width(), std::max(altoVentana, minimumHeight()));
    if (layout()) layout()->activate();
    Reubicar();
    // A window lengthened past the screen's lower edge moves up.
    const QRect zona = ZonaPantalla();
    const int sobra = frameGeometry().top() + frameGeometry().height() - 1 - zona.bottom();
    if (isVisible() && !zona.isEmpty() && sobra > 0) move(x(), std::max(zona.top(), y() - sobra));
}

void Form1::Reubicar() {
    // The window at its smallest is laid out as it always was; what it has
    // more goes to the chart, and what stands right of or below the chart
    // moves with it: the intensity axis right, the time axis, the logo and
    // the notices down, the depth and intensity values along the taller axes.
    if (!graf_) return;
    const QSize cliente = centralWidget()->size();
    const int dx = std::max(0, cliente.width() - kCliente.width());
    const int dy = std::max(0, cliente.height() - kCliente.height() - extraAvisos_);
    for (const Seguidor& s : seguidores_) {
        const QPoint lugar = s.base.topLeft() + QPoint(static_cast<int>(s.porX * dx), static_cast<int>(s.porY * dy));
        if (s.crece) {
            s.control->setGeometry(QRect(lugar, s.base.size() + QSize(dx, dy)));
        } else {
            s.control->move(lugar);
        }
    }
    avisos_->setGeometry(kBandaAvisos.x(), kBandaAvisos.y() + dy, kBandaAvisos.width() + dx,
                         kBandaAvisos.height() + extraAvisos_);
    PonerMarcasTiempo();
}

void Form1::PonerMarcasTiempo() {
    // Marks between 0 and the duration only where the chart has grown: at
    // its smallest the axis shows its two ends, as it always has.
    for (QLabel* marca : marcas_) delete marca;
    marcas_.clear();
    const QRect area = graf_->AreaDibujo();
    if (graf_->Grafico().Vacio() || graf_->width() <= kAnchoGrafico) return;
    // The axis of a comparison runs to the longest storm.
    const double duracion =
        EjesDeComparacion(ComparadaDe(aceptada_.tormenta, regional_), comparacion_.Guardadas()).duracion;
    auto* fin = EtiquetaDe(Etiqueta::duracion);
    const auto* titulo = centralWidget()->findChild<QLabel*>(QStringLiteral("Label8"));
    const int separacion = fin->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
    for (double minuto : MarcasTiempo(duracion, area.width(), separacion)) {
        auto* marca = new QLabel(QString::number(static_cast<long long>(std::lround(minuto))), centralWidget());
        marca->setObjectName(QStringLiteral("MarcaTiempo"));
        marca->resize(marca->sizeHint().width(), kAltoEtiquetaAuto);
        const int x = graf_->x() + area.left() + static_cast<int>(std::lround(minuto / duracion * area.width()));
        marca->move(x - marca->width() / 2, fin->y());
        // None over the axis's title under the middle of the axis.
        if (marca->geometry().intersects(titulo->geometry())) {
            delete marca;
            continue;
        }
        marca->show();
        marcas_.push_back(marca);
    }
}

void Form1::AbrirTabla() {
    // Created once, beside this window; it keeps its place when reopened.
    if (!tabla_) {
        tabla_ = new TablaBloquesVentana(regional_, this);
        tabla_->Mostrar(aceptada_.tormenta, NombreAceptada(), comparacion_.Guardadas());
        ColocarTabla();
    }
    tabla_->show();
    tabla_->raise();
    tabla_->activateWindow();
}

void Form1::ColocarTabla() { ColocarCompanera(tabla_); }

void Form1::ColocarCompanera(QWidget* companera) {
    // Beside this window, covering neither its inputs nor the other
    // companion where the screen has room; else what covers least, the
    // chart before the inputs.
    const QRect marco = frameGeometry();
    const int arribaGrafico = graf_->mapToGlobal(QPoint(0, 0)).y();
    QRect entradas = marco;
    entradas.setBottom(std::min(marco.bottom(), arribaGrafico - 1));
    QRect resto = marco;
    resto.setTop(entradas.bottom() + 1);
    std::vector<Obstaculo> obstaculos{{entradas, 4}, {resto, 1}};
    for (QWidget* otra : {static_cast<QWidget*>(ayuda_.data()), static_cast<QWidget*>(tabla_.data())}) {
        if (otra && otra != companera && otra->isVisible()) obstaculos.push_back({otra->frameGeometry(), 2});
    }
    companera->move(LugarMenosTapado(marco, ConMarco(companera->size(), marco, geometry()), obstaculos,
                                     ZonaPantalla()));
}

void Form1::ElegirFormaTormenta() {
    // The entry's check says what the last storm is, not that it was clicked.
    MostrarEleccion();
    if (distribuyendo_) return;
    DialogoForma dialogo(formaElegida_, regional_, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    formaElegida_ = dialogo.FormaElegida();
    formaUsada_ = true;
    // As an order button runs its order; no button stands for this shape.
    DistribuirForma(formaElegida_, Opcion::Option1, dialogo.AvisosLectura(), true);
}

void Form1::GuardarGraficoAceptado() {
    // The image is of the accepted storm, as the saves are: New or a later
    // rejection does not change it.
    graficoAceptado_ = graf_->Grafico();
    etiquetasAceptadas_.clear();
    for (Etiqueta etiqueta : {Etiqueta::duracion, Etiqueta::topeProfundidad, Etiqueta::cuartoProfundidad, Etiqueta::mitadProfundidad, Etiqueta::tresCuartosProfundidad,
                              Etiqueta::topeIntensidad, Etiqueta::cuartoIntensidad, Etiqueta::mitadIntensidad, Etiqueta::tresCuartosIntensidad}) {
        etiquetasAceptadas_[etiqueta] = ATexto(EtiquetaDe(etiqueta)->text());
    }
}

void Form1::ExportarPdf() {
    if (!exportarPdf_->isEnabled()) return;
    const auto ruta = dialogoPdf_->Mostrar();
    if (!ruta) return;
    GuardarDibujo(*ruta, PdfTormenta(aceptada_, graficoAceptado_, etiquetasAceptadas_, regional_),
                  "no se pudo dibujar la hoja");
}

void Form1::Imprimir() {
    if (!imprimir_->isEnabled()) return;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(QStringLiteral("Pluvenco: hietograma de la tormenta de diseño"));
    if (!elegirImpresora || !elegirImpresora(impresora)) return;
    if (!PintarHoja(impresora, aceptada_, graficoAceptado_, etiquetasAceptadas_, regional_)) {
        const QString destino = impresora.outputFileName().isEmpty() ? impresora.printerName()
                                                                     : impresora.outputFileName();
        caja_->Mostrar(QStringLiteral("No se pudo imprimir la hoja en %1.").arg(destino));
        return;
    }
    sinGuardar_ = false;
}

void Form1::contextMenuEvent(QContextMenuEvent* evento) {
    // A right-click on the chart, or the context-menu key anywhere in the
    // window that has no menu of its own (a field keeps its edit menu).
    if (evento->reason() == QContextMenuEvent::Keyboard) {
        menuGrafico_->popup(graf_->mapToGlobal(graf_->rect().center()));
        evento->accept();
        return;
    }
    const QPoint enGrafico = graf_->mapFrom(this, evento->pos());
    if (graf_->rect().contains(enGrafico)) {
        menuGrafico_->popup(evento->globalPos());
        evento->accept();
        return;
    }
    QMainWindow::contextMenuEvent(evento);
}

void Form1::CopiarGrafico() {
    if (!copiarGrafico_->isEnabled()) return;
    const auto png = ImagenGrafico(graficoAceptado_, etiquetasAceptadas_, FormatoImagen::Png, 2);
    const auto svg = ImagenGrafico(graficoAceptado_, etiquetasAceptadas_, FormatoImagen::Svg);
    if (!png || !svg) return;
    auto* datos = new QMimeData;
    const QByteArray bytesPng(png->data(), static_cast<qsizetype>(png->size()));
    datos->setImageData(QImage::fromData(bytesPng, "PNG"));
    datos->setData(QStringLiteral("image/png"), bytesPng);
    datos->setData(QStringLiteral("image/svg+xml"),
                   QByteArray(svg->data(), static_cast<qsizetype>(svg->size())));
    QGuiApplication::clipboard()->setMimeData(datos);
}

void Form1::GuardarGrafico() {
    if (!guardarGrafico_->isEnabled()) return;
    const auto ruta = dialogoGrafico_->Mostrar();
    if (!ruta) return;
    // The typed extension chooses the format; any other, the selected filter.
    const QString sufijo = QFileInfo(*ruta).suffix().toLower();
    FormatoImagen formato = FormatoImagen::Png;
    if (sufijo == QStringLiteral("svg")) {
        formato = FormatoImagen::Svg;
    } else if (sufijo != QStringLiteral("png") &&
               dialogoGrafico_->FiltroElegido().contains(QStringLiteral("*.svg"))) {
        formato = FormatoImagen::Svg;
    }
    // Twice the on-screen size, so that the PNG prints sharply.
    GuardarDibujo(*ruta,
                  ImagenGrafico(graficoAceptado_, etiquetasAceptadas_, formato,
                                formato == FormatoImagen::Png ? 2 : 1),
                  "no se pudo dibujar el gráfico");
}

void Form1::GuardarDibujo(const QString& ruta, const std::optional<std::string>& bytes,
                          const char* queNoSeDibujo) {
    const std::string destino = QFile::encodeName(ruta).toStdString();
    if (!bytes) {
        caja_->Mostrar(QString::fromStdString(ErrorArchivo{destino, queNoSeDibujo}.Mensaje()));
        return;
    }
    if (const auto error = EscribirArchivoCompleto(destino, *bytes)) {
        caja_->Mostrar(QString::fromStdString(error->Mensaje()));
        return;
    }
    sinGuardar_ = false;
}

void Form1::Nuevo() {
    // What is cleared can be put back until the next storm; clearing an
    // empty window keeps what the previous "Nuevo" cleared.
    Vaciado antes;
    bool algo = !graf_->Grafico().Vacio();
    for (int i = 0; i < 8; ++i) {
        antes.campos[i] = CampoDe(kCamposGuardados[i])->text();
        algo = algo || !antes.campos[i].isEmpty();
    }
    if (algo) {
        for (int i = 0; i < 9; ++i) antes.etiquetas[i] = EtiquetaDe(kEtiquetas[i])->text();
        antes.grafico = graf_->Grafico();
        antes.datos = datosEnPantalla_;
        antes.avisos = avisos_->Avisos();
        antes.sinGuardar = sinGuardar_;
        antes.cambiosComparacion = cambiosComparacion_;
        antesDeNuevo_ = std::move(antes);
    }
    deshacerNuevo_->setEnabled(antesDeNuevo_.has_value());

    // The chart is emptied: no storm on screen to save until the next one.
    datosEnPantalla_.reset();
    avisos_->Limpiar();
    graf_->Grafico().Limpiar();
    graf_->update();
    for (Campo campo : kCamposGuardados) ReemplazarCampo(campo, "");
    for (Etiqueta etiqueta : kEtiquetas) PonerEtiqueta(etiqueta, "");
    PonerMarcasTiempo();
}

void Form1::DeshacerNuevo() {
    if (!antesDeNuevo_) return;
    const Vaciado antes = std::move(*antesDeNuevo_);
    antesDeNuevo_.reset();
    deshacerNuevo_->setEnabled(false);
    for (int i = 0; i < 8; ++i) ReemplazarCampo(kCamposGuardados[i], ATexto(antes.campos[i]));
    for (int i = 0; i < 9; ++i) PonerEtiqueta(kEtiquetas[i], ATexto(antes.etiquetas[i]));
    graf_->Grafico() = antes.grafico;
    graf_->update();
    datosEnPantalla_ = antes.datos;
    sinGuardar_ = antes.sinGuardar;
    avisos_->Poner(antes.avisos);
    // The chart put back shows the kept storms as they are now.
    if (antes.datos && antes.cambiosComparacion != cambiosComparacion_) RedibujarComparacion();
    ActualizarOrdenesTormenta();
    PonerMarcasTiempo();
}

void Form1::GuardarSWMM() {
    if (!guardarSWMM_->isEnabled()) return;
    // The shared dialog shows the SWMM series type for this command.
    dialogo_->PonerExtension(QStringLiteral("dat"));
    dialogo_->PonerFiltro(QStringLiteral("Texto (*.dat)"));
    const auto ruta = dialogo_->Mostrar(PropuestaGuardar(rutaSWMM_, rutaInforme_, QStringLiteral("dat")));
    if (!ruta) return;
    rutaSWMM_ = *ruta;
    if (const auto error = EscribirSerieSWMM(QFile::encodeName(*ruta).toStdString(),
                                              aceptada_.tormenta)) {
        caja_->Mostrar(QString::fromStdString(error->Mensaje()));
        return;
    }
    sinGuardar_ = false;
    // Written as always; the notice says what the file cannot carry.
    avisos_->Agregar(AvisosGuardarSWMM(aceptada_, regional_));
}

void Form1::GuardarEntradaSWMM() {
    if (!guardarEntradaSWMM_->isEnabled()) return;
    dialogo_->PonerExtension(QStringLiteral("inp"));
    dialogo_->PonerFiltro(QStringLiteral("Entrada de SWMM (*.inp)"));
    const QString otra = rutaSWMM_.isEmpty() ? rutaInforme_ : rutaSWMM_;
    const auto ruta = dialogo_->Mostrar(PropuestaGuardar(rutaEntradaSWMM_, otra, QStringLiteral("inp")));
    if (!ruta) return;
    rutaEntradaSWMM_ = *ruta;
    // The gage and the series are named after the file, as pluvenco-cli names them.
    const std::string nombre = QFileInfo(*ruta).completeBaseName().toStdString();
    if (const auto error = EscribirEntradaSWMM(QFile::encodeName(*ruta).toStdString(), aceptada_.tormenta,
                                               nombre)) {
        caja_->Mostrar(QString::fromStdString(error->Mensaje()));
        return;
    }
    sinGuardar_ = false;
}

void Form1::GuardarHecRas() {
    if (!guardarHecRas_->isEnabled()) return;
    // A storm HEC-RAS cannot read is refused before a path is asked for.
    auto bloque = BloqueHecRas(aceptada_, regional_);
    if (const auto* rechazo = std::get_if<RechazoHecRas>(&bloque)) {
        caja_->Mostrar(QString::fromStdString(rechazo->mensaje));
        return;
    }
    const auto& escrito = std::get<PrecipitacionHecRas>(bloque);
    dialogo_->PonerExtension(QStringLiteral("hecras"));
    dialogo_->PonerFiltro(QStringLiteral("HEC-RAS (*.hecras)"));
    const QString otra = rutaSWMM_.isEmpty() ? rutaInforme_ : rutaSWMM_;
    const auto ruta = dialogo_->Mostrar(PropuestaGuardar(rutaHecRas_, otra, QStringLiteral("hecras")));
    if (!ruta) return;
    rutaHecRas_ = *ruta;
    if (const auto error = EscribirArchivoCompleto(QFile::encodeName(*ruta).toStdString(), escrito.bytes)) {
        caja_->Mostrar(QString::fromStdString(error->Mensaje()));
        return;
    }
    sinGuardar_ = false;
    // The block has no room for a comment: the notice says what it holds.
    avisos_->Agregar(AvisosGuardarHecRas(escrito, regional_));
}

void Form1::GuardarResultados() {
    if (!guardarInforme_->isEnabled()) return;
    // Each save command shows its own type, so the report's dialog lists
    // reports and not the SWMM series next to them.
    dialogo_->PonerExtension(QStringLiteral("txt"));
    dialogo_->PonerFiltro(QStringLiteral("Texto (*.txt)"));
    const auto ruta = dialogo_->Mostrar(PropuestaGuardar(rutaInforme_, rutaSWMM_, QStringLiteral("txt")));
    if (!ruta) return;
    rutaInforme_ = *ruta;
    if (const auto error = EscribirInforme(QFile::encodeName(*ruta).toStdString(),
                                           aceptada_.tormenta, aceptada_.textos, regional_,
                                           aceptada_.tormenta.forma)) {
        caja_->Mostrar(QString::fromStdString(error->Mensaje()));
        return;
    }
    sinGuardar_ = false;
    avisos_->Agregar(AvisosGuardarInforme(regional_));
}

void Form1::Salir() { Terminar(); }

bool Form1::Terminar() {
    // Ends the program with all its windows; asks first only when the storm
    // on screen has never been written anywhere.
    if (terminando_) return true;
    terminando_ = true;
    if (datosEnPantalla_ && sinGuardar_ && confirmarSalida &&
        !confirmarSalida(QStringLiteral("La tormenta en pantalla no se ha guardado. "
                                         "¿Salir sin guardarla?"))) {
        terminando_ = false;
        return false;
    }
    if (!archivoPreferencias_.isEmpty()) EscribirPreferencias(archivoPreferencias_, PreferenciasActuales());
    if (ayuda_) ayuda_->close();
    hide();
    QCoreApplication::exit(0);
    terminando_ = false;
    return true;
}

void Form1::closeEvent(QCloseEvent* evento) {
    if (Terminar()) {
        evento->accept();
    } else {
        evento->ignore();
    }
}

void Form1::Recordar(const QString& archivo) {
    archivoPreferencias_ = archivo;
    AplicarPreferencias(LeerPreferencias(archivo));
}

Preferencias Form1::PreferenciasActuales() const {
    Preferencias actuales;
    actuales.curva = tormenta_.CurvaDGC ? Curva::Dgc : Curva::Idf;
    for (int i = 0; i < 8; ++i) actuales.campos[i] = CampoDe(kCamposGuardados[i])->text();
    actuales.orden = ordenElegida_;
    actuales.ultimaDeForma = ultimaDeForma_;
    if (formaUsada_) actuales.forma = formaElegida_;
    actuales.geometria = saveGeometry();
    return actuales;
}

void Form1::AplicarPreferencias(const Preferencias& preferencias) {
    // Only fills the window: the storm is computed when the user asks.
    if (preferencias.curva) (*preferencias.curva == Curva::Dgc ? tipoFR_ : tipoMo_)->setChecked(true);
    for (int i = 0; i < 8; ++i) {
        if (preferencias.campos[i]) ReemplazarCampo(kCamposGuardados[i], ATexto(*preferencias.campos[i]));
    }
    if (preferencias.orden || preferencias.ultimaDeForma) {
        ordenElegida_ = preferencias.orden;
        ultimaDeForma_ = preferencias.ultimaDeForma;
        MostrarEleccion();
    }
    if (preferencias.forma) {
        formaElegida_ = *preferencias.forma;
        formaUsada_ = true;
    }
    if (preferencias.geometria) restoreGeometry(*preferencias.geometria);
}

void Form1::AbrirAyuda() {
    // Created once; made afresh only if it was closed through its frame.
    if (!ayuda_) {
        // Beside this window, wherever the window manager put it; it keeps
        // its place when shown again.
        ayuda_ = new Ayuda(this);
        ColocarCompanera(ayuda_);
    }
    ayuda_->show();
    ayuda_->raise();
    ayuda_->activateWindow();
}

void Form1::AbrirAcerca() {
    Acerca acerca(this);
    acerca.exec();
}

bool Form1::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Resize && objeto == centralWidget()) Reubicar();
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QKeySequence pulsada(tecla->keyCombination());
        const auto* campo = qobject_cast<const QLineEdit*>(objeto);
        for (const QAction* accion : accionesConAtajo_) {
            // A field keeps Ctrl+Z while it has typing of its own to undo.
            if (accion == deshacerNuevo_ && (!accion->isEnabled() || (campo && campo->isUndoAvailable()))) {
                continue;
            }
            if (accion->shortcuts().contains(pulsada)) {
                // Not taken by the field, so the window's shortcut runs.
                evento->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// Window services.

QLineEdit* Form1::CampoDe(Campo campo) const { return campos_[static_cast<int>(campo)]; }
QLabel* Form1::EtiquetaDe(Etiqueta etiqueta) const {
    return etiquetas_[static_cast<int>(etiqueta)];
}
QRadioButton* Form1::OpcionDe(Opcion opcion) const { return opciones_[static_cast<int>(opcion)]; }

std::string Form1::LeerCampo(Campo campo) const { return ATexto(CampoDe(campo)->text()); }

void Form1::ReemplazarCampo(Campo campo, std::string_view texto) {
    QLineEdit* campoTexto = CampoDe(campo);
    campoTexto->setText(DeTexto(texto));
    // A rewritten number wider than the field must show its beginning, not
    // its last digits, which would read as another number.
    campoTexto->setCursorPosition(0);
}

void Form1::MostrarMensaje(std::string_view mensaje) { caja_->Mostrar(DeTexto(mensaje)); }

void Form1::LiberarOpcion(Opcion opcion) {
    // An exclusive group keeps one button selected; let go of that rule for
    // the moment it takes to clear the button. The toggled(false) this sends
    // runs no command.
    QRadioButton* boton = OpcionDe(opcion);
    grupoDist_->setExclusive(false);
    boton->setChecked(false);
    grupoDist_->setExclusive(true);
}

void Form1::PonerEtiqueta(Etiqueta etiqueta, std::string_view texto) {
    QLabel* valor = EtiquetaDe(etiqueta);
    valor->setText(DeTexto(texto));
    if (valor->property(kPropiedadAuto).toBool()) AjustarAuto(valor);
}

}  // namespace pluvenco
