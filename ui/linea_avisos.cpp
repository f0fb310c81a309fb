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
    const QRect caja = contentsRect();
    const int ancho = std::max(0, caja.width() - 2);
    // As many lines as the text really takes painted (the last line's
    // descent included), never one cut by the line's lower edge.
    QString texto;
    for (int lineas = std::max(1, caja.height() / std::max(1, medidas.lineSpacing())); lineas >= 1; --lineas) {
        texto = Lineas(medidas, lineas, ancho).join(QLatin1Char('\n'));
        if (lineas == 1 || medidas.boundingRect(caja, static_cast<int>(alignment()), texto).height() <= caja.height()) {
            break;
        }
    }
    setText(texto);
    setToolTip(avisos_.join(QLatin1Char('\n')));
}

QStringList LineaAvisos::Lineas(const QFontMetrics& medidas, int lineas, int ancho) const {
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
    return vistas;
}

}  // namespace pluvenco
