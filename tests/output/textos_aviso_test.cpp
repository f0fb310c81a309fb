// The words of the warnings: numbers in Spanish words, and what a text
// grouped in thousands may have meant.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "numero_letras.h"
#include "textos_aviso.h"

namespace pluvenco {
namespace {

// The table covers the forms that change with context: "veintiún" and "un" before mil and millón,
// "cien" alone against "ciento" with a remainder, and the plural "millones" from two million up.
TEST(NumeroEnLetras, LasFormasDelEspanol) {
    const std::pair<std::uint64_t, const char*> casos[] = {
        {0, "cero"},
        {1, "uno"},
        {15, "quince"},
        {16, "dieciséis"},
        {21, "veintiuno"},
        {22, "veintidós"},
        {30, "treinta"},
        {31, "treinta y uno"},
        {100, "cien"},
        {101, "ciento uno"},
        {500, "quinientos"},
        {777, "setecientos setenta y siete"},
        {1000, "mil"},
        {1500, "mil quinientos"},
        {12000, "doce mil"},
        {21000, "veintiún mil"},
        {100000, "cien mil"},
        {250000, "doscientos cincuenta mil"},
        {1000000, "un millón"},
        {1200000, "un millón doscientos mil"},
        {2000000, "dos millones"},
        {21000000, "veintiún millones"},
        {999999999999ULL, "novecientos noventa y nueve mil novecientos noventa y nueve millones "
                          "novecientos noventa y nueve mil novecientos noventa y nueve"},
    };
    // Each check streams the number, so a wrong form names the input that gave it.
    for (const auto& [numero, letras] : casos) {
        const auto texto = NumeroEnLetras(numero);
        // An empty result ends the whole test here, so the dereference below only runs on a value.
        ASSERT_TRUE(texto) << numero;
        EXPECT_EQ(*texto, letras) << numero;
    }
    // 10^12 gets no words, while 10^12 − 1, the last case of the table, still does.
    EXPECT_FALSE(NumeroEnLetras(1000000000000ULL));
}

TEST(TextoAvisoLectura, MilesLeidosComoDecimales) {
    // Comma as decimal separator and full stop as thousands mark, in that order, as the expected
    // texts show.
    const ConfiguracionRegional espana{",", "."};
    struct Caso {
        const char* texto;
        double valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1.500", 1.5, "--c '1.500' se lee como 1,5; si es mil quinientos, escriba 1500"},
        {"12.000,5", 12, "--c '12.000,5' se lee como 12; si es doce mil coma cinco, escriba 12000,5"},
        {"1.000,05", 1, "--c '1.000,05' se lee como 1; si es mil coma cero cinco, escriba 1000,05"},
        {"-2.500", -2.5, "--c '-2.500' se lee como -2,5; si es menos dos mil quinientos, escriba -2500"},
    };
    for (const auto& c : casos) {
        // The warning holds the value read and the raw text; the message prints the value with the
        // regional separator (1.5 as "1,5") and suggests the text without its full stops
        // ("12.000,5" becomes "12000,5").
        const Aviso aviso{TipoAviso::Miles, Campo::c, c.valor, c.texto};
        EXPECT_EQ(TextoAvisoLectura("--c", aviso, espana), c.esperado);
    }
    // Read in part: the reason when the rest starts with the other mark.
    const ConfiguracionRegional punto{".", ","};
    // With "." as decimal separator, "9,5" stops after 9 and the rest starts with the other mark,
    // so the reason is added; "2h" stops at a letter and gets none.
    EXPECT_EQ(TextoAvisoLectura("FR", {TipoAviso::LecturaParcial, Campo::fr, 9, "9,5"}, punto),
              "FR '9,5' se lee como 9: el separador decimal es '.'");
    EXPECT_EQ(TextoAvisoLectura("--duration", {TipoAviso::LecturaParcial, Campo::duracion, 2, "2h"}, punto),
              "--duration '2h' se lee como 2");
}

}  // namespace
}  // namespace pluvenco
