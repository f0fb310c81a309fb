#include "ayuda.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace pluvenco {
namespace {

// Positions are kept in twips, as the window was laid out; 15 twips make one
// pixel at 96 dots per inch.
constexpr int Px(int twips) { return (twips + 7) / 15; }

// Height of a self-sizing label: one line of the window's font.
constexpr int kAltoEtiquetaAuto = Px(195);

}  // namespace

Ayuda::Ayuda(QWidget* principal) : QWidget(nullptr), principal_(principal) {
    setObjectName(QStringLiteral("Ayuda"));
    setWindowTitle(QStringLiteral("Ayuda del Programa Lluvia"));
    // Fixed single frame: title bar, minimize and close, no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The frame's close control destroys the window; "&Cerrar" only hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));

    CrearControles();

    // Stored place: client area 195 twips from the left and 480 twips from
    // the top of the screen.
    QScreen* pantalla = principal ? principal->screen() : QGuiApplication::primaryScreen();
    const QPoint origen = pantalla ? pantalla->geometry().topLeft() : QPoint();
    setGeometry(QRect(origen + QPoint(Px(195), Px(480)), QSize(Px(7620), Px(7020))));
    setFixedSize(Px(7620), Px(7020));
}

void Ayuda::CrearControles() {
    // The panel that holds the heading, the map and the notes: no caption, no
    // border, the window background colour of the colour scheme.
    frameFR_ = new QFrame(this);
    frameFR_->setObjectName(QStringLiteral("FrameFR"));
    frameFR_->setFrameShape(QFrame::NoFrame);
    frameFR_->setGeometry(Px(10), Px(10), Px(7575), Px(6975));
    QPalette panel = frameFR_->palette();
    panel.setColor(QPalette::Window, panel.color(QPalette::Base));
    frameFR_->setPalette(panel);
    frameFR_->setAutoFillBackground(true);

    auto* label5 = new QLabel(QStringLiteral("C ALCULO DEL FACTOR REGIONAL"), frameFR_);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setTextFormat(Qt::PlainText);
    QFont titulo(QStringLiteral("DejaVu Sans"), 12);
    titulo.setBold(true);
    titulo.setUnderline(true);
    label5->setFont(titulo);
    QPalette azul = label5->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 255));
    azul.setColor(QPalette::Window, azul.color(QPalette::HighlightedText));
    label5->setPalette(azul);
    label5->setAutoFillBackground(true);
    label5->setGeometry(Px(360), Px(120), Px(6135), Px(495));

    auto* image1 = new QLabel(frameFR_);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap(QStringLiteral(":/imagenes/mapa_fr.png")));
    image1->setGeometry(Px(0), Px(360), Px(7560), Px(5670));
    // The heading overlaps the top of the picture, which leaves a white band
    // for it: the heading stays in front.
    label5->raise();

    // The four notes for the territories that the map leaves out. The blanks
    // of the Canarias continuation line put its text under that of the line
    // above.
    Nota("Label1", QStringLiteral("BALEARES:  Entre 11 y 12"), 600, 6000);
    Nota("Label2", QStringLiteral("CANARIAS:  8 en vertiente norte de isla de marcado relieve,"),
         600, 6240);
    Nota("Label3",
         QStringLiteral("                     9 en su vertiente sur y en islas de suave topografía"),
         600, 6480);
    Nota("Label4", QStringLiteral("CEUTA Y MELILLA:  Entre 10 y 11"), 600, 6720);

    // The button lies on the window, over the lower right of the panel.
    command1_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(Px(6120), Px(6360), Px(1335), Px(435));
    command1_->setAutoDefault(true);  // Enter presses it, as the space bar does
    command1_->raise();
    connect(command1_, &QPushButton::clicked, this, &Ayuda::Command1_Click);
    // Escape leaves the window as its only button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &Ayuda::Command1_Click);
}

QLabel* Ayuda::Nota(const char* nombre, const QString& texto, int izquierda, int arriba) {
    auto* nota = new QLabel(texto, frameFR_);
    nota->setObjectName(QString::fromLatin1(nombre));
    nota->setTextFormat(Qt::PlainText);
    QPalette colores = nota->palette();
    colores.setColor(QPalette::Window, colores.color(QPalette::HighlightedText));
    nota->setPalette(colores);
    nota->setAutoFillBackground(true);
    // Self-sizing: as wide as its text, one line high.
    nota->setGeometry(Px(izquierda), Px(arriba), nota->sizeHint().width(), kAltoEtiquetaAuto);
    return nota;
}

void Ayuda::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The button is the window's only focusable control.
    command1_->setFocus(Qt::OtherFocusReason);
}

void Ayuda::Command1_Click() {
    hide();
    if (principal_) {
        principal_->show();
        principal_->raise();
        principal_->activateWindow();
    }
}

}  // namespace pluvenco
