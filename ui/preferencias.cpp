/*
 * Reads and writes the window's remembered settings in an INI file through QSettings, checking
 * each entry on its own as it is read. LeerPreferencias goes key by key: the curve, the eight
 * field texts under "campos/", the last order or the marker "forma", the shape under "forma/", and
 * the window geometry. A value of the wrong type, too long, out of range or not matched by the
 * core is dropped, and the rest are kept. EscribirPreferencias refuses a file whose "version" is
 * above kVersionPreferencias. Otherwise it stamps the version, sets only the entries given, syncs,
 * and reports the status after the sync.
 */
#include "preferencias.h"

#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <cmath>

namespace pluvenco {
namespace {

// Both loops index this table with 0..7 as they index Preferencias::campos, so its order must stay
// that of the campos array.
constexpr const char* kNombresCampos[8] = {"ATd", "DTd", "PDd", "FRd", "a", "b", "c", "d"};
// Longer than any number a user types in a field: a longer text is not one.
constexpr qsizetype kLargoCampo = 64;

// A text entry, if it is one (INI lists and byte arrays are not).
std::optional<QString> Texto(const QSettings& ajustes, const QString& clave) {
    const QVariant valor = ajustes.value(clave);
    // The stored type is tested before any conversion, so no other kind of variant is turned into
    // text.
    if (valor.typeId() != QMetaType::QString) return std::nullopt;
    return valor.toString();
}

bool TextoDeCampo(const QString& texto) {
    // size() counts UTF-16 units, so a text of 65 units is refused before its characters are
    // looked at.
    if (texto.size() > kLargoCampo) return false;
    for (const QChar c : texto) {
        // One character that is not printable, such as a newline or a tab, refuses the whole text.
        if (!c.isPrint()) return false;
    }
    return true;
}

// A number written by this program (C notation), finite and within [desde, hasta].
std::optional<double> Numero(const QSettings& ajustes, const QString& clave, double desde,
                             double hasta) {
    const auto texto = Texto(ajustes, clave);
    if (!texto) return std::nullopt;
    bool leido = false;
    const double valor = texto->toDouble(&leido);
    // NaN and infinities fail isfinite. The bounds are inclusive, so a peak of exactly 0 or 1 is
    // kept.
    if (!leido || !std::isfinite(valor) || valor < desde || valor > hasta) return std::nullopt;
    return valor;
}

std::optional<Orden> OrdenDe(const QSettings& ajustes, const QString& clave) {
    const auto texto = Texto(ajustes, clave);
    if (!texto) return std::nullopt;
    return OrdenDeNombre(texto->toStdString());
}

// Only these three orders are restored as the last order run; any other known order found under
// "orden" is dropped.
bool EsBoton(Orden orden) {
    return orden == Orden::General || orden == Orden::Centrada || orden == Orden::GeneralMedia;
}

std::optional<Forma> FormaDe(const QSettings& ajustes) {
    const auto orden = OrdenDe(ajustes, QStringLiteral("forma/orden"));
    // The dialog's shapes: alternating blocks around a peak, Chicago, SCS.
    if (!orden || *orden == Orden::Centrada || *orden == Orden::GeneralMedia) return std::nullopt;
    Forma forma{*orden, {}};
    // For an order that AdmitePico refuses, the peak stays empty even if the file holds one.
    if (AdmitePico(*orden)) forma.pico = Numero(ajustes, QStringLiteral("forma/pico"), 0, 1);
    // An upper bound that keeps any ordinary finite value; the limit that matters for area and
    // factor is the lower one, checked below.
    const double grande = 1e300;
    forma.area = Numero(ajustes, QStringLiteral("forma/area"), 0, grande);
    forma.factor = Numero(ajustes, QStringLiteral("forma/factor"), 0, grande);
    // The dialog refuses an area or factor that is not above 0.
    if (forma.area && *forma.area <= 0) forma.area.reset();
    if (forma.factor && *forma.factor <= 0) forma.factor.reset();
    return forma;
}

// Seventeen significant digits let Numero above read back the same double; 0.1, for example, is
// written as 0.10000000000000001.
QString Numero(double valor) { return QString::number(valor, 'g', 17); }

QString Nombre(std::string_view nombre) {
    // The length is passed explicitly, so the view need not end in a null character.
    return QString::fromLatin1(nombre.data(), static_cast<qsizetype>(nombre.size()));
}

}  // namespace

// On Linux, for example, GenericConfigLocation is ~/.config, which gives
// ~/.config/pluvenco/pluvenco.conf.
QString ArchivoPreferencias() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/pluvenco/pluvenco.conf");
}

Preferencias LeerPreferencias(const QString& archivo) {
    Preferencias leidas;
    QSettings ajustes(archivo, QSettings::IniFormat);
    // An unreadable or malformed file gives a Preferencias with every entry empty; nothing is read
    // from it in part.
    if (ajustes.status() != QSettings::NoError) return leidas;
    if (const auto curva = Texto(ajustes, QStringLiteral("curva"))) {
        leidas.curva = CurvaDeNombre(curva->toStdString());
    }
    for (int i = 0; i < 8; ++i) {
        const auto texto = Texto(ajustes, QStringLiteral("campos/") + QLatin1String(kNombresCampos[i]));
        // Each field is kept or dropped on its own; a dropped one leaves campos[i] empty.
        if (texto && TextoDeCampo(*texto)) leidas.campos[i] = texto;
    }
    // "forma" is tested first because it names no order. Otherwise the text must be an order name,
    // and it is kept only for a button order. A missing entry compares unequal.
    if (Texto(ajustes, QStringLiteral("orden")) == QStringLiteral("forma")) {
        leidas.ultimaDeForma = true;
    } else if (const auto orden = OrdenDe(ajustes, QStringLiteral("orden")); orden && EsBoton(*orden)) {
        leidas.orden = orden;
    }
    // The shape is read whatever "orden" holds, so the dialog's last shape comes back even when
    // the last storm came from a button.
    leidas.forma = FormaDe(ajustes);
    const QVariant geometria = ajustes.value(QStringLiteral("ventana/geometria"));
    // The geometry is kept only as a byte array, the form saveGeometry gives.
    if (geometria.typeId() == QMetaType::QByteArray) leidas.geometria = geometria.toByteArray();
    return leidas;
}

bool EscribirPreferencias(const QString& archivo, const Preferencias& preferencias) {
    QSettings ajustes(archivo, QSettings::IniFormat);
    bool esVersion = false;
    // A missing or non-numeric version leaves esVersion false, so a new file, or one without a
    // version, is written.
    const int version = ajustes.value(QStringLiteral("version")).toInt(&esVersion);
    // This return comes before any setValue, so a file of a later layout is left untouched.
    if (ajustes.status() == QSettings::NoError && esVersion && version > kVersionPreferencias) return false;
    ajustes.setValue(QStringLiteral("version"), kVersionPreferencias);
    // Entries not given are not removed: the file's earlier values for them stay.
    if (preferencias.curva) ajustes.setValue(QStringLiteral("curva"), Nombre(NombreCurva(*preferencias.curva)));
    for (int i = 0; i < 8; ++i) {
        if (preferencias.campos[i]) {
            ajustes.setValue(QStringLiteral("campos/") + QLatin1String(kNombresCampos[i]), *preferencias.campos[i]);
        }
    }
    if (preferencias.ultimaDeForma) {
        ajustes.setValue(QStringLiteral("orden"), QStringLiteral("forma"));
    } else if (preferencias.orden) {
        ajustes.setValue(QStringLiteral("orden"), Nombre(NombreOrden(*preferencias.orden)));
    }
    if (const auto& forma = preferencias.forma) {
        // Clearing the whole "forma" group first keeps a peak, area or factor of an earlier shape
        // from surviving when the new shape has none.
        ajustes.remove(QStringLiteral("forma"));
        ajustes.setValue(QStringLiteral("forma/orden"), Nombre(NombreOrden(forma->orden)));
        if (forma->pico) ajustes.setValue(QStringLiteral("forma/pico"), Numero(*forma->pico));
        if (forma->area) ajustes.setValue(QStringLiteral("forma/area"), Numero(*forma->area));
        if (forma->factor) ajustes.setValue(QStringLiteral("forma/factor"), Numero(*forma->factor));
    }
    if (preferencias.geometria) ajustes.setValue(QStringLiteral("ventana/geometria"), *preferencias.geometria);
    // The status after sync reports a failed write, such as a folder that cannot be written, and
    // the function then returns false.
    ajustes.sync();
    return ajustes.status() == QSettings::NoError;
}

}  // namespace pluvenco
