#pragma once
// "Forma de la tormenta": the two shapes the order buttons do not make,
// alternating blocks around a chosen peak and the Chicago storm, with the
// peak's position R from 0 to 1. Return accepts and Escape cancels; a peak
// that is not a number from 0 to 1 is refused inside the dialog.

#include <QDialog>

#include "configuracion_regional.h"
#include "parametros.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace pluvenco {

class DialogoForma : public QDialog {
    Q_OBJECT
public:
    // Opens on the shape given (the last one chosen); General or Chicago.
    DialogoForma(const Forma& forma, ConfiguracionRegional regional, QWidget* padre);

    // The shape chosen once accepted.
    Forma FormaElegida() const { return forma_; }

    QRadioButton* Alternados() const { return alternados_; }
    QRadioButton* Chicago() const { return chicago_; }
    QLineEdit* Pico() const { return pico_; }
    QLabel* Error() const { return error_; }

public slots:
    void accept() override;

private:
    void ElegirForma(bool chicago);

    ConfiguracionRegional regional_;
    Forma forma_;
    QRadioButton* alternados_ = nullptr;
    QRadioButton* chicago_ = nullptr;
    QLineEdit* pico_ = nullptr;
    QLabel* error_ = nullptr;
    bool picoEscrito_ = false;   // the user typed a peak: a change of shape keeps it
};

}  // namespace pluvenco
