#pragma once
// The message box of the main window: title "Pluvenco", the message as its
// only text, no icon, one OK button. Behind a small interface so that tests
// collect the messages instead of waiting on a modal box.

#include <QString>

class QWidget;

namespace pluvenco {

class CajaMensajes {
public:
    virtual ~CajaMensajes() = default;
    // Returns when the user has dismissed the box.
    virtual void Mostrar(const QString& mensaje) = 0;
};

class CajaMensajesQt final : public CajaMensajes {
public:
    explicit CajaMensajesQt(QWidget* padre) : padre_(padre) {}
    void Mostrar(const QString& mensaje) override;

private:
    QWidget* padre_;
};

}  // namespace pluvenco
