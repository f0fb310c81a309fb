/*
 * Turns a QLocale's decimal and group separators into ConfiguracionRegional. It keeps the default
 * decimal when the locale gives none, and drops a group separator equal to the decimal.
 */
#include "regional_qt.h"

#include <QString>

namespace pluvenco {

ConfiguracionRegional ConfiguracionDeLocale(const QLocale& locale) {
    ConfiguracionRegional regional;
    const QString decimal = locale.decimalPoint();
    if (!decimal.isEmpty()) regional.separadorDecimal = decimal.toStdString();
    regional.separadorMiles = locale.groupSeparator().toStdString();
    if (regional.separadorMiles == regional.separadorDecimal) regional.separadorMiles.clear();
    return regional;
}

ConfiguracionRegional ConfiguracionDelSistema() { return ConfiguracionDeLocale(QLocale::system()); }

}  // namespace pluvenco
