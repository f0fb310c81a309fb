// The regional settings of the process: a Spanish locale compiled for the
// test gives the decimal comma without any option.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "carpeta_temporal.h"
#include "ejecutar.h"
#include "regional_proceso.h"

namespace pluvenco::cli {
namespace {

TEST(CliRegional, LaAgrupacionNoPuedeSerElSeparadorDecimal) {
    const ConfiguracionRegional ingles{".", ","};
    const auto coma = AplicarSeparadores(ingles, std::string(","));
    EXPECT_EQ(coma.separadorDecimal, ",");
    EXPECT_EQ(coma.separadorMiles, "");
    const auto igual = AplicarSeparadores(ingles, std::nullopt);
    EXPECT_EQ(igual.separadorDecimal, ".");
    EXPECT_EQ(igual.separadorMiles, ",");
}

// Older scripts pass --time-separator; it is accepted and no output changes.
TEST(CliRegional, ElSeparadorDeHoraNoCambiaNada) {
    const std::vector<std::string> tormenta{"--duration", "100", "--step", "7", "--a", "1",
                                            "--b=0", "--c", "1000", "--d=0", "--fr", "9.5"};
    for (const char* salida : {"--json", "--report", "--swmm", "--csv"}) {
        auto sin = tormenta;
        sin.insert(sin.end(), {salida, "-"});
        auto con = sin;
        con.push_back("--time-separator=.");
        const auto a = prueba::EjecutarCli(sin);
        const auto b = prueba::EjecutarCli(con);
        ASSERT_EQ(b.codigo, 0) << b.errores;
        EXPECT_EQ(b.salida, a.salida) << salida;
        EXPECT_EQ(b.errores, a.errores) << salida;
    }
}

// Compiles es_ES.UTF-8 into a folder of its own (LOCPATH), so the test does
// not depend on the locales installed on the machine.
class CliLocaleEspanol : public testing::Test {
protected:
    void SetUp() override {
        const std::string orden = "localedef -i es_ES -f UTF-8 '" + (carpeta_ / "es_ES.UTF-8") +
                                  "' >/dev/null 2>&1";
        if (std::system(orden.c_str()) != 0) GTEST_SKIP() << "localedef no puede crear es_ES.UTF-8";
    }
    prueba::OpcionesEjecucion Espanol() const {
        prueba::OpcionesEjecucion o;
        o.entorno = {"LOCPATH=" + carpeta_.Ruta(), "LC_ALL=es_ES.UTF-8"};
        return o;
    }
    prueba::CarpetaTemporal carpeta_;
};

TEST_F(CliLocaleEspanol, LaComaDecimalVieneDelEntorno) {
    const std::vector<std::string> tormenta{"--duration", "100", "--step", "7", "--a", "1",
                                            "--b=0", "--c", "1000", "--d=0", "--fr", "9,5"};
    auto json = tormenta;
    json.insert(json.end(), {"--json", "-"});
    const auto e = prueba::EjecutarCli(json, Espanol());
    ASSERT_EQ(e.codigo, 0) << e.errores;
    EXPECT_NE(e.salida.find("\"step_text\":\"6,66666666666667\""), std::string::npos) << e.salida;

    auto csv = tormenta;
    csv.insert(csv.end(), {"--csv", "-"});
    EXPECT_EQ(prueba::EjecutarCli(csv, Espanol()).salida.rfind("block;start_min;", 0), 0u);

    // The option wins over the environment.
    json.push_back("--decimal-separator=.");
    const auto punto = prueba::EjecutarCli(json, Espanol());
    EXPECT_NE(punto.salida.find("\"step_text\":\"6.66666666666667\""), std::string::npos)
        << punto.salida;
}

// Under settings that group thousands with '.', "1.500" is still read as
// 1,5 (the window's rule) but said, in a storm and in a batch row.
TEST_F(CliLocaleEspanol, LosMilesConPuntoSeAvisan) {
    const auto e = prueba::EjecutarCli({"--duration", "60", "--step", "10", "--a", "0,75", "--b", "12",
                                        "--c", "1.500", "--d", "0,78", "--json", "-"},
                                       Espanol());
    ASSERT_EQ(e.codigo, 0) << e.errores;
    EXPECT_EQ(e.errores, "aviso: --c '1.500' se lee como 1,5; si es mil quinientos, escriba 1500\n");
    const auto bien = prueba::EjecutarCli({"--duration", "60", "--step", "10", "--a", "0,75", "--b", "12",
                                           "--c", "1500", "--d", "0,78", "--json", "-"},
                                          Espanol());
    EXPECT_EQ(bien.errores, "");
    EXPECT_NE(bien.salida, e.salida);

    prueba::EscribirArchivo(carpeta_ / "t.csv",
                            "Nombre;Curva;P24;FR;Duración;Intervalo\nA;dgc;12.000,5;9;60;10\n");
    const auto lote = prueba::EjecutarCli({"--batch", carpeta_ / "t.csv", "--json=-"}, Espanol());
    EXPECT_EQ(lote.codigo, 0) << lote.errores;
    EXPECT_NE(lote.errores.find("aviso: línea 2: p24 '12.000,5' se lee como 12; si es doce mil coma "
                                "cinco, escriba 12000,5\n"),
              std::string::npos)
        << lote.errores;
}

// The area and the rainfall factor get the same warning as the parameters,
// on the command line and in a batch's cells.
TEST_F(CliLocaleEspanol, LaSuperficieYElFactorConPuntoDeMilesSeAvisan) {
    const auto e = prueba::EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "60",
                                        "--step", "10", "--area", "1.500", "--factor", "1.000", "--json", "-"},
                                       Espanol());
    ASSERT_EQ(e.codigo, 0) << e.errores;
    EXPECT_NE(e.errores.find("aviso: --area '1.500' se lee como 1,5; si es mil quinientos, escriba 1500\n"),
              std::string::npos)
        << e.errores;
    EXPECT_NE(e.errores.find("aviso: --factor '1.000' se lee como 1; si es mil, escriba 1000\n"),
              std::string::npos)
        << e.errores;

    prueba::EscribirArchivo(carpeta_ / "t.csv",
                            "Nombre;Curva;P24;FR;Duración;Intervalo;Superficie;Factor\n"
                            "A;dgc;100;9;60;10;2.500;1,2\n");
    const auto lote = prueba::EjecutarCli({"--batch", carpeta_ / "t.csv", "--json=-"}, Espanol());
    EXPECT_EQ(lote.codigo, 0) << lote.errores;
    EXPECT_EQ(lote.errores, "aviso: línea 2: area '2.500' se lee como 2,5; si es dos mil quinientos, escriba "
                            "2500\n");
}

}  // namespace
}  // namespace pluvenco::cli
