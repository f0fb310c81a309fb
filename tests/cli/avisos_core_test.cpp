// Warnings of the core that pluvenco-cli prints: a relation that makes a
// nonsense storm (the storm is still made).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ejecutar.h"

namespace pluvenco::prueba {
namespace {

TEST(CliAvisos, UnaRelacionSinSentidoSeAvisaYLaTormentaSeHace) {
    struct Caso {
        std::vector<std::string> args;
        std::string avisos;   // standard error, whole
    };
    const std::vector<std::string> idf{"--curve", "idf", "--duration", "120", "--step", "10", "--a", "1", "--b", "10"};
    const Caso casos[] = {
        {Mas(idf, {"--c", "1000", "--d=-0.8"}),
         "aviso: la intensidad de la curva crece con la duración: en los primeros 120 min llueve a 49108.3 "
         "mm/h de media, más que los 10985.6 mm/h del primer bloque; la tormenta ordenada sale al revés, con "
         "el pico en los extremos: compruebe los parámetros de la curva\n"
         "aviso: la tormenta llueve 13769.1 mm en 10 min, más que la mayor lluvia registrada en el mundo en "
         "ese tiempo (unos 180 mm): compruebe los parámetros de la curva\n"},
        {Mas(idf, {"--c", "1000", "--d", "0.8"}), ""},
    };
    for (const auto& c : casos) {
        const auto e = EjecutarCli(Mas(c.args, {"--json", "-"}));
        EXPECT_EQ(e.codigo, 0) << e.errores;
        EXPECT_NE(e.salida.find("\"blocks\":12"), std::string::npos) << e.salida;
        EXPECT_EQ(e.errores, c.avisos);
        EXPECT_EQ(EjecutarCli(Mas(c.args, {"--json", "-", "--quiet"})).errores, "");
    }
}

}  // namespace
}  // namespace pluvenco::prueba
