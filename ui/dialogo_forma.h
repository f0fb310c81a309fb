#pragma once
// "Forma de la tormenta": the shapes the order buttons do not make,
// alternating blocks around a chosen peak and the Chicago storm, with the
// peak's position R from 0 to 1, and the NRCS 24-hour storms of a type; and,
// for any of them, the basin's area (its reduction K_A) and a rainfall
// factor, both optional. Return accepts and Escape cancels; a peak that is
// not a number from 0 to 1, or an area or factor that is not above 0, is
// refused inside the dialog; one read otherwise than it may have been meant
// ("1.000" where '.' groups thousands) is taken as read and warned, as the
// main window does for its fields.

#include <QDialog>
#include <QStringList>

#include "configuracion_regional.h"
#include "parametros.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace pluvenco {

class DialogoForma : public QDialog {
    Q_OBJECT
public:
    // Opens on the shape given (the last one chosen): General, Chicago or an SCS type.
    DialogoForma(const Forma& forma, ConfiguracionRegional regional, QWidget* padre);

    // The shape chosen once accepted.
    Forma FormaElegida() const { return forma_; }
    // The warnings of reading the area and factor as accepted, in the words
    // the window gives its own fields ("Superficie '1.000' se lee como 1;
    // si es mil, escriba 1000"): the window shows them with the storm.
    const QStringList& AvisosLectura() const { return avisosLectura_; }

    QRadioButton* Alternados() const { return alternados_; }
    QRadioButton* Chicago() const { return chicago_; }
    QRadioButton* Scs() const { return scs_; }
    QComboBox* TipoScs() const { return tipoScs_; }
    QLineEdit* Pico() const { return pico_; }
    QLineEdit* Superficie() const { return superficie_; }
    QLineEdit* Factor() const { return factor_; }
    QLabel* Error() const { return error_; }

public slots:
    void accept() override;

private:
    void ElegirForma(bool chicago);
    void Habilitar();
    // Shows the refusal under the fields and puts the cursor on the one at fault.
    void Rechazar(const QString& mensaje, QLineEdit* campo);

    ConfiguracionRegional regional_;
    Forma forma_;
    QRadioButton* alternados_ = nullptr;
    QRadioButton* chicago_ = nullptr;
    QRadioButton* scs_ = nullptr;
    QComboBox* tipoScs_ = nullptr;
    QLineEdit* pico_ = nullptr;
    QLineEdit* superficie_ = nullptr;
    QLineEdit* factor_ = nullptr;
    QLabel* error_ = nullptr;
    QStringList avisosLectura_;
    bool picoEscrito_ = false;   // the user typed a peak: a change of shape keeps it
};

}  // namespace pluvenco
