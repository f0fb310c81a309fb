// Warnings of the core that pluvenco-cli prints: a relation that makes a
// nonsense storm (the storm is still made), and a report whose decimal
// separator Windows-1252 has not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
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

// "Factor Regional = 9?50" no more: the report takes a full stop and says so,
// for one storm and once for a batch.
TEST(CliAvisos, ElInformeSinSeparadorDeWindows1252) {
    const std::string aviso =
        "aviso: el separador decimal '\u066B' no existe en Windows-1252, la codificación del informe: "
        "el informe lleva los decimales con '.'\n";
    const std::vector<std::string> dgc{"--curve", "dgc", "--p24", "100", "--fr", "9.5",
                                       "--duration", "60", "--step", "10"};
    const auto arabe = EjecutarCli(Mas(dgc, {"--decimal-separator", "\u066B", "--report", "-"}));
    const auto punto = EjecutarCli(Mas(dgc, {"--report", "-"}));
    EXPECT_EQ(arabe.codigo, 0) << arabe.errores;
    EXPECT_EQ(arabe.errores, aviso);
    EXPECT_EQ(arabe.salida, punto.salida);
    EXPECT_NE(arabe.salida.find("Factor Regional = 9.50"), std::string::npos) << arabe.salida;
    // Only the report is Windows-1252: the JSON alone says nothing.
    EXPECT_EQ(EjecutarCli(Mas(dgc, {"--decimal-separator", "\u066B", "--json", "-"})).errores, "");

    CarpetaTemporal carpeta;
    EscribirBytes(carpeta / "t.csv", "name,curve,duration,step,p24,fr\nuno,dgc,60,10,100,9.5\ndos,dgc,60,10,80,9\n");
    const auto lote = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", carpeta.Ruta(), "--report",
                                   "--decimal-separator", "\u066B"});
    EXPECT_EQ(lote.codigo, 0) << lote.errores;
    EXPECT_EQ(lote.errores, aviso);
    EXPECT_EQ(LeerBytes(carpeta / "uno.txt"), punto.salida);
}

}  // namespace
}  // namespace pluvenco::prueba
