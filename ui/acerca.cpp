#include "acerca.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>

#include "version.h"

namespace pluvenco {
namespace {

// Positions are kept in twips, as the window was laid out; 15 twips make one
// pixel at 96 dots per inch.
constexpr int Px(int twips) { return (twips + 7) / 15; }

// The desktop colour of the standard colour scheme.
const QColor kColorEscritorio(0, 78, 152);

// A compiled-in SVG picture drawn at the given size, stretched to fill it,
// sharp on high-density screens too.
QPixmap DibujarSvg(const QString& recurso, QSize tamano, qreal densidad) {
    QPixmap imagen(tamano * densidad);
    imagen.setDevicePixelRatio(densidad);
    imagen.fill(Qt::transparent);
    QSvgRenderer renderizador(recurso);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    renderizador.render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamano)));
    return imagen;
}

}  // namespace

Acerca::Acerca(QWidget* principal) : QDialog(principal), principal_(principal) {
    setObjectName(QStringLiteral("Acerca"));
    setWindowTitle(QStringLiteral("Acerca del Programa LLuvia"));
    // Fixed dialog frame: title bar and close control only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const qreal densidad = principal ? principal->devicePixelRatioF() : qApp->devicePixelRatio();

    // The boy in the rain, at its natural size inside a thin border.
    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    image1->setLineWidth(1);
    image1->setAlignment(Qt::AlignCenter);
    image1->setGeometry(Px(600), Px(360), Px(2460), Px(3630));
    image1->setPixmap(DibujarSvg(QStringLiteral(":/imagenes/nino_lluvia.svg"), QSize(160, 238),
                                 densidad));

    auto* label1 = new QLabel(
        QStringLiteral("Programa de distribución de lluvia por el método de los Pluvenco Alternados"),
        this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setTextFormat(Qt::PlainText);
    label1->setAlignment(Qt::AlignCenter);
    label1->setWordWrap(true);
    label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    label1->setLineWidth(1);
    QFont titulo(QStringLiteral("Liberation Sans"));
    titulo.setPointSizeF(14.25);
    titulo.setBold(true);
    titulo.setItalic(true);
    label1->setFont(titulo);
    QPalette escritorio = label1->palette();
    escritorio.setColor(QPalette::WindowText, kColorEscritorio);
    label1->setPalette(escritorio);
    label1->setGeometry(Px(3720), Px(600), Px(3375), Px(1455));

    // The logo of the main window, stretched to fill the control.
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(Px(3720), Px(2280), Px(3255), Px(855));
    image2->setPixmap(DibujarSvg(QStringLiteral(":/imagenes/logo.svg"), image2->size(), densidad));

    auto* label3 = new QLabel(QStringLiteral("Versión ") + QString::fromLatin1(kVersionTexto), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setTextFormat(Qt::PlainText);
    label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette rojo = label3->palette();
    rojo.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label3->setPalette(rojo);
    label3->setGeometry(Px(3840), Px(3360), Px(3135), Px(375));

    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    aceptar_->setGeometry(Px(5640), Px(4200), Px(1575), Px(495));
    aceptar_->setDefault(true);
    aceptar_->setAutoDefault(true);
    connect(aceptar_, &QPushButton::clicked, this, &Acerca::Aceptar_Click);

    auto* label2 = new QLabel(
        QStringLiteral("Escrito por el equipo de desarrollo de Pluvenco, "
                       "proyecto de software libre para el drenaje urbano y de carreteras, "
                       "junio 2009"),
        this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setTextFormat(Qt::PlainText);
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2->setWordWrap(true);
    label2->setGeometry(Px(960), Px(4440), Px(4065), Px(675));

    // Fixed size, centred on the screen. Placing it here keeps the dialog
    // from centring itself over the main window instead.
    const QSize cliente(Px(7605), Px(5490));
    setFixedSize(cliente);
    QScreen* pantalla = principal ? principal->screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, cliente,
                                        pantalla->availableGeometry()));
    }
}

void Acerca::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The button is the window's only focusable control.
    aceptar_->setFocus(Qt::OtherFocusReason);
}

void Acerca::Aceptar_Click() {
    accept();
    if (principal_) {
        principal_->show();
        principal_->raise();
        principal_->activateWindow();
    }
}

}  // namespace pluvenco
