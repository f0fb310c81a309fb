/*
 * Paints the main window's static pictures. For an ImagenSvg, each repaint first asks ImagenPrevia
 * for a raw-pixel resource named after the SVG's base name and the pixel size, and keeps the
 * answer for that size and density. Only when there is none does it build the SVG renderer, once,
 * and draw the SVG. TextoVertical turns the painter so its text runs along the control's height.
 */
#include "imagenes_ventana.h"

#include <QFileInfo>
#include <QPainter>
#include <QResource>

#include <utility>

namespace pluvenco {

ImagenSvg::ImagenSvg(const QString& recurso, QWidget* padre) : QWidget(padre), recurso_(recurso) {
    setAttribute(Qt::WA_TranslucentBackground);
}

QSvgRenderer& ImagenSvg::Renderizador() const {
    // Built on first use, by painting or by Cargada.
    if (!renderizador_) renderizador_ = std::make_unique<QSvgRenderer>(recurso_);
    return *renderizador_;
}

QImage ImagenPrevia(const QString& recurso, QSize tamano, qreal densidad) {
    const QSizeF puntos = QSizeF(tamano) * densidad;
    const QSize pixeles = puntos.toSize();
    // Example: 100x50 points at density 1.5 gives 150x75 pixels, but 101 points at 1.25 gives
    // 126.25, so no image is found and the SVG is drawn.
    if (QSizeF(pixeles) != puntos || pixeles.isEmpty()) return {};
    const QString nombre = QStringLiteral(":/imagenes_previas/%1-%2x%3.")
                               .arg(QFileInfo(recurso).completeBaseName())
                               .arg(pixeles.width())
                               .arg(pixeles.height());
    // The alpha-only image is tried before the premultiplied RGBA one.
    for (const auto& [extension, formato] : {std::pair{"alfa", QImage::Format_Alpha8},
                                             std::pair{"rgba", QImage::Format_RGBA8888_Premultiplied}}) {
        const QResource previa(nombre + QLatin1String(extension));
        if (!previa.isValid()) continue;
        // The pixels as the program holds them, rows laid out as QImage lays
        // them out; copied once, so the image owns what it shows.
        const QImage vista(previa.data(), pixeles.width(), pixeles.height(), formato);
        // Pixels are only taken when the resource is stored uncompressed and holds exactly one
        // image of this size.
        if (previa.compressionAlgorithm() != QResource::NoCompression || previa.size() != vista.sizeInBytes()) {
            return {};
        }
        QImage imagen = vista.copy();
        imagen.setDevicePixelRatio(densidad);
        return imagen;
    }
    return {};
}

void ImagenSvg::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    const qreal densidad = devicePixelRatioF();
    // A null result is kept too, so the lookup runs again only when the size or density changes.
    if (size() != previaPara_ || densidad != densidadPrevia_) {
        previa_ = ImagenPrevia(recurso_, size(), densidad);
        previaPara_ = size();
        densidadPrevia_ = densidad;
    }
    if (!previa_.isNull()) {
        pintor.drawImage(rect(), previa_);
        return;
    }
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
    // Width and height swap after the turn: a 20x100 control gives a 100x20 text box.
    const QRect girado(0, 0, height(), width());
    pintor.drawText(girado, Qt::AlignCenter, texto_);
}

}  // namespace pluvenco
