/*
 * Shows each message as plain text in a modal box, returning once it is dismissed.
 */
#include "caja_mensajes.h"

#include <QMessageBox>

namespace pluvenco {

void CajaMensajesQt::Mostrar(const QString& mensaje) {
    QMessageBox caja(QMessageBox::NoIcon, QStringLiteral("Pluvenco"), mensaje, QMessageBox::Ok,
                     padre_);
    caja.setTextFormat(Qt::PlainText);
    caja.exec();
}

}  // namespace pluvenco
