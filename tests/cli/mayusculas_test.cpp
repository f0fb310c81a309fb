// Names compared without letter case in every alphabet, by the generated
// table of simple case folds.

#include <gtest/gtest.h>

#include <string>

#include "mayusculas.h"

namespace pluvenco::cli {
namespace {

TEST(Mayusculas, MismoNombreEnCadaAlfabeto) {
    const struct {
        std::string a, b;
        bool mismo;
    } casos[] = {
        {"LOGROÑO", "Logroño", true},
        {"Ávila", "ávila", true},
        {"ΑΘΗΝΑ", "αθηνα", true},
        {"ΟΔΟΣ", "οδος", true},                 // final sigma folds with Σ and σ
        {"МОСКВА", "москва", true},
        {"ЁЛКА", "ёлка", true},
        {"ԱՐԱՐԱՏ", "արարատ", true},             // Armenian
        {"ǄEMAL", "ǆemal", true},
        {"ẞ", "ß", true},
        {"µ", "Μ", true},                        // the micro sign folds with mu
        {"Ｔ１０", "ｔ１０", true},                // fullwidth letters
        {"Logroño", "Logrono", false},          // accents count
        {"Straße", "STRASSE", false},           // one character for one: ß is not ss
        {"ΑΘΗΝΑ", "ATHINA", false},
        {"a\xF1", "A\xF1", true},               // bytes that are not UTF-8 stay as they are
        {"\xD1", "\xF1", false},
        {"", "", true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(MismoNombreSinMayusculas(c.a, c.b), c.mismo) << c.a << " / " << c.b;
    }
    EXPECT_EQ(PlegarMayusculas("A Coruña T10 ΑΘΗΝΑ"), "a coruña t10 αθηνα");
}

TEST(Mayusculas, LaTablaEstaOrdenadaYCadaPliegueEsFinal) {
    ASSERT_GT(kTamanoTablaPliegue, 1000u);
    for (std::size_t i = 0; i < kTamanoTablaPliegue; ++i) {
        if (i > 0) {
            EXPECT_LT(kTablaPliegue[i - 1].caracter, kTablaPliegue[i].caracter) << i;
        }
        EXPECT_EQ(PlegarCaracter(kTablaPliegue[i].pliegue), kTablaPliegue[i].pliegue) << i;
    }
}

}  // namespace
}  // namespace pluvenco::cli
