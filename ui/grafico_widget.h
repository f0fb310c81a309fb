#pragma once
// Graf: the drawing surface of the hyetograph in the main window. It records
// the chart's drawing operations and replays them on every repaint, so the
// chart survives repaints and stays sharp at any screen scale.

#include <QFrame>

#include "grafico_grabado.h"

namespace pluvenco {

class Graf : public QFrame {
    Q_OBJECT
public:
    explicit Graf(QWidget* padre = nullptr);

    // The recording surface the chart draws on; call update() afterwards.
    GraficoGrabado& Grafico() { return grafico_; }
    const GraficoGrabado& Grafico() const { return grafico_; }

    // The inner area the chart maps onto (inside the sunken border).
    QRect AreaDibujo() const { return contentsRect(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    GraficoGrabado grafico_;
};

}  // namespace pluvenco
