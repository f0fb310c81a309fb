// The SCS 24-hour storms, the basin's area (K_A) and the rainfall factor from
// pluvenco-cli: options, batch columns, usage errors and what the outputs say.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "ejecutar.h"
#include "objeto_json.h"

namespace pluvenco::prueba {
namespace {

// One day in one-hour steps (1440 min, step 60), so 24 blocks; 1440 is the only duration the SCS
// orders accept.
const std::vector<std::string> kDia{"--curve", "dgc", "--p24", "100", "--fr",
                                    "10",      "--duration", "1440", "--step", "60"};

// Runs the CLI with the JSON sent to standard output ("-"), expects exit code 0 (showing standard
// error if not) and parses what it prints.
QJsonObject Json(const std::vector<std::string>& args) {
    const auto e = EjecutarCli(Mas(args, {"--json", "-"}));
    EXPECT_EQ(e.codigo, 0) << e.errores;
    return Objeto(e.salida);
}

// The run without --area or --factor sets the baseline: its JSON has none of the three keys, and
// every case's total must equal that baseline total times K_A times the factor.
TEST(CliScs, OrdenSuperficieYFactorEnElJson) {
    const QJsonObject general = Json(kDia);
    const double total = general["total_mm"].toDouble();
    EXPECT_FALSE(general.contains("area_km2"));
    EXPECT_FALSE(general.contains("k_a"));
    EXPECT_FALSE(general.contains("factor"));

    struct Caso {
        std::vector<std::string> args;
        const char* orden;
        double area, ka, factor;   // 0: not in the JSON
    };
    // Worked K_A values: 100 km² gives 1 - log10(100)/15 = 1 - 2/15 ≈ 0.8667, and 1000 km² gives 1
    // - 3/15 = 0.8. For 0.5 km² the formula would give about 1.02, but 1 is expected. "SCS-IA"
    // comes back lowercased, and with "," as separator "10,5" reads as 10.5.
    const Caso casos[] = {
        {{"--order", "scs-ii"}, "scs-ii", 0, 0, 0},
        {{"--order", "SCS-IA"}, "scs-ia", 0, 0, 0},
        {{"--order", "scs-iii", "--area", "100"}, "scs-iii", 100, 1 - 2.0 / 15, 0},
        {{"--order", "scs-i", "--factor", "1.2"}, "scs-i", 0, 0, 1.2},
        {{"--area", "1000", "--factor", "1.25"}, "general", 1000, 0.8, 1.25},
        {{"--order", "chicago", "--area=0.5"}, "chicago", 0.5, 1, 0},
        {{"--area", "10,5", "--decimal-separator", ","}, "general", 10.5, 1 - std::log10(10.5) / 15, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden);
        // Every case starts from the same day, so only the order, area and factor differ from the
        // baseline.
        const QJsonObject o = Json(Mas(kDia, c.args));
        EXPECT_EQ(o["order"].toString().toStdString(), c.orden);
        // The area and K_A keys appear together, and only when an area was given.
        EXPECT_EQ(o.contains("area_km2"), c.area != 0);
        EXPECT_EQ(o.contains("k_a"), c.area != 0);
        EXPECT_EQ(o.contains("factor"), c.factor != 0);
        if (c.area != 0) {
            EXPECT_EQ(o["area_km2"].toDouble(), c.area);
            EXPECT_NEAR(o["k_a"].toDouble(), c.ka, 1e-15);
        }
        if (c.factor != 0) {
            EXPECT_EQ(o["factor"].toDouble(), c.factor);
        }
        // Missing terms count as 1. For area 1000 with factor 1.25 this gives 0.8 × 1.25 = 1.0, so
        // that total matches the baseline; the tolerance is relative to the total.
        const double escala = (c.area != 0 ? c.ka : 1) * (c.factor != 0 ? c.factor : 1);
        EXPECT_NEAR(o["total_mm"].toDouble(), total * escala, 1e-9 * total);
    }
}

// Type II in 6-minute steps: the first half of the day holds 0.663 of P(1440).
TEST(CliScs, BloquesDelTipoIIEnLaTabla) {
    // 1440 / 6 = 240 blocks, so blocks 0 to 119 cover the first 12 hours.
    const QJsonObject o = Json({"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "1440",
                                "--step", "6", "--order", "scs-ii"});
    const QJsonArray bloques = o["hyetograph_mm"].toArray();
    ASSERT_EQ(bloques.size(), 240);
    double mitad = 0;
    for (int k = 0; k < 120; ++k) mitad += bloques[k].toDouble();
    // Summing the first 120 blocks gives the rainfall up to 12 h, which must be 0.663 of the
    // total.
    EXPECT_NEAR(mitad, 0.663 * o["total_mm"].toDouble(), 1e-9);
    // The deepest block is the one from 11.9 to 12 h.
    EXPECT_NEAR(bloques[119].toDouble(), (0.663 - 0.56786) * o["total_mm"].toDouble(), 1e-9);
}

TEST(CliScs, ElInformeDiceElTipoLaSuperficieYElFactor) {
    // With "," as separator the report writes the factor as "1,20" and K_A as "0,8667", which is 1
    // - 2/15 rounded to four places.
    const auto e = EjecutarCli(Mas(kDia, {"--order", "scs-ii", "--area", "100", "--factor", "1.2",
                                          "--decimal-separator", ",", "--report", "-"}));
    ASSERT_EQ(e.codigo, 0) << e.errores;
    // The report is Windows-1252: "²" is the byte B2.
    for (const char* linea : {"     Forma de la tormenta = Tormenta SCS de 24 horas, tipo II\r\n",
                              "  Superficie de la cuenca = 100 km\xB2\r\n",
                              "         Factor de lluvia = 1,20\r\n",
                              "             Lluvia total = "}) {
        // Each line is matched as a substring. The last entry is only the label, since the total's
        // digits are not fixed here.
        EXPECT_NE(e.salida.find(linea), std::string::npos) << linea << "\n" << e.salida;
    }
    EXPECT_NE(e.salida.find("Reducci\xF3n areal (K_A) = 0,8667\r\n"), std::string::npos) << e.salida;
}

// Each bad value must end with code 64 and an error text containing the case's message, before any
// output file is written.
TEST(CliScs, ErroresDeUsoCodigo64) {
    struct Caso {
        std::vector<std::string> args;
        const char* mensaje;
    };
    const Caso casos[] = {
        {{"--order", "scs-ii", "--duration", "60"}, "son de 24 horas: la duración debe ser 1440 min, no '60'"},
        {{"--order", "scs-iii", "--duration", "1441"}, "no '1441'"},
        {{"--order", "scs-x"}, "scs-i, scs-ia, scs-ii o scs-iii"},
        {{"--area", "0"}, "--area necesita la superficie de la cuenca en km², un número mayor que 0, no '0'"},
        {{"--area=-5"}, "no '-5'"},
        {{"--area", "grande"}, "no 'grande'"},
        {{"--area="}, "--area necesita"},
        {{"--area", "nan"}, "no 'nan'"},
        {{"--factor", "0"}, "--factor necesita el factor de lluvia, un número mayor que 0"},
        {{"--factor", "1,2"}, "no '1,2'"},
    };
    // One folder serves every case, so the check below also proves no earlier case left t.json
    // behind.
    CarpetaTemporal carpeta;
    for (const Caso& c : casos) {
        // The later of two repeated options would be refused: give the duration once.
        std::vector<std::string> args{"--curve", "dgc", "--p24", "100", "--fr", "10", "--step", "60"};
        bool conDuracion = false;
        // The only cases carrying --duration use 60 or 1441 to break the 24-hour rule. The rest
        // get 1440 so that the duration is not what fails.
        for (const auto& a : c.args) conDuracion |= a == "--duration";
        if (!conDuracion) args = Mas(args, {"--duration", "1440"});
        const auto e = EjecutarCli(Mas(Mas(args, c.args), {"--json", carpeta / "t.json"}));
        EXPECT_EQ(e.codigo, 64) << c.args.back();
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
        EXPECT_FALSE(std::filesystem::exists(carpeta / "t.json"));
    }
}

// Out-of-range values only warn on standard error, and the run still exits with 0.
TEST(CliScs, AvisosDeSuperficieYFactor) {
    const auto e = EjecutarCli(Mas(kDia, {"--area", "20000", "--factor", "2.5", "--json", "-"}));
    EXPECT_EQ(e.codigo, 0);
    EXPECT_NE(e.errores.find("aviso: la superficie de 20000 km² pasa de 10000 km²"), std::string::npos)
        << e.errores;
    EXPECT_NE(e.errores.find("aviso: el factor de lluvia 2.5 está fuera de 0.5 a 2"), std::string::npos)
        << e.errores;
    // Exactly 10000 km² and a factor of 0.5 draw no warning, and --quiet silences the area
    // warning.
    EXPECT_EQ(EjecutarCli(Mas(kDia, {"--area", "10000", "--factor", "0.5", "--json", "-"})).errores, "");
    EXPECT_EQ(EjecutarCli(Mas(kDia, {"--area", "20000", "--quiet", "--json", "-"})).errores, "");
}

TEST(CliScs, ColumnasDelLote) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv",
                    "name,order,duration,area,factor\n"
                    "tipo2,scs-ii,1440,,\n"
                    "reducida,general,1440,100,1.2\n"
                    "sinarea,general,1440,,\n"
                    "hora,scs-ii,60,,\n"
                    "cero,general,1440,0,\n"
                    "texto,general,1440,,mucho\n");
    // The command line's --area does not fill the column's empty cells.
    const auto e = EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", "10", "--step", "60",
                                "--area", "50", "--batch", carpeta / "t.csv", "--json=-"});
    // Code 2 means some rows failed. Here three of six fail: a one-hour scs-ii row, an area of 0
    // and a text factor.
    EXPECT_EQ(e.codigo, 2);
    const auto filas = PorNombre(e.salida);
    EXPECT_EQ(filas.size(), 3u) << e.salida;
    for (const char* linea : {"línea 5: las tormentas SCS (scs-ii) son de 24 horas",
                              "línea 6: superficie de la cuenca no válida '0'",
                              "línea 7: factor de lluvia no válido 'mucho'"}) {
        EXPECT_NE(e.errores.find(linea), std::string::npos) << linea << "\n" << e.errores;
    }
    const std::pair<const char*, std::vector<std::string>> solas[] = {
        {"tipo2", {"--order", "scs-ii"}},
        {"reducida", {"--area", "100", "--factor", "1.2"}},
        {"sinarea", {}},
    };
    // Each surviving row must equal a lone run with the same options plus its name. "sinarea" gets
    // no area even though --area 50 was given.
    for (const auto& [nombre, args] : solas) {
        QJsonObject sola = Json(Mas(kDia, args));
        sola.insert("name", QString::fromUtf8(nombre));
        EXPECT_EQ(filas.at(nombre), sola) << nombre;
    }

    // The Spanish name of the column.
    EscribirArchivo(carpeta / "u.csv", "nombre;superficie\nuno;1000\n");
    const auto u = EjecutarCli(Mas(kDia, {"--batch", carpeta / "u.csv", "--json=-"}));
    EXPECT_EQ(u.codigo, 0) << u.errores;
    // The "superficie" cell of 1000 km² gives K_A = 1 - 3/15 = 0.8.
    EXPECT_EQ(PorNombre(u.salida).at("uno")["k_a"].toDouble(), 0.8);

    // Without the columns every row takes the command line's area and factor.
    EscribirArchivo(carpeta / "v.csv", "name\nuno\n");
    const auto v = EjecutarCli(Mas(kDia, {"--area", "1000", "--factor", "1.5", "--batch", carpeta / "v.csv",
                                          "--json=-"}));
    EXPECT_EQ(v.codigo, 0) << v.errores;
    // With no area or factor column, the row carries the command line's 1000 km² (K_A 0.8) and
    // factor 1.5.
    const QJsonObject uno = PorNombre(v.salida).at("uno");
    EXPECT_EQ(uno["k_a"].toDouble(), 0.8);
    EXPECT_EQ(uno["factor"].toDouble(), 1.5);
}

// The series files take an SCS storm like any other: one value per block.
TEST(CliScs, SeriesDeSwmmYCsv) {
    CarpetaTemporal carpeta;
    const auto e = EjecutarCli(Mas(kDia, {"--order", "scs-ia", "--swmm", carpeta / "t.dat", "--csv",
                                          carpeta / "t.csv", "--swmm-inp", carpeta / "t.inp"}));
    ASSERT_EQ(e.codigo, 0) << e.errores;
    // Counts newline characters, so a final line without one is not counted.
    const auto lineas = [](const std::string& texto) {
        return std::count(texto.begin(), texto.end(), '\n');
    };
    // 25 lines: one header plus one per one-hour block of the day.
    EXPECT_EQ(lineas(LeerArchivo(carpeta / "t.csv")), 25);   // the header and 24 blocks
    // The .dat is only required to have at least one line per block.
    EXPECT_GE(lineas(LeerArchivo(carpeta / "t.dat")), 24);
    EXPECT_NE(LeerArchivo(carpeta / "t.inp").find("[TIMESERIES]"), std::string::npos);
}

// The help must name the four SCS types, both options, K_A with its formula, and the texts on when
// to use each.
TEST(CliScs, LaAyudaDiceCuandoUsarCadaForma) {
    const auto ayuda = EjecutarCli({"--help"});
    EXPECT_EQ(ayuda.codigo, 0);
    for (const char* texto : {"scs-i, scs-ia, scs-ii, scs-iii", "--area KM2", "--factor F", "K_A",
                              "1 - log10(A)/15", "NRCS", "cambio climático"}) {
        EXPECT_NE(ayuda.salida.find(texto), std::string::npos) << texto;
    }
}

}  // namespace
}  // namespace pluvenco::prueba
