#pragma once
// "Tabla de bloques": a window beside the main one with the blocks of the
// last accepted storm in time order and their total. It follows every
// accepted distribution; Ctrl+C, "&Copiar" and the context menu copy the
// whole table as tab-separated text and as an HTML table, numbers in the
// general number format, so it pastes into a spreadsheet in columns and as
// numbers. Escape closes it.

#include <QWidget>

#include "configuracion_regional.h"
#include "calculo.h"

class QAction;
class QPushButton;
class QTableWidget;

namespace pluvenco {

class TablaBloquesVentana : public QWidget {
    Q_OBJECT
public:
    TablaBloquesVentana(ConfiguracionRegional regional, QWidget* padre);

    // Shows the blocks of this storm (none before the first accepted one);
    // the title names it ("Tabla de bloques: 5.2-IC, General, ...").
    void Mostrar(const TormentaCalculada& tormenta, const QString& nombre = {});

    QTableWidget* Tabla() const { return tabla_; }
    QPushButton* BotonCopiar() const { return copiar_; }
    QAction* AccionCopiar() const { return accionCopiar_; }

public slots:
    void Copiar();

private:
    ConfiguracionRegional regional_;
    TormentaCalculada tormenta_;
    QTableWidget* tabla_ = nullptr;
    QPushButton* copiar_ = nullptr;
    QAction* accionCopiar_ = nullptr;
};

}  // namespace pluvenco
