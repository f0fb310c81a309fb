#pragma once
// The static pictures of the main window: vector pictures drawn from the
// compiled-in resources, and the vertical axis titles of the chart.

#include <QString>
#include <QSvgRenderer>
#include <QWidget>

#include <memory>

namespace pluvenco {

// An SVG picture stretched to fill the control. The picture is read when
// it is first painted, so a control that starts hidden (the formula of the
// other curve) costs nothing at start.
class ImagenSvg : public QWidget {
    Q_OBJECT
public:
    ImagenSvg(const QString& recurso, QWidget* padre);
    bool Cargada() const { return Renderizador().isValid(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QSvgRenderer& Renderizador() const;

    QString recurso_;
    mutable std::unique_ptr<QSvgRenderer> renderizador_;
};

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
