// The storm shapes beyond the window's orders from pluvenco-cli: --peak with
// General, the Chicago storm, their JSON fields, usage errors and the batch
// column `peak`.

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

const std::vector<std::string> kDgc{"--curve", "dgc", "--p24", "100", "--fr",
                                    "10",      "--duration", "60", "--step", "10"};

std::vector<double> Lista(const QJsonObject& o, const char* clave) {
    std::vector<double> r;
    for (const auto& v : o[clave].toArray()) r.push_back(v.toDouble());
    return r;
}

// The blocks Ik of the example storm in the order the row names them.
std::vector<double> Orden(const std::vector<double>& I, std::initializer_list<int> k) {
    std::vector<double> r;
    for (int i : k) r.push_back(I[static_cast<std::size_t>(i - 1)]);
    return r;
}

TEST(CliFormas, OrdenYPicoEnElJson) {
    const QJsonObject base = Objeto(EjecutarCli(Mas(kDgc, {"--json", "-"})).salida);
    const std::vector<double> I = Lista(base, "increments_mm");
    ASSERT_EQ(I.size(), 6u);

    struct Caso {
        std::vector<std::string> args;
        const char* orden;
        double pico;  // NaN: null
    };
    const double nulo = std::nan("");
    const Caso casos[] = {
        {{}, "general", 0.5},
        {{"--order", "general", "--peak", "0.25"}, "general", 0.25},
        // The core's one default, the one the window's shape dialog proposes.
        {{"--order", "chicago"}, "chicago", 0.375},
        {{"--order", "CHICAGO", "--peak", "0,375", "--decimal-separator", ","}, "chicago", 0.375},
        {{"--order", "chicago", "--peak", "0.375", "--decimal-separator", ","}, "chicago", 0.375},
        {{"--order", "chicago", "--peak=1e-1"}, "chicago", 0.1},
        {{"--order", "centrada"}, "centrada", nulo},
        {{"--order", "general-media"}, "general-media", nulo},
    };
    for (const Caso& c : casos) {
        const auto e = EjecutarCli(Mas(Mas(kDgc, c.args), {"--json", "-"}));
        ASSERT_EQ(e.codigo, 0) << e.errores;
        const QJsonObject o = Objeto(e.salida);
        EXPECT_EQ(o["order"].toString().toStdString(), c.orden);
        if (std::isnan(c.pico)) {
            EXPECT_TRUE(o["peak"].isNull()) << e.salida;
        } else {
            EXPECT_EQ(o["peak"].toDouble(), c.pico) << e.salida;
        }
        EXPECT_EQ(Lista(o, "increments_mm"), I);
    }

    // Without --peak General is the window's General; a quarter of the way
    // in the deepest block goes second and the rest fill the longer side.
    EXPECT_EQ(Lista(base, "hyetograph_mm"), Orden(I, {5, 3, 1, 2, 4, 6}));
    const auto cuarto = Objeto(EjecutarCli(Mas(kDgc, {"--peak", "0.25", "--json", "-"})).salida);
    EXPECT_EQ(Lista(cuarto, "hyetograph_mm"), Orden(I, {5, 1, 2, 3, 4, 6}));
    // Chicago peaking at the start is the blocks in time order.
    const auto inicio =
        Objeto(EjecutarCli(Mas(kDgc, {"--order", "chicago", "--peak", "0", "--json", "-"})).salida);
    const auto h = Lista(inicio, "hyetograph_mm");
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(h[k], I[k], 1e-12 * I[0]) << k;
}

TEST(CliFormas, ElTopeDelJsonCubreElBloqueChicagoMasHondo) {
    // A relation whose first block (49.62 mm) sits just under 50: the Chicago
    // block at the peak gathers 50.19 mm, so the top goes up to 55.
    const auto e = EjecutarCli({"--order", "chicago", "--peak", "0.375", "--duration", "60",
                                "--step", "10", "--a", "0.5", "--b=-0.9", "--c", "1013", "--d",
                                "1.5", "--json", "-"});
    ASSERT_EQ(e.codigo, 0) << e.errores;
    const QJsonObject o = Objeto(e.salida);
    const auto h = Lista(o, "hyetograph_mm");
    const auto inc = Lista(o, "increments_mm");
    EXPECT_NEAR(*std::max_element(inc.begin(), inc.end()), 49.618, 1e-3);
    EXPECT_NEAR(*std::max_element(h.begin(), h.end()), 50.189, 1e-3);
    EXPECT_EQ(o["depth_top_mm"].toDouble(), 55);
    EXPECT_EQ(o["intensity_top_mm_h"].toDouble(), 330);
    EXPECT_EQ(o["labels"].toObject()["yy"].toString(), "55");
}

TEST(CliFormas, PicoQueNoSePuedeUsarCodigo64) {
    struct Caso {
        std::vector<std::string> args;
        const char* mensaje;
    };
    const Caso casos[] = {
        {{"--order", "centrada", "--peak", "0.5"}, "--peak solo vale con --order general o --order chicago"},
        {{"--order", "general-media", "--peak", "0"}, "--peak solo vale con"},
        {{"--peak", "nan"}, "--peak necesita un número entre 0 y 1"},
        {{"--peak", "abc"}, "no 'abc'"},
        {{"--order", "chicago", "--peak", "1.5"}, "no '1.5'"},
        {{"--peak=-0.1"}, "no '-0.1'"},
        {{"--peak="}, "--peak necesita un número"},
        {{"--peak", "0.5 mm"}, "no '0.5 mm'"},
        {{"--peak", "inf"}, "no 'inf'"},
        // Under a full stop the comma is no decimal point.
        {{"--order", "chicago", "--peak", "0,5"}, "no '0,5'"},
    };
    CarpetaTemporal carpeta;
    for (const Caso& c : casos) {
        const auto e = EjecutarCli(Mas(Mas(kDgc, c.args), {"--json", carpeta / "t.json"}));
        EXPECT_EQ(e.codigo, 64) << c.args.back();
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
        EXPECT_NE(e.errores.find("pluvenco-cli --help"), std::string::npos) << e.errores;
        EXPECT_FALSE(std::filesystem::exists(carpeta / "t.json"));
    }
}

TEST(CliFormas, ColumnaPeakDelLote) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv",
                    "name,order,peak\n"
                    "centro,general,\n"
                    "cuarto,general,0.25\n"
                    "chicago,chicago,0.375\n"
                    "chicagomedio,chicago,\n"
                    "fuera,general,1.5\n"
                    "centrada,centrada,0.5\n"
                    "texto,chicago,medio\n"
                    "simetrica,centrada,\n");
    // The command line's --peak does not fill the column's empty cells.
    const auto e = EjecutarCli(Mas(kDgc, {"--batch", carpeta / "t.csv", "--json=-", "--peak", "0.9"}));
    EXPECT_EQ(e.codigo, 2);
    const auto filas = PorNombre(e.salida);
    EXPECT_EQ(filas.size(), 5u) << e.salida;
    for (const char* linea : {"línea 6: pico no válido '1.5' (un número entre 0 y 1)\n",
                              "línea 7: el pico solo vale con el orden general o chicago\n",
                              "línea 8: pico no válido 'medio'"}) {
        EXPECT_NE(e.errores.find(linea), std::string::npos) << linea << "\n" << e.errores;
    }

    // Each accepted row is the storm the same options give on their own.
    const std::pair<const char*, std::vector<std::string>> solas[] = {
        {"centro", {}},
        {"cuarto", {"--peak", "0.25"}},
        {"chicago", {"--order", "chicago", "--peak", "0.375"}},
        {"chicagomedio", {"--order", "chicago"}},
        {"simetrica", {"--order", "centrada"}},
    };
    for (const auto& [nombre, args] : solas) {
        QJsonObject sola = Objeto(EjecutarCli(Mas(Mas(kDgc, args), {"--json", "-"})).salida);
        sola.insert("name", QString::fromUtf8(nombre));
        EXPECT_EQ(filas.at(nombre), sola) << nombre;
    }

    // Without the column every row takes the command line's peak, and a
    // Centrada row cannot.
    EscribirArchivo(carpeta / "u.csv", "name,order\nuno,general\ndos,centrada\ntres,chicago\n");
    const auto u = EjecutarCli(Mas(kDgc, {"--batch", carpeta / "u.csv", "--json=-", "--peak", "0.25"}));
    EXPECT_EQ(u.codigo, 2);
    const auto filasU = PorNombre(u.salida);
    ASSERT_EQ(filasU.size(), 2u) << u.salida;
    EXPECT_EQ(filasU.at("uno")["peak"].toDouble(), 0.25);
    EXPECT_EQ(filasU.at("tres")["peak"].toDouble(), 0.25);
    EXPECT_NE(u.errores.find("línea 3: el pico solo vale"), std::string::npos) << u.errores;

    // A bad --peak stops the batch before any row.
    const auto mal = EjecutarCli(Mas(kDgc, {"--batch", carpeta / "u.csv", "--json=-", "--peak", "2"}));
    EXPECT_EQ(mal.codigo, 64);
    EXPECT_EQ(mal.salida, "");
}

TEST(CliFormas, LaAyudaExplicaAmbasFormas) {
    const auto ayuda = EjecutarCli({"--help"});
    EXPECT_EQ(ayuda.codigo, 0);
    for (const char* texto : {"--peak R", "chicago", "Keifer y Chu"}) {
        EXPECT_NE(ayuda.salida.find(texto), std::string::npos) << texto;
    }
}

}  // namespace
}  // namespace pluvenco::prueba
