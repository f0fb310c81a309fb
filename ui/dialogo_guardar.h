#pragma once
// CommonDialog1: the one save dialog of the main window, shared by both save
// commands. The dialog object keeps its filter, default suffix and the path
// chosen last from one use to the next; only the modal part (letting the user
// pick a path) is behind a virtual call, so tests can script the answer.

#include <QCoreApplication>
#include <QFileDialog>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "carpeta_inicial.h"

namespace pluvenco {

class DialogoGuardar {
public:
    virtual ~DialogoGuardar() = default;

    // The filter in the Qt form "Texto (*.txt)"; it stays until set again.
    void PonerFiltro(const QString& filtro) { filtro_ = filtro; }
    const QString& Filtro() const { return filtro_; }

    // Added to a name typed without extension: "txt" or "dat". Empty: the
    // extension of the filter selected in the dialog ("Imagen PNG (*.png)": png).
    void PonerExtension(const QString& extension) { extension_ = extension; }
    const QString& Extension() const { return extension_; }

    // The path chosen last; the dialog proposes it next time (empty at first).
    const QString& RutaElegida() const { return ruta_; }

    // The filter selected when the dialog was last accepted; the first of
    // the list unless the dialog tells otherwise.
    virtual QString FiltroElegido() const { return filtro_.split(QStringLiteral(";;")).value(0); }

    // Shows the dialog modally. The chosen path, or nothing when cancelled;
    // a cancel keeps the path chosen before.
    std::optional<QString> Mostrar() { return Mostrar(ruta_); }

    // The same, proposing the given path instead of the one chosen last.
    std::optional<QString> Mostrar(const QString& propuesta) {
        auto ruta = Elegir(filtro_, extension_, propuesta);
        if (ruta) ruta_ = *ruta;
        return ruta;
    }

protected:
    virtual std::optional<QString> Elegir(const QString& filtro, const QString& extension,
                                          const QString& propuesta) = 0;

private:
    QString filtro_;
    QString extension_;
    QString ruta_;
};

// The name a save command proposes: the path it saved last, or else the
// path the other save command saved last with this command's extension
// ("informe1.txt" proposed as "informe1.dat"), or else nothing. A command
// never proposes the other's file, so Return cannot replace a SWMM series
// with a report.
QString PropuestaGuardar(const QString& propia, const QString& otra, const QString& extension);

// The Qt save dialog, created once and reused. Non-native, so it looks and
// behaves the same everywhere: it asks before replacing a file and refuses a
// path whose folder does not exist.
class ArchivoDialogo : public QFileDialog {
    Q_OBJECT
public:
    explicit ArchivoDialogo(QWidget* padre, const QString& nombre = QStringLiteral("CommonDialog1"));

    // How the refusal of a missing folder is told; a warning box by default.
    std::function<void(const QString& carpeta)> avisarCarpetaInexistente;

public slots:
    void accept() override;
};

// The Qt dialog is built the first time it is shown (building a file dialog
// costs more than the rest of the window) and then kept for the life of the
// window, so its folder and settings carry over from one save to the next.
// It first opens where CarpetaInicialGuardar says for the program's folder.
class DialogoGuardarQt final : public DialogoGuardar {
public:
    explicit DialogoGuardarQt(QWidget* padre, QString nombre = QStringLiteral("CommonDialog1"),
                              QString carpetaPrograma = QCoreApplication::applicationDirPath(),
                              ComprobarEscritura puedeEscribir = UsuarioPuedeEscribir)
        : padre_(padre),
          nombre_(std::move(nombre)),
          carpetaPrograma_(std::move(carpetaPrograma)),
          puedeEscribir_(std::move(puedeEscribir)) {}
    ArchivoDialogo& Dialogo();
    QString FiltroElegido() const override;

protected:
    std::optional<QString> Elegir(const QString& filtro, const QString& extension,
                                  const QString& propuesta) override;

private:
    QWidget* padre_;
    QString nombre_;
    QString carpetaPrograma_;
    ComprobarEscritura puedeEscribir_;
    ArchivoDialogo* dialogo_ = nullptr;  // owned by the parent window
    QString filtroElegido_;
    bool sufijoDelFiltro_ = false;
};

}  // namespace pluvenco
