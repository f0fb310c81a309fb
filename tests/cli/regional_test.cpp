// The time separator taken from the locale's time format (LC_TIME), which
// the test machine may not have installed; the rest of the regional
// settings is exercised through the program's options.

#include <gtest/gtest.h>

#include "regional_proceso.h"

namespace pluvenco::cli {
namespace {

TEST(CliRegional, SeparadorDeHoraDelFormato) {
    const std::pair<const char*, const char*> casos[] = {
        {"%H:%M:%S", ":"}, {"%T", ":"},        {"%H.%M.%S", "."}, {"%Hh%M", "h"},
        {"%I:%M:%S %p", ":"}, {"%OH:%OM", ":"}, {"%r", ":"},      {"", ":"},
        {"%H%M", ":"},    {"%H时%M分", "时"},
    };
    for (const auto& [formato, separador] : casos) {
        EXPECT_EQ(SeparadorHoraDeFormato(formato), separador) << formato;
    }
}

TEST(CliRegional, LaAgrupacionNoPuedeSerElSeparadorDecimal) {
    const ConfiguracionRegional ingles{".", ",", ":"};
    const auto coma = AplicarSeparadores(ingles, std::string(","), std::nullopt);
    EXPECT_EQ(coma.separadorDecimal, ",");
    EXPECT_EQ(coma.separadorMiles, "");
    const auto hora = AplicarSeparadores(ingles, std::nullopt, std::string("."));
    EXPECT_EQ(hora.separadorMiles, ",");
    EXPECT_EQ(hora.separadorHora, ".");
}

}  // namespace
}  // namespace pluvenco::cli
