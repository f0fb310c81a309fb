// The command line read on its own: values in both forms, the batch meaning
// of the output switches, and each usage error with its Spanish text.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "argumentos.h"

namespace pluvenco::cli {
namespace {

using Lista = std::vector<std::string>;

// Returns the usage error's message, or "(sin error)" when the line parses, so a case that wrongly
// succeeds fails with a readable mismatch.
std::string ErrorDe(const Lista& args) {
    const auto r = LeerArgumentos(args);
    const auto* error = std::get_if<ErrorUso>(&r);
    return error == nullptr ? "(sin error)" : error->mensaje;
}

// Records the unexpected error's message as a failure and returns a default Argumentos, so the
// remaining checks run and report their own mismatches.
Argumentos Leidos(const Lista& args) {
    const auto r = LeerArgumentos(args);
    if (const auto* error = std::get_if<ErrorUso>(&r)) {
        ADD_FAILURE() << error->mensaje;
        return {};
    }
    return std::get<Argumentos>(r);
}

// Each line must fail with exactly this text; no prefix such as "pluvenco-cli: " is expected here.
TEST(LeerArgumentos, CadaErrorDeUsoConSuMensaje) {
    const struct {
        Lista args;
        const char* mensaje;
    } casos[] = {
        {{"60"}, "argumento inesperado: '60'"},
        {{"-d"}, "argumento inesperado: '-d'"},
        {{"--"}, "argumento inesperado: '--'"},
        {{"--duracion", "60"}, "opción desconocida: --duracion"},
        {{"--a", "1", "--a=2"}, "la opción --a aparece más de una vez"},
        {{"--duration"}, "falta el valor de --duration (si empieza por guion, escriba --duration=TEXTO)"},
        {{"--duration", "-5"}, "falta el valor de --duration (si empieza por guion, escriba --duration=TEXTO)"},
        {{"--step", "--a", "1"}, "falta el valor de --step (si empieza por guion, escriba --step=TEXTO)"},
        {{"--report="}, "--report necesita un nombre de archivo"},
        {{"--chart", "grafico.pdf"}, "--chart necesita un archivo .svg o .png: 'grafico.pdf'"},
        {{"--json", "-", "--csv", "-"}, "solo una salida puede ir a la salida estándar (-)"},
        {{"--report", "t.txt", "--swmm", "t.txt"}, "dos salidas van al mismo archivo: 't.txt'"},
        {{"--out-dir", "d"}, "--out-dir solo vale con --batch"},
        {{"--name-template", "{a}"}, "--name-template solo vale con --batch"},
        {{"--batch="}, "--batch necesita un archivo de tormentas"},
        {{"--batch", "t.csv", "--json"}, "un lote con salidas a archivo necesita --out-dir DIR"},
        {{"--batch", "t.csv", "--out-dir="}, "--out-dir necesita una carpeta"},
        {{"--batch", "t.csv", "--out-dir", "d", "--report=t.txt"},
         "en un lote --report no lleva archivo (los nombres salen de la columna name);"
         " solo se admiten --chart=svg, --chart=png y --json=-"},
        {{"--batch", "t.csv", "--out-dir", "d", "--chart=pdf"},
         "en un lote --chart no lleva archivo (los nombres salen de la columna name);"
         " solo se admiten --chart=svg, --chart=png y --json=-"},
        {{"--chart", "a.svg", "--chart", "b.svg"}, "--chart pide dos gráficos en SVG: uno por formato, SVG y PNG"},
        {{"--chart", "-", "--chart=t.png,svg"}, "--chart pide dos gráficos en SVG: uno por formato, SVG y PNG"},
        {{"--chart=t.png,png"}, "--chart pide dos gráficos en PNG: uno por formato, SVG y PNG"},
        {{"--chart=t.png,pdf"}, "--chart=t.png,pdf: tras el archivo solo caben los formatos svg y png"},
        {{"--chart=t.png,"}, "--chart=t.png,: tras el archivo solo caben los formatos svg y png"},
        {{"--chart=-,png"}, "--chart necesita un archivo .svg o .png: '-,png'"},
        {{"--chart=png,svg"}, "--chart necesita un archivo .svg o .png: 'png,svg' (p. ej. --chart=tormenta.png,svg)"},
        {{"--chart", "t.png", "--chart", "t.svg", "--report", "t.svg"}, "dos salidas van al mismo archivo: 't.svg'"},
        {{"--chart", "-", "--chart", "t.png", "--json", "-"}, "solo una salida puede ir a la salida estándar (-)"},
        // An error in the line counts even beside --help.
        {{"--help", "--nada"}, "opción desconocida: --nada"},
    };
    // PrintToString shows the whole argument list when a case fails.
    for (const auto& c : casos) {
        EXPECT_EQ(ErrorDe(c.args), c.mensaje) << testing::PrintToString(c.args);
    }
}

// "--duration=-5" passes through the "=" form, which the spaced form refuses. Values such as "10
// min" and "0,375" are kept as text, not parsed here.
TEST(LeerArgumentos, ValoresEnLasDosFormas) {
    const Argumentos a = Leidos({"--duration=-5", "--step", "10 min", "--fr=", "--p24", "100",
                                 "--curve", "dgc", "--order=chicago", "--peak", "0,375",
                                 "--decimal-separator", ",", "--quiet"});
    EXPECT_EQ(a.campos.at(Campo::duracion), "-5");
    EXPECT_EQ(a.campos.at(Campo::paso), "10 min");
    EXPECT_EQ(a.campos.at(Campo::fr), "");   // given empty: the window's empty field
    EXPECT_EQ(a.campos.at(Campo::p24), "100");
    EXPECT_FALSE(a.campos.contains(Campo::a));   // not given is not empty
    EXPECT_EQ(a.curva, "dgc");
    EXPECT_EQ(a.orden, "chicago");
    EXPECT_EQ(a.pico, "0,375");
    EXPECT_EQ(a.separadorDecimal, ",");
    EXPECT_TRUE(a.callado);
    EXPECT_FALSE(a.lote);
}

// Outside a batch, each output switch names one destination, and tipos stays empty.
TEST(LeerArgumentos, UnaTormentaNombraUnArchivoPorSalida) {
    const Argumentos a = Leidos({"--report", "t.txt", "--swmm", "t.dat", "--json", "-",
                                 "--chart", "T.SVG", "--swmm-inp=m.inp", "--csv", "t.csv"});
    const std::map<Salida, std::string> esperados{
        {Salida::Informe, "t.txt"}, {Salida::Swmm, "t.dat"}, {Salida::EntradaSwmm, "m.inp"},
        {Salida::Csv, "t.csv"},     {Salida::Json, "-"},     {Salida::Grafico, "T.SVG"}};
    EXPECT_EQ(a.archivos, esperados);
    EXPECT_TRUE(a.tipos.empty());
    // A lone dash is standard output, not an option.
    EXPECT_EQ(Leidos({"--chart", "-"}).archivos.at(Salida::Grafico), "-");
}

// One storm's chart in both formats: the option twice, or FILE.png,svg with
// the same name; a name that ends in its format is a file, commas and all.
TEST(LeerArgumentos, UnaTormentaConElGraficoEnLosDosFormatos) {
    // grafico is the main chart path; otro is the second format's file, or nullopt when only one
    // chart is asked for.
    const struct {
        Lista args;
        std::string grafico;
        std::optional<std::string> otro;
    } casos[] = {
        {{"--chart", "t.png", "--chart=t.svg"}, "t.png", "t.svg"},
        {{"--chart=dir/T.PNG,svg"}, "dir/T.PNG", "dir/T.svg"},
        {{"--chart=t.svg,png"}, "t.svg", "t.png"},
        {{"--chart", "a,b.png"}, "a,b.png", std::nullopt},
        {{"--chart", "a.png,b.svg"}, "a.png,b.svg", std::nullopt},
    };
    // A comma inside a name that ends in .png or .svg is part of the name, not a list of formats.
    for (const auto& c : casos) {
        const Argumentos a = Leidos(c.args);
        EXPECT_EQ(a.archivos.at(Salida::Grafico), c.grafico) << testing::PrintToString(c.args);
        EXPECT_EQ(a.otroGrafico, c.otro) << testing::PrintToString(c.args);
    }
    // Destinos lists each output with its path in the order shown; "t.png,svg" gives t.png and
    // then t.svg, the second named by swapping the extension.
    const Argumentos a = Leidos({"--json", "t.json", "--chart=t.png,svg"});
    EXPECT_EQ(Destinos(a), (std::vector<std::pair<Salida, std::string>>{
                               {Salida::Json, "t.json"}, {Salida::Grafico, "t.png"}, {Salida::Grafico, "t.svg"}}));
}

// With --batch anywhere on the line, output switches take no value. They become types in the order
// given, and --chart=png sets the batch's chart format.
TEST(LeerArgumentos, EnUnLoteLasSalidasSonTiposDondeQuieraQueVayaBatch) {
    const Argumentos a = Leidos({"--json", "--chart=png", "--report", "--batch", "t.csv",
                                 "--out-dir", "d", "--a", "1"});
    EXPECT_EQ(a.lote, "t.csv");
    EXPECT_EQ(a.dirSalida, "d");
    EXPECT_EQ(a.tipos, (std::vector<Salida>{Salida::Json, Salida::Grafico, Salida::Informe}));
    EXPECT_EQ(a.formatoLote, FormatoGrafico::Png);
    EXPECT_TRUE(a.archivos.empty());
    // The switch takes no value: the next argument is read on its own.
    EXPECT_EQ(a.campos.at(Campo::a), "1");

    // --json=- in a batch streams lines to standard output, so no files and no --out-dir are
    // needed.
    const Argumentos lineas = Leidos({"--batch=t.csv", "--json=-"});
    EXPECT_TRUE(lineas.jsonLineas);
    EXPECT_TRUE(lineas.tipos.empty());   // no files, so no folder needed
    EXPECT_FALSE(lineas.dirSalida);
}

// --help and --version are read without any storm options.
TEST(LeerArgumentos, AyudaYVersionNoPidenNadaMas) {
    EXPECT_TRUE(Leidos({"--help"}).ayuda);
    EXPECT_TRUE(Leidos({"-h"}).ayuda);
    EXPECT_TRUE(Leidos({"--version"}).version);
    // Checks of the whole line give way to --help.
    EXPECT_TRUE(Leidos({"--out-dir", "d", "--help"}).ayuda);
}

// The extension is compared without regard to case. "-" counts as SVG, while a bare "svg" or a
// name ending in another extension gives no format.
TEST(FormatoDeArchivo, PorLaExtensionSinMayusculas) {
    EXPECT_EQ(FormatoDeArchivo("a.svg"), FormatoGrafico::Svg);
    EXPECT_EQ(FormatoDeArchivo("A.PNG"), FormatoGrafico::Png);
    EXPECT_EQ(FormatoDeArchivo("-"), FormatoGrafico::Svg);
    EXPECT_FALSE(FormatoDeArchivo("svg"));
    EXPECT_FALSE(FormatoDeArchivo("a.png.txt"));
}

}  // namespace
}  // namespace pluvenco::cli
