#pragma once
// Form1: the main window. It owns the storm state, offers the window services
// to the engine and the chart on its controls, and runs the user's commands:
// the distribution buttons, the curve type, New, the four saves, Exit, the
// Help and About windows, the table of blocks and the storm's shape. The
// saves, the sheet and the chart's image are offered only for a storm on
// screen whose fields still hold its data.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "caja_mensajes.h"
#include "comparacion.h"
#include "configuracion_regional.h"
#include "datos_tormenta.h"
#include "dialogo_guardar.h"
#include "distribucion.h"
#include "grafico_grabado.h"
#include "preferencias.h"
#include "imagen_grafico.h"
#include "regional_qt.h"
#include "servicios_ventana.h"
#include "tabla_bloques_ventana.h"
#include "tormenta_ventana.h"

class QAction;
class QPrinter;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace pluvenco {

class Graf;
class LineaAvisos;

class Form1 : public QMainWindow, public ServiciosVentana {
    Q_OBJECT
public:
    // The regional settings of the system unless told otherwise; the real
    // save dialog and message box unless replaced (tests replace them).
    explicit Form1(ConfiguracionRegional regional = ConfiguracionDelSistema(),
                   std::unique_ptr<DialogoGuardar> dialogo = nullptr,
                   std::unique_ptr<CajaMensajes> caja = nullptr,
                   std::unique_ptr<DialogoGuardar> dialogoGrafico = nullptr,
                   QWidget* padre = nullptr,
                   std::unique_ptr<DialogoGuardar> dialogoPdf = nullptr);
    ~Form1() override;

    // Window services on the controls of this window.
    std::string LeerCampo(Campo campo) const override;
    void ReemplazarCampo(Campo campo, std::string_view texto) override;
    void MostrarMensaje(std::string_view mensaje) override;
    void LiberarOpcion(Opcion opcion) override;
    void PonerEtiqueta(Etiqueta etiqueta, std::string_view texto) override;

    const TormentaVentana& EstadoTormenta() const { return tormenta_; }
    const TormentaAceptada& UltimaAceptada() const { return aceptada_; }
    const ConfiguracionRegional& Regional() const { return regional_; }
    DialogoGuardar& CommonDialog1() { return *dialogo_; }
    DialogoGuardar& DialogoGrafico() { return *dialogoGrafico_; }
    DialogoGuardar& DialogoPdf() { return *dialogoPdf_; }
    // How "Imprimir..." lets the user choose the printer: Qt's print dialog
    // unless replaced (tests print to a PDF file). False when cancelled.
    std::function<bool(QPrinter&)> elegirImpresora;
    // The chart's context menu: "&Copiar gráfico" and "&Guardar gráfico...".
    QMenu* MenuGrafico() const { return menuGrafico_; }
    Graf* Grafico() const { return graf_; }
    // The Help window once it has been opened, else null.
    QWidget* VentanaAyuda() const { return ayuda_; }
    // The table of blocks once it has been opened, else null.
    TablaBloquesVentana* VentanaTabla() const { return tabla_; }
    LineaAvisos* Avisos() const { return avisos_; }
    // The shape chosen last in "Forma de la tormenta...".
    const Forma& FormaElegida() const { return formaElegida_; }
    // The order button of the storm last run, also as restored at start;
    // none before one or when the last came from the shape dialog.
    const std::optional<Orden>& OrdenElegida() const { return ordenElegida_; }
    bool UltimaDeForma() const { return ultimaDeForma_; }
    // The storms kept by "Comparar", drawn with every storm until
    // "Quitar comparación".
    const Comparacion& Comparadas() const { return comparacion_; }

    // Keeps the curve, the fields, the order, the shape and the window's
    // place in `archivo` from one start to the next: restores them now
    // (computing nothing) and writes them when the program ends. A window
    // never told (the tests') reads and writes nothing.
    void Recordar(const QString& archivo);
    // Asked when the program is to end while the storm on screen was never
    // saved; true ends it. Qt's question box unless replaced (tests).
    std::function<bool(const QString&)> confirmarSalida;

public slots:
    void Nuevo();
    // Puts back what the last "Nuevo" cleared, until the next storm.
    void DeshacerNuevo();
    void GuardarSWMM();
    void GuardarEntradaSWMM();
    void GuardarHecRas();
    void GuardarResultados();
    void Salir();
    void AbrirAyuda();
    void AbrirAcerca();
    void CopiarGrafico();
    void GuardarGrafico();
    void AbrirTabla();
    void ElegirFormaTormenta();
    // Keeps the storm on screen as a reference for the next ones (four at
    // most); the notice line says when it is not kept.
    void Comparar();
    void QuitarComparacion();
    void ExportarPdf();
    void Imprimir();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void CrearControles();
    void CrearDatos(QWidget* cliente);
    void CrearDistribucion(QWidget* cliente);
    void CrearGrafico(QWidget* cliente);
    void CrearMenus();
    void CrearMenuGrafico();
    void GuardarGraficoAceptado();
    void OrdenarTabulacion();
    void Cargar();
    void CentrarEnPantalla();
    void ElegirCurvaDGC();
    void ElegirCurvaTipica();
    void Distribuir(Opcion opcion);
    // `lecturasForma`: the warnings of reading the shape dialog's fields.
    // `deForma`: the shape comes from the shape dialog, not an order button.
    // The shape dialog's storms take up to kMaxIntervalosGuiones blocks, the
    // order buttons kMaxIntervalos.
    void DistribuirForma(const Forma& forma, Opcion opcion, const QStringList& lecturasForma = {},
                         bool deForma = false);
    // Shows the chosen order button in bold, or the shape's menu entry checked.
    void MostrarEleccion();
    // Offers the storm's saves, sheet and image while the fields hold the
    // data of the storm on screen; otherwise the notice line says so.
    void ActualizarOrdenesTormenta();
    void VigilarDatos();
    // Lengthens the window when the notices need `alto` pixels.
    void HacerSitioAvisos(int alto);
    void ColocarTabla();
    // Draws the accepted storm again with the kept storms and their legend
    // on the axes that hold them all, as its chart, labels and image.
    void RedibujarComparacion();
    void ActualizarComparacion();
    // Lays out what follows the chart for the window's size.
    void Reubicar();
    // The time axis's marks between its ends, for the chart's width.
    void PonerMarcasTiempo();
    // The accepted storm's name for the table's title; empty before one.
    QString NombreAceptada() const;
    void ColocarCompanera(QWidget* companera);
    // The free area of the screen this window is on.
    QRect ZonaPantalla() const;
    // Saves a drawn page or image all-or-nothing; nothing drawn (`bytes`
    // empty) or a failed save is told in one message naming the file.
    void GuardarDibujo(const QString& ruta, const std::optional<std::string>& bytes, const char* queNoSeDibujo);
    // False when the user chose to stay.
    bool Terminar();
    Preferencias PreferenciasActuales() const;
    void AplicarPreferencias(const Preferencias& preferencias);

    QLineEdit* CampoDe(Campo campo) const;
    QLabel* EtiquetaDe(Etiqueta etiqueta) const;
    QRadioButton* OpcionDe(Opcion opcion) const;

    ConfiguracionRegional regional_;
    TormentaVentana tormenta_;
    TormentaAceptada aceptada_;
    std::unique_ptr<DialogoGuardar> dialogo_;
    // The path each save command chose last: each proposes its own.
    QString rutaInforme_;
    QString rutaSWMM_;
    QString rutaEntradaSWMM_;
    QString rutaHecRas_;
    std::unique_ptr<CajaMensajes> caja_;
    std::unique_ptr<DialogoGuardar> dialogoGrafico_;
    std::unique_ptr<DialogoGuardar> dialogoPdf_;
    LineaAvisos* avisos_ = nullptr;
    // The chart and labels of the last accepted distribution, for the image.
    GraficoGrabado graficoAceptado_;
    EtiquetasGrafico etiquetasAceptadas_;

    QGroupBox* tipo_ = nullptr;
    QGroupBox* montana_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* dist_ = nullptr;
    QRadioButton* tipoMo_ = nullptr;
    QRadioButton* tipoFR_ = nullptr;
    QRadioButton* opciones_[3] = {};
    QButtonGroup* grupoTipo_ = nullptr;
    QButtonGroup* grupoDist_ = nullptr;
    QLineEdit* campos_[8] = {};
    QLabel* etiquetas_[9] = {};
    Graf* graf_ = nullptr;
    std::vector<QAction*> accionesConAtajo_;
    QMenu* menuGrafico_ = nullptr;
    QAction* copiarGrafico_ = nullptr;
    QAction* guardarGrafico_ = nullptr;
    QAction* exportarPdf_ = nullptr;
    QAction* imprimir_ = nullptr;
    QAction* guardarSWMM_ = nullptr;
    QAction* guardarEntradaSWMM_ = nullptr;
    QAction* guardarHecRas_ = nullptr;
    QAction* guardarInforme_ = nullptr;
    // Every command that writes, prints or copies the storm on screen.
    std::vector<QAction*> ordenesTormenta_;
    // The data of the storm on screen; none before the first or after New.
    std::optional<DatosTormenta> datosEnPantalla_;
    QPointer<QWidget> ayuda_;
    QPointer<TablaBloquesVentana> tabla_;
    Forma formaElegida_{Orden::General, {}};
    // What "Nuevo" cleared, while it can be put back.
    struct Vaciado {
        std::array<QString, 8> campos;
        std::array<QString, 9> etiquetas;
        GraficoGrabado grafico;
        std::optional<DatosTormenta> datos;
        QStringList avisos;
        bool sinGuardar = false;
        int cambiosComparacion = 0;
    };
    std::optional<Vaciado> antesDeNuevo_;
    QAction* deshacerNuevo_ = nullptr;
    Comparacion comparacion_;
    // Counts the changes of the kept storms, so that a chart put back by
    // "Deshacer Nuevo" is drawn again when they changed meanwhile.
    int cambiosComparacion_ = 0;
    QAction* comparar_ = nullptr;
    QAction* quitarComparacion_ = nullptr;
    QString archivoPreferencias_;
    std::optional<Orden> ordenElegida_;
    bool ultimaDeForma_ = false;
    QAction* formaTormenta_ = nullptr;
    bool formaUsada_ = false;   // a shape was chosen in the dialog or restored
    // The storm on screen has been written by no save, sheet or image.
    bool sinGuardar_ = false;
    bool terminando_ = false;
    // A control that follows the chart when the window grows: moved by the
    // given parts of the room gained across and down, or grown by all of it.
    struct Seguidor {
        QWidget* control;
        QRect base;
        double porX, porY;
        bool crece;
    };
    std::vector<Seguidor> seguidores_;
    std::vector<QLabel*> marcas_;
    bool distribuyendo_ = false;
    int extraAvisos_ = 0;   // pixels the notices added to the window's height
};

}  // namespace pluvenco
