// The table of a batch's names: every name kept through each growth of the
// table, byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "nombres_lote.h"

namespace pluvenco::cli {
namespace {

TEST(ConjuntoNombres, CreceSinPerderNingunNombre) {
    // From the smallest table and from tables that grow at other points.
    for (const std::size_t previstos : {0, 1, 11, 12, 64, 1000}) {
        ConjuntoNombres nombres(previstos);
        constexpr int kNombres = 5000;
        for (int i = 0; i < kNombres; ++i) {
            ASSERT_TRUE(nombres.Insertar("T" + std::to_string(i))) << previstos << " " << i;
            ASSERT_EQ(nombres.Tamano(), static_cast<std::size_t>(i) + 1);
        }
        for (int i = 0; i < kNombres; ++i) {
            EXPECT_FALSE(nombres.Insertar("T" + std::to_string(i))) << previstos << " " << i;
        }
        EXPECT_EQ(nombres.Tamano(), static_cast<std::size_t>(kNombres));
    }
}

TEST(ConjuntoNombres, NombresQueSeParecenSonDistintos) {
    ConjuntoNombres nombres(1);
    // Prefixes of each other, the empty name, a letter case, bytes past ASCII
    // and a zero byte: each is its own name, once.
    const std::string distintos[] = {"",   "a",      "ab",   "abc", "A", "b",
                                     "ba", "Logroño", "Logrono", std::string("a\0b", 3),
                                     std::string("a\0c", 3)};
    for (const std::string& n : distintos) EXPECT_TRUE(nombres.Insertar(n)) << n;
    for (const std::string& n : distintos) EXPECT_FALSE(nombres.Insertar(n)) << n;
    EXPECT_EQ(nombres.Tamano(), std::size(distintos));
}

}  // namespace
}  // namespace pluvenco::cli
