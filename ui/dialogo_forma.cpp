#include "dialogo_forma.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "conversiones.h"

namespace pluvenco {
namespace {

// The peak each shape proposes: the middle for alternating blocks, 0.375 for
// Chicago, the position design standards often ask for.
constexpr double kPicoAlternados = 0.5;
constexpr double kPicoChicago = 0.375;

QString TextoNumero(double valor, const ConfiguracionRegional& regional) {
    return QString::fromStdString(FormatoGeneral(valor, regional));
}

}  // namespace

DialogoForma::DialogoForma(const Forma& forma, ConfiguracionRegional regional, QWidget* padre)
    : QDialog(padre), regional_(std::move(regional)), forma_(forma) {
    setObjectName(QStringLiteral("FormaTormenta"));
    setWindowTitle(QStringLiteral("Forma de la tormenta"));

    auto* formas = new QGroupBox(QStringLiteral("Forma"), this);
    alternados_ = new QRadioButton(QStringLiteral("&Alternados (bloques alternos alrededor del pico)"), formas);
    alternados_->setObjectName(QStringLiteral("Alternados"));
    chicago_ = new QRadioButton(QStringLiteral("&Chicago (tormenta de Chicago)"), formas);
    chicago_->setObjectName(QStringLiteral("Chicago"));
    auto* columna = new QVBoxLayout(formas);
    columna->addWidget(alternados_);
    columna->addWidget(chicago_);

    pico_ = new QLineEdit(this);
    pico_->setObjectName(QStringLiteral("Pico"));
    auto* etiquetaPico = new QLabel(QStringLiteral("&Pico (R, de 0 a 1):"), this);
    etiquetaPico->setBuddy(pico_);
    auto* filaPico = new QFormLayout;
    filaPico->addRow(etiquetaPico, pico_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("ErrorPico"));
    error_->setWordWrap(true);
    QPalette rojo = error_->palette();
    rojo.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    error_->setPalette(rojo);
    error_->hide();

    auto* botones = new QDialogButtonBox(this);
    auto* aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    aceptar->setDefault(true);
    // No access key: Alt+C belongs to "Chicago".
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Cancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &DialogoForma::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &DialogoForma::reject);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(formas);
    disposicion->addLayout(filaPico);
    disposicion->addWidget(error_);
    disposicion->addWidget(botones);

    const bool esChicago = forma.orden == Orden::Chicago;
    (esChicago ? chicago_ : alternados_)->setChecked(true);
    pico_->setText(TextoNumero(
        forma.pico.value_or(esChicago ? kPicoChicago : kPicoAlternados), regional_));
    picoEscrito_ = forma.pico.has_value();
    connect(chicago_, &QRadioButton::toggled, this, &DialogoForma::ElegirForma);
    connect(pico_, &QLineEdit::textEdited, this, [this] {
        picoEscrito_ = true;
        error_->hide();
    });
    pico_->setFocus();
    pico_->selectAll();
}

void DialogoForma::ElegirForma(bool chicago) {
    // Until the user types a peak, each shape proposes its own.
    if (!picoEscrito_) pico_->setText(TextoNumero(chicago ? kPicoChicago : kPicoAlternados, regional_));
}

void DialogoForma::accept() {
    const auto pico = LeerPico(pico_->text().toStdString(), regional_);
    if (!pico) {
        error_->setText(QStringLiteral("El pico debe ser un número de 0 a 1 (la posición del pico como "
                                       "fracción de la duración: %1 para 1/3, %2, %3).")
                            .arg(TextoNumero(0.3333, regional_), TextoNumero(0.375, regional_),
                                 TextoNumero(0.5, regional_)));
        error_->show();
        pico_->setFocus();
        pico_->selectAll();
        return;
    }
    forma_.orden = chicago_->isChecked() ? Orden::Chicago : Orden::General;
    forma_.pico = *pico;
    QDialog::accept();
}

}  // namespace pluvenco
