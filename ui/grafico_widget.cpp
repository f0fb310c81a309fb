#include "grafico_widget.h"

#include <QPainter>

#include "pintor_grafico.h"

namespace pluvenco {

Graf::Graf(QWidget* padre) : QFrame(padre) {
    setObjectName("Graf");
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Base, Qt::white);
    setPalette(paleta);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void Graf::paintEvent(QPaintEvent* evento) {
    QFrame::paintEvent(evento);
    QPainter pintor(this);
    PintarGrafico(pintor, grafico_, QRectF(AreaDibujo()), palette().color(QPalette::Base));
    // The chart takes the keyboard focus (it is the first Tab stop), so it
    // shows it: a dotted rectangle one pixel inside the border, over the bars.
    if (hasFocus()) {
        pintor.setRenderHint(QPainter::Antialiasing, false);
        pintor.setPen(QPen(palette().color(QPalette::Text), 0, Qt::DotLine, Qt::FlatCap));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(AreaDibujo().adjusted(1, 1, -2, -2));
    }
}

}  // namespace pluvenco
