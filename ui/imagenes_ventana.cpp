#include "imagenes_ventana.h"

#include <QPainter>

namespace pluvenco {

ImagenSvg::ImagenSvg(const QString& recurso, QWidget* padre) : QWidget(padre), recurso_(recurso) {
    setAttribute(Qt::WA_TranslucentBackground);
}

QSvgRenderer& ImagenSvg::Renderizador() const {
    if (!renderizador_) renderizador_ = std::make_unique<QSvgRenderer>(recurso_);
    return *renderizador_;
}

void ImagenSvg::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    Renderizador().render(&pintor, QRectF(rect()));
}

TextoVertical::TextoVertical(const QString& texto, Sentido sentido, QWidget* padre)
    : QWidget(padre), texto_(texto), sentido_(sentido) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TextoVertical::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setPen(Qt::black);
    pintor.setFont(font());
    // Turn the painter so the text runs along the control's height.
    if (sentido_ == Sentido::HaciaArriba) {
        pintor.translate(0, height());
        pintor.rotate(-90);
    } else {
        pintor.translate(width(), 0);
        pintor.rotate(90);
    }
    const QRect girado(0, 0, height(), width());
    pintor.drawText(girado, Qt::AlignCenter, texto_);
}

}  // namespace pluvenco
