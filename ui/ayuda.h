#pragma once
// Ayuda: the Help window on the regional factor FR of the road-drainage
// relation. It shows the map of FR over mainland Spain and four notes for the
// territories the map leaves out. It computes nothing and its contents are
// fixed.
//
// The main window creates it once, as a top-level window of its own, and
// shows it without blocking. "&Cerrar" (or Escape) hides it and brings the main window
// back to the front; closing it through its frame destroys it, and the main
// window makes a new one the next time it is opened.

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace pluvenco {

class Ayuda : public QWidget {
    Q_OBJECT
public:
    // principal: the main window, shown again by "&Cerrar". It is not the
    // Qt parent: the Help window is a separate top-level window.
    explicit Ayuda(QWidget* principal);

    QPushButton* Command1() const { return command1_; }

public slots:
    // "&Cerrar": hides this window, then shows the main window, brings it to
    // the front and makes it the active window.
    void Command1_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CrearControles();
    QLabel* Nota(const char* nombre, const QString& texto, int izquierda, int arriba);

    QPointer<QWidget> principal_;
    QFrame* frameFR_ = nullptr;
    QPushButton* command1_ = nullptr;
};

}  // namespace pluvenco
