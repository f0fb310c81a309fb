#pragma once
// "Tabla de bloques": a window beside the main one with the blocks of the
// last accepted storm in time order and their total. It follows every
// accepted distribution; Ctrl+C, "&Copiar" and the context menu copy the
// whole table as tab-separated text and as an HTML table, numbers in the
// general number format, so it pastes into a spreadsheet in columns and as
// numbers. Escape closes it. With storms kept for comparison, it can show
// their blocks beside the storm's, numbered as in the chart's legend.

#include <QWidget>

#include <vector>

#include "configuracion_regional.h"
#include "calculo.h"
#include "comparacion.h"

class QAction;
class QCheckBox;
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
    // The same, with the storms kept for comparison; "Mostrar las comparadas",
    // checked unless the user unchecks it, puts them beside the storm.
    void Mostrar(const TormentaCalculada& tormenta, const QString& nombre,
                 std::span<const TormentaComparada> guardadas);

    QTableWidget* Tabla() const { return tabla_; }
    QPushButton* BotonCopiar() const { return copiar_; }
    QAction* AccionCopiar() const { return accionCopiar_; }
    QCheckBox* VerComparadas() const { return verComparadas_; }

public slots:
    void Copiar();

private:
    // The cells as shown (`decimales` 2) or as copied (-1).
    std::vector<std::vector<std::string>> Celdas(int decimales) const;
    void Rellenar();
    void Ensanchar();

    ConfiguracionRegional regional_;
    TormentaCalculada tormenta_;
    std::vector<TormentaComparada> guardadas_;
    QCheckBox* verComparadas_ = nullptr;
    QTableWidget* tabla_ = nullptr;
    QPushButton* copiar_ = nullptr;
    QAction* accionCopiar_ = nullptr;
};

}  // namespace pluvenco
