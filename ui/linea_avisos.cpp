#include "linea_avisos.h"

#include <QFontMetrics>

#include <algorithm>

namespace pluvenco {

QStringList PartirEnLineas(const QString& texto, const QFontMetrics& medidas, int ancho) {
    // The lines after the first are indented, so each notice's start stands out.
    const QString sangria = QStringLiteral("   ");
    // Only a word wider than the whole line is cut, as measured here.
    const auto cerrar = [&](const QString& linea) {
        return medidas.horizontalAdvance(linea) <= ancho ? linea : medidas.elidedText(linea, Qt::ElideRight, ancho);
    };
    QStringList lineas;
    QString linea;
    for (const QString& palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString junta = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
        if (linea.isEmpty() || medidas.horizontalAdvance(junta) <= ancho) {
            linea = junta;
            continue;
        }
        lineas.append(cerrar(linea));
        linea = sangria + palabra;
    }
    if (!linea.isEmpty() || lineas.isEmpty()) lineas.append(cerrar(linea));
    return lineas;
}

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
    const QString texto = Lineas(medidas, kMaxLineas, ancho).join(QLatin1Char('\n'));
    setText(texto);
    setToolTip(avisos_.join(QLatin1Char('\n')));
    // The painted height of the lines, the last line's descent included.
    const QRect pintado = medidas.boundingRect(QRect(0, 0, caja.width(), 1 << 20),
                                               static_cast<int>(alignment()), texto);
    const int alto = texto.isEmpty() ? 0 : pintado.height() + height() - caja.height();
    if (alto != altoNecesario_) {
        altoNecesario_ = alto;
        if (alCambiarAlto) alCambiarAlto(alto);
    }
}

QStringList LineaAvisos::Lineas(const QFontMetrics& medidas, int lineas, int ancho) const {
    QStringList vistas;
    for (int i = 0; i < avisos_.size(); ++i) {
        const QStringList partes = PartirEnLineas(avisos_[i], medidas, ancho);
        // Room for this notice and, unless it is the last, for the line
        // that would count the rest.
        const int reserva = i + 1 == avisos_.size() ? 0 : 1;
        if (vistas.size() + partes.size() + reserva > lineas) {
            const auto quedan = avisos_.size() - i;
            const QString cuenta = quedan == 1 ? QStringLiteral("y 1 aviso más (pase el ratón por aquí)")
                                               : QStringLiteral("y %1 avisos más (pase el ratón por aquí)").arg(quedan);
            vistas.append(medidas.elidedText(cuenta, Qt::ElideRight, ancho));
            break;
        }
        vistas += partes;
    }
    return vistas;
}

}  // namespace pluvenco
