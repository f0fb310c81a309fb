// The --summary file kept as one text: rows taken out wherever they are,
// and a line with no row leaves the file as it is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filas_resumen.h"

namespace pluvenco::cli {
namespace {

TEST(FilasResumen, QuitaLasFilasPedidasYDejaLasDemasEnOrden) {
    const struct {
        std::vector<int> quitar;
        std::string esperado;
    } casos[] = {
        {{}, "name\nuno\ndos\ntres\n"},
        {{3}, "name\nuno\ntres\n"},
        {{2, 7}, "name\ndos\n"},
        {{2, 3, 7}, "name\n"},
        {{1, 4, 99}, "name\nuno\ndos\ntres\n"},   // lines with no row
    };
    for (const auto& c : casos) {
        FilasResumen filas("name\n");
        filas.Anadir(2, "uno\n");
        filas.Anadir(3, "dos\n");
        filas.Anadir(7, "tres\n");
        for (const int linea : c.quitar) filas.Quitar(linea);
        EXPECT_EQ(std::move(filas).Texto(), c.esperado) << c.quitar.size();
    }
}

}  // namespace
}  // namespace pluvenco::cli
