/*
 * A modal dialog that lets the user choose a storm shape: alternating blocks, Chicago or one of
 * the SCS types. Along with the shape come its peak and an optional basin area and rainfall
 * factor, all returned as a Forma. The constructor builds the widgets and fills them from the
 * Forma it is given. Toggling Chicago proposes that shape's default peak until the user types one,
 * and toggling SCS enables the type list and disables the peak. accept() checks the peak, then the
 * area, then the factor, and stops at the first bad one. Only when all three pass does it write
 * forma_, gather the thousands-grouping warnings and close.
 */
#include "dialogo_forma.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "avisos_tormenta.h"
#include "conversiones.h"
#include "textos_aviso.h"
#include "texto_forma.h"
#include "tormentas_scs.h"

namespace pluvenco {
namespace {

// The peak each shape proposes is the core's, kPicoAlternados or kPicoChicago:
// the one the tool and Python take when none is given.

QString TextoNumero(double valor, const ConfiguracionRegional& regional) {
    // Goes through std::string because the core's formatter works on std::string and the regional
    // settings.
    return QString::fromStdString(FormatoGeneral(valor, regional));
}

QString Rotulo(std::string_view rotulo) { return QString::fromStdString(std::string(rotulo)); }

// Kept in the same order as the combo box items, so an item's index is its position here; both the
// constructor and accept() rely on this.
constexpr Orden kTiposScs[] = {Orden::ScsI, Orden::ScsIA, Orden::ScsII, Orden::ScsIII};

// An optional field: empty is none; otherwise the whole text a finite number
// above 0, with the regional decimal separator or a full stop.
struct Opcional {
    // False only when the text is neither empty nor readable; an empty field stays valid and
    // carries no value.
    bool valido = true;
    std::optional<double> valor;
};

// Reads with the regional decimal separator first and then with a full stop. With ',' as the
// separator, "2.5" fails the first read and succeeds the second, giving 2.5.
Opcional LeerOpcional(const QString& texto, const ConfiguracionRegional& regional) {
    const std::string t = texto.trimmed().toStdString();
    if (t.empty()) return {};
    std::optional<double> v = LeerNumeroRegional(t, {regional.separadorDecimal, ""});
    if (!v) v = LeerNumeroRegional(t, {".", ""});
    // The check refuses zero, negatives, infinities and NaN alike.
    if (!v || !std::isfinite(*v) || !(*v > 0)) return {false, std::nullopt};
    return {true, v};
}

// The core's warning of a text grouped in thousands, for a field read as
// `valor`; the other warnings of a reading do not apply: the field is read
// whole or refused. The core is asked as for FR, a field with no unit of its
// own, and the warning then names no field of the main window.
void AvisarMiles(QStringList& avisos, const char* nombre, const QString& texto, double valor,
                 const ConfiguracionRegional& regional) {
    for (Aviso aviso : AvisosDeLectura(Campo::fr, texto.trimmed().toStdString(), regional)) {
        if (aviso.tipo != TipoAviso::Miles) continue;
        aviso.campo.reset();
        // The warning reports the value the dialog stored, the one LeerOpcional produced, not
        // whatever the core's reading gave.
        aviso.valor = valor;
        avisos.append(QString::fromStdString(TextoAvisoLectura(nombre, aviso, regional)));
    }
}

}  // namespace

DialogoForma::DialogoForma(const Forma& forma, ConfiguracionRegional regional, QWidget* padre)
    : QDialog(padre), regional_(std::move(regional)), forma_(forma) {
    setObjectName(QStringLiteral("FormaTormenta"));
    setWindowTitle(QStringLiteral("Forma de la tormenta"));

    auto* formas = new QGroupBox(QStringLiteral("Forma"), this);
    // The caption comes from a General shape at kPicoAlternados, the same peak the field proposes
    // for this button.
    alternados_ = new QRadioButton(Rotulo(FichaDe(Forma{Orden::General, kPicoAlternados}).rotulo), formas);
    alternados_->setObjectName(QStringLiteral("Alternados"));
    chicago_ = new QRadioButton(Rotulo(FichaDe(Orden::Chicago).rotulo), formas);
    chicago_->setObjectName(QStringLiteral("Chicago"));
    scs_ = new QRadioButton(Rotulo(kRotuloScs), formas);
    scs_->setObjectName(QStringLiteral("Scs"));
    tipoScs_ = new QComboBox(formas);
    tipoScs_->setObjectName(QStringLiteral("TipoScs"));
    for (const Orden tipo : kTiposScs) {
        tipoScs_->addItem(Rotulo(FichaDe(tipo).rotulo));
    }
    tipoScs_->setCurrentIndex(2);   // type II, the most used
    auto* etiquetaTipo = new QLabel(QStringLiteral("&Tipo:"), formas);
    etiquetaTipo->setBuddy(tipoScs_);
    auto* filaScs = new QHBoxLayout;
    filaScs->addWidget(scs_);
    filaScs->addWidget(etiquetaTipo);
    filaScs->addWidget(tipoScs_);
    filaScs->addStretch();
    auto* columna = new QVBoxLayout(formas);
    columna->addWidget(alternados_);
    columna->addWidget(chicago_);
    columna->addLayout(filaScs);

    pico_ = new QLineEdit(this);
    pico_->setObjectName(QStringLiteral("Pico"));
    auto* etiquetaPico = new QLabel(QStringLiteral("&Pico (R, de 0 a 1):"), this);
    etiquetaPico->setBuddy(pico_);
    auto* filaPico = new QFormLayout;
    filaPico->addRow(etiquetaPico, pico_);
    superficie_ = new QLineEdit(this);
    superficie_->setObjectName(QStringLiteral("Superficie"));
    superficie_->setPlaceholderText(QStringLiteral("sin reducción areal"));
    auto* etiquetaSuperficie = new QLabel(QStringLiteral("S&uperficie de la cuenca (km²):"), this);
    etiquetaSuperficie->setBuddy(superficie_);
    filaPico->addRow(etiquetaSuperficie, superficie_);
    factor_ = new QLineEdit(this);
    factor_->setObjectName(QStringLiteral("Factor"));
    factor_->setPlaceholderText(QStringLiteral("1"));
    auto* etiquetaFactor = new QLabel(QStringLiteral("&Factor de lluvia:"), this);
    etiquetaFactor->setBuddy(factor_);
    filaPico->addRow(etiquetaFactor, factor_);

    // Hidden until Rechazar shows a refusal; editing any field or switching to or from SCS hides
    // it again.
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

    // Exactly one button is checked: an SCS order checks SCS, Chicago checks Chicago, and any
    // other order, General included, opens on alternating blocks.
    const bool esChicago = forma.orden == Orden::Chicago;
    const bool esScs = EsScs(forma.orden);
    (esScs ? scs_ : esChicago ? chicago_ : alternados_)->setChecked(true);
    // The index stays at 2 unless the given order is one of the SCS types, so a non-SCS shape
    // still offers type II if the user switches to SCS.
    for (int i = 0; i < static_cast<int>(std::size(kTiposScs)); ++i) {
        if (kTiposScs[i] == forma.orden) tipoScs_->setCurrentIndex(i);
    }
    if (forma.area) superficie_->setText(TextoNumero(*forma.area, regional_));
    if (forma.factor) factor_->setText(TextoNumero(*forma.factor, regional_));
    // A shape with no peak shows a default: kPicoChicago for Chicago and kPicoAlternados
    // otherwise, including SCS, whose peak field is disabled.
    pico_->setText(TextoNumero(
        forma.pico.value_or(esChicago ? kPicoChicago : kPicoAlternados), regional_));
    // A peak that came with the shape counts as typed, so toggling Chicago will not overwrite it.
    picoEscrito_ = forma.pico.has_value();
    // These connections come after the initial setChecked, so filling the dialog does not run
    // ElegirForma or Habilitar; Habilitar is called once by hand below.
    connect(chicago_, &QRadioButton::toggled, this, &DialogoForma::ElegirForma);
    connect(scs_, &QRadioButton::toggled, this, &DialogoForma::Habilitar);
    // textEdited fires only on the user's typing, not on setText, so ElegirForma's own rewrites
    // never mark the peak as typed.
    connect(pico_, &QLineEdit::textEdited, this, [this] {
        picoEscrito_ = true;
        error_->hide();
    });
    for (QLineEdit* campo : {superficie_, factor_}) {
        connect(campo, &QLineEdit::textEdited, error_, &QLabel::hide);
    }
    Habilitar();
    // The peak is selected so that typing replaces it at once.
    pico_->setFocus();
    pico_->selectAll();
}

// This runs on both checking and unchecking Chicago, so leaving Chicago for alternating blocks or
// SCS puts kPicoAlternados back in an untyped field.
void DialogoForma::ElegirForma(bool chicago) {
    // Until the user types a peak, each shape proposes its own.
    if (!picoEscrito_) pico_->setText(TextoNumero(chicago ? kPicoChicago : kPicoAlternados, regional_));
}

// This runs on both checking and unchecking SCS; it also clears any refusal, which may concern a
// field that has just been disabled.
void DialogoForma::Habilitar() {
    // An SCS storm has its type's own peak; the other shapes have no type.
    const bool scs = scs_->isChecked();
    tipoScs_->setEnabled(scs);
    pico_->setEnabled(!scs);
    error_->hide();
}

// The dialog stays open, because accept() returns without calling QDialog::accept after this.
void DialogoForma::Rechazar(const QString& mensaje, QLineEdit* campo) {
    error_->setText(mensaje);
    error_->show();
    campo->setFocus();
    campo->selectAll();
}

void DialogoForma::accept() {
    const bool scs = scs_->isChecked();
    // The peak is read even for SCS, but a failed reading refuses the dialog only for the other
    // shapes.
    const auto pico = LeerPico(pico_->text().toStdString(), regional_);
    if (!scs && !pico) {
        Rechazar(QString::fromStdString(TextoPicoIncorrecto(regional_)), pico_);
        return;
    }
    const Opcional area = LeerOpcional(superficie_->text(), regional_);
    if (!area.valido) {
        Rechazar(QStringLiteral("La superficie de la cuenca debe ser un número mayor que 0, en km², "
                                "o quedar vacía (sin reducción areal)."),
                 superficie_);
        return;
    }
    const Opcional factor = LeerOpcional(factor_->text(), regional_);
    if (!factor.valido) {
        Rechazar(QStringLiteral("El factor de lluvia debe ser un número mayor que 0 (1 deja la lluvia "
                                "igual), o quedar vacío."),
                 factor_);
        return;
    }
    // forma_ is changed only after all three fields pass, so a refused attempt leaves
    // FormaElegida() as it was.
    if (scs) {
        // currentIndex() is -1 when the combo has no current item; std::max keeps the array index
        // at 0 or above.
        forma_.orden = kTiposScs[std::max(0, tipoScs_->currentIndex())];
        // An SCS storm carries no peak of its own.
        forma_.pico.reset();
    } else {
        forma_.orden = chicago_->isChecked() ? Orden::Chicago : Orden::General;
        forma_.pico = *pico;
    }
    forma_.area = area.valor;
    forma_.factor = factor.valor;
    // Rebuilt on each accepted run, so the list describes only the last acceptance; the thousands
    // warning is asked for only for fields that hold a value.
    avisosLectura_.clear();
    if (area.valor) AvisarMiles(avisosLectura_, "Superficie", superficie_->text(), *area.valor, regional_);
    if (factor.valor) AvisarMiles(avisosLectura_, "Factor de lluvia", factor_->text(), *factor.valor, regional_);
    QDialog::accept();
}

}  // namespace pluvenco
