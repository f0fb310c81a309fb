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
}

}  // namespace pluvenco
