#include "linea_avisos.h"

#include <QFontMetrics>

#include <algorithm>

namespace pluvenco {

LineaAvisos::LineaAvisos(QWidget* padre) : QLabel(padre) {
    setObjectName("Avisos");
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Dark amber: apart from the black of the labels, readable on the grey.
    setStyleSheet(QStringLiteral("color: #7a4500;"));
}

void LineaAvisos::Poner(const QStringList& avisos) {
    avisos_ = avisos;
    Mostrar();
}

void LineaAvisos::Agregar(const QStringList& avisos) {
    for (const QString& aviso : avisos) {
        if (!avisos_.contains(aviso)) avisos_.append(aviso);
    }
    Mostrar();
}

void LineaAvisos::resizeEvent(QResizeEvent* evento) {
    QLabel::resizeEvent(evento);
    Mostrar();
}

void LineaAvisos::Mostrar() {
    const QFontMetrics medidas(font());
    const int lineas = std::max(1, height() / std::max(1, medidas.lineSpacing()));
    const int ancho = std::max(0, width() - 2);
    QStringList vistas;
    for (int i = 0; i < avisos_.size(); ++i) {
        // The last line that fits says how many more there are.
        if (vistas.size() == lineas - 1 && avisos_.size() > lineas) {
            vistas.append(medidas.elidedText(
                QStringLiteral("y %1 avisos más (pase el ratón por aquí)").arg(avisos_.size() - i),
                Qt::ElideRight, ancho));
            break;
        }
        vistas.append(medidas.elidedText(avisos_[i], Qt::ElideRight, ancho));
    }
    setText(vistas.join(QLatin1Char('\n')));
    setToolTip(avisos_.join(QLatin1Char('\n')));
}

}  // namespace pluvenco
