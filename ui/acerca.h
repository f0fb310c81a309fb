#pragma once
// Acerca: the About window. It shows what the program is, its version, its
// authors and two pictures. The main window opens it with exec(), so the
// main window takes no input until it is hidden or closed.

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace pluvenco {

class Acerca : public QDialog {
    Q_OBJECT
public:
    // principal: the main window, over which the dialog is modal and which
    // "&Aceptar" shows again.
    explicit Acerca(QWidget* principal);

    QPushButton* Aceptar() const { return aceptar_; }

public slots:
    // "&Aceptar": hides this window, which ends the blocking, then shows the
    // main window, brings it to the front and makes it the active window.
    void Aceptar_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QPointer<QWidget> principal_;
    QPushButton* aceptar_ = nullptr;
};

}  // namespace pluvenco
