#pragma once
// The static pictures of the main window: vector pictures drawn from the
// compiled-in resources, and the vertical axis titles of the chart.

#include <QImage>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>

#include <memory>

namespace pluvenco {

// An SVG picture stretched to fill the control. At a size it was drawn at
// beforehand (the window's own, at one or two pixels per point) it shows
// that drawing; at any other it reads the SVG when first painted and draws
// it. A control that starts hidden (the formula of the other curve) costs
// nothing at start.
class ImagenSvg : public QWidget {
    Q_OBJECT
public:
    ImagenSvg(const QString& recurso, QWidget* padre);
    bool Cargada() const { return Renderizador().isValid(); }
    const QString& Recurso() const { return recurso_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QSvgRenderer& Renderizador() const;

    QString recurso_;
    mutable std::unique_ptr<QSvgRenderer> renderizador_;
    // The drawing made beforehand for the size and density last painted at.
    QImage previa_;
    QSize previaPara_;
    qreal densidadPrevia_ = 0;
};

// The drawing of the SVG `recurso` made beforehand for a control of
// `tamano` points at `densidad` pixels per point, or a null image when there
// is none at that size.
QImage ImagenPrevia(const QString& recurso, QSize tamano, qreal densidad);

// A line of text set vertically, centred in the control, in black on a
// transparent background: reading from bottom to top, or from top to bottom.
class TextoVertical : public QWidget {
    Q_OBJECT
public:
    enum class Sentido { HaciaArriba, HaciaAbajo };
    TextoVertical(const QString& texto, Sentido sentido, QWidget* padre);
    const QString& Texto() const { return texto_; }
    Sentido Direccion() const { return sentido_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString texto_;
    Sentido sentido_;
};

}  // namespace pluvenco
