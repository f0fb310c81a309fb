#pragma once
// Test doubles for the two modal seams of the main window, and a fixture
// that builds the window with them, so no test waits on a modal box.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "caja_mensajes.h"
#include "dialogo_forma.h"
#include "dialogo_guardar.h"
#include "form1.h"

// Readable values in test failures.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }
inline void PrintTo(const QStringList& lista, std::ostream* os) {
    *os << lista.join(QStringLiteral(", ")).toStdString();
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << "," << p.y() << ")"; }
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}

namespace pluvenco::prueba {

// A save dialog that answers from a script and notes how it was shown.
class DialogoGuionado final : public DialogoGuardar {
public:
    struct Vista {
        QString filtro, extension, propuesta;
    };
    std::deque<std::optional<QString>> respuestas;  // nothing: the user cancels
    std::vector<Vista> vistas;

protected:
    std::optional<QString> Elegir(const QString& filtro, const QString& extension,
                                  const QString& propuesta) override {
        vistas.push_back({filtro, extension, propuesta});
        if (respuestas.empty()) return std::nullopt;
        const bool cancela = !respuestas.front().has_value();
        const QString ruta = respuestas.front().value_or(QString());
        respuestas.pop_front();
        if (cancela) return std::nullopt;
        return ruta;
    }
};

class CajaRegistro final : public CajaMensajes {
public:
    std::vector<QString> mensajes;
    // What happens while the box is up (the user's next click, say).
    std::function<void()> mientrasSeMuestra;
    void Mostrar(const QString& mensaje) override {
        mensajes.push_back(mensaje);
        if (auto accion = std::exchange(mientrasSeMuestra, nullptr)) accion();
    }
};

inline ConfiguracionRegional RegionalPunto() { return {".", ""}; }
inline ConfiguracionRegional RegionalComa() { return {",", "."}; }

class VentanaPrueba : public ::testing::Test {
protected:
    void Crear(ConfiguracionRegional regional = RegionalPunto()) {
        auto dialogo = std::make_unique<DialogoGuionado>();
        auto caja = std::make_unique<CajaRegistro>();
        dialogo_ = dialogo.get();
        caja_ = caja.get();
        ventana_ = std::make_unique<Form1>(regional, std::move(dialogo), std::move(caja));
    }
    void SetUp() override { Crear(); }
    void Mostrar() {
        ventana_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana_.get()));
        QApplication::setActiveWindow(ventana_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
    }

    template <class T = QWidget>
    T* Control(const char* nombre) const {
        auto* control = ventana_->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QLineEdit* Campo(const char* nombre) const { return Control<QLineEdit>(nombre); }
    QString Texto(const char* etiqueta) const { return Control<QLabel>(etiqueta)->text(); }
    QAction* Accion(const char* nombre) const { return Control<QAction>(nombre); }

    void Escribir(const char* campo, const QString& texto) {
        QLineEdit* edit = Campo(campo);
        edit->clear();
        QTest::keyClicks(edit, texto);
    }
    // Runs "Forma de la tormenta..." with the Chicago storm at the peak it
    // proposes (0.375), accepted as soon as the dialog is up.
    void FormaChicago() {
        auto* intento = new std::function<void()>;
        *intento = [intento] {
            auto* dialogo = qobject_cast<DialogoForma*>(QApplication::activeModalWidget());
            if (dialogo == nullptr) {
                QTimer::singleShot(10, *intento);
                return;
            }
            dialogo->Chicago()->click();
            dialogo->accept();
            delete intento;
        };
        QTimer::singleShot(0, *intento);
        ventana_->ElegirFormaTormenta();
    }
    void Pulsar(const char* opcion) {
        auto* boton = Control<QRadioButton>(opcion);
        QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(6, boton->height() / 2));
    }

    // The Overview's typical run: road-drainage relation, P24 100, FR 10,
    // 60 minutes in steps of 10, order General.
    void CorridaTipica() {
        Pulsar("TipoFR");
        Escribir("PDd", "100");
        Escribir("FRd", "10");
        Escribir("DTd", "60");
        Escribir("ATd", "10");
        Pulsar("Option1");
    }

    std::unique_ptr<Form1> ventana_;
    DialogoGuionado* dialogo_ = nullptr;
    CajaRegistro* caja_ = nullptr;
};

// The window with a folder of its own for the files its saves write.
class VentanaConCarpeta : public VentanaPrueba {
protected:
    QTemporaryDir carpeta_;
    QString Ruta(const char* nombre) const { return carpeta_.filePath(QString::fromLatin1(nombre)); }
};

// A file's bytes; none when it cannot be read.
inline QByteArray Leer(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    return archivo.readAll();
}

}  // namespace pluvenco::prueba
