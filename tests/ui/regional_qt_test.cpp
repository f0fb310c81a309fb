// The regional settings taken from a Qt locale.

#include <gtest/gtest.h>

#include "regional_qt.h"

namespace pluvenco {
namespace {

// Checks that ConfiguracionDeLocale takes the decimal separator from a given Qt locale and keeps
// the thousands separator apart from it, across five locales. It also checks that
// ConfiguracionDelSistema ignores changes to Qt's default locale. Each CasoLocale pairs a locale
// name with its expected decimal separator, and that name labels the case both in failure output
// and in the test name.
struct CasoLocale {
    const char* nombre;
    const char* decimal;
    friend void PrintTo(const CasoLocale& caso, std::ostream* os) { *os << caso.nombre; }
};

class LocalePrueba : public ::testing::TestWithParam<CasoLocale> {};

TEST_P(LocalePrueba, SeparadoresDelLocale) {
    const auto& caso = GetParam();
    const QLocale locale(QString::fromLatin1(caso.nombre));
    const ConfiguracionRegional regional = ConfiguracionDeLocale(locale);
    EXPECT_EQ(regional.separadorDecimal, caso.decimal);
    EXPECT_NE(regional.separadorMiles, regional.separadorDecimal);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocalePrueba,
                         ::testing::Values(CasoLocale{"es_ES", ","},
                                           CasoLocale{"en_US", "."},
                                           CasoLocale{"de_DE", ","},
                                           CasoLocale{"fi_FI", ","},
                                           CasoLocale{"C", "."}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(LocalePrueba, ElSistemaNoCambiaConElLocalePorDefectoDeQt) {
    const ConfiguracionRegional antes = ConfiguracionDelSistema();
    const QLocale previo;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const ConfiguracionRegional despues = ConfiguracionDelSistema();
    QLocale::setDefault(previo);
    EXPECT_EQ(despues.separadorDecimal, antes.separadorDecimal);
    EXPECT_EQ(despues.separadorMiles, antes.separadorMiles);
}

}  // namespace
}  // namespace pluvenco
