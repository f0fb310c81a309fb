#pragma once
// The user's regional settings as Qt reports them, in the form the engine
// and the file writers take.

#include <QLocale>

#include "configuracion_regional.h"

namespace pluvenco {

// Decimal and grouping separators of a locale.
ConfiguracionRegional ConfiguracionDeLocale(const QLocale& locale);

// The settings of the user's system (not Qt's default locale, which the
// program sets to Spanish for its dialogs only).
ConfiguracionRegional ConfiguracionDelSistema();

}  // namespace pluvenco
