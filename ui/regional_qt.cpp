#include "regional_qt.h"

#include <QString>

namespace pluvenco {
namespace {

QString SeparadorHora(const QString& formato) {
    // Skip quoted text and everything before the first hour letter, then the
    // hour letters themselves; the next character that is not a letter,
    // blank or quote separates hours from minutes.
    qsizetype i = 0;
    bool citado = false;
    for (; i < formato.size(); ++i) {
        const QChar ch = formato.at(i);
        if (ch == u'\'') citado = !citado;
        if (!citado && (ch == u'h' || ch == u'H')) break;
    }
    while (i < formato.size() && (formato.at(i) == u'h' || formato.at(i) == u'H')) ++i;
    for (; i < formato.size(); ++i) {
        const QChar ch = formato.at(i);
        if (ch == u'm') break;
        if (ch.isLetter() || ch.isSpace() || ch == u'\'') continue;
        return QString(ch);
    }
    return QStringLiteral(":");
}

}  // namespace

ConfiguracionRegional ConfiguracionDeLocale(const QLocale& locale) {
    ConfiguracionRegional regional;
    const QString decimal = locale.decimalPoint();
    if (!decimal.isEmpty()) regional.separadorDecimal = decimal.toStdString();
    regional.separadorMiles = locale.groupSeparator().toStdString();
    if (regional.separadorMiles == regional.separadorDecimal) regional.separadorMiles.clear();
    regional.separadorHora = SeparadorHora(locale.timeFormat(QLocale::ShortFormat)).toStdString();
    return regional;
}

ConfiguracionRegional ConfiguracionDelSistema() { return ConfiguracionDeLocale(QLocale::system()); }

}  // namespace pluvenco
