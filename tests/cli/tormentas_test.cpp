// The engine's worked storms through `pluvenco-cli --json`, and what the
// program answers to rejected storms and to a bad command line.

#include <gtest/gtest.h>

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "ejecutar.h"

namespace pluvenco::prueba {
namespace {

// Parses the run's standard output as JSON. A parse error fails the test without stopping it and
// prints the raw output. The caller then gets the empty object of an invalid document, so later
// lookups see undefined values.
QJsonObject Json(const Ejecucion& e) {
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(e.salida), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << e.salida;
    return doc.object();
}

// Reads the array under clave as doubles. A missing key gives an empty vector, and a non-numeric
// entry becomes 0, which the size and value checks then catch.
std::vector<double> Lista(const QJsonObject& o, const char* clave) {
    std::vector<double> r;
    for (const auto& v : o[clave].toArray()) r.push_back(v.toDouble());
    return r;
}

// The cumulative depths written out from the two relations as engineers
// know them, to check the program's blocks to the last bits.
double ProfundidadDgc(double t, double p24, double fr) {
    // th is the duration in hours. At one hour the FR exponent (k − 1)/(k − 1) is 1, so the depth
    // is P24·FR/24: 100·10/24 = 41.667 mm. At t = 0 the depth is 0, so block 1 needs no special
    // case.
    const double th = t / 60;
    const double k = std::pow(28.0, 0.1);
    return ((th * p24) / 24) * std::pow(fr, (k - std::pow(th, 0.1)) / (k - 1));
}
// Intensity c/(t^a + b)^d in mm/h times t/60 hours. With a=1, b=10, c=1000, d=0.8 at t=5: 15^0.8 ≈
// 8.727, 1000/8.727 ≈ 114.59 mm/h, times 5/60 gives 9.549 mm, the first tabulated block.
double ProfundidadTipica(double t, double a, double b, double c, double d) {
    return (t / 60) * (c / std::pow(std::pow(t, a) + b, d));
}

// The tolerance is relative to the expected value, so an expected 0 passes only on exact equality.
void ExpectRelativo(double obtenido, double esperado, double tolerancia, const std::string& que) {
    EXPECT_LE(std::fabs(obtenido - esperado), tolerancia * std::fabs(esperado))
        << que << ": " << obtenido << " frente a " << esperado;
}

// The typical-equation parameters, appended with Mas. No --curve is given, and the tests expect
// the curve to be reported as "idf".
const std::vector<std::string> kTipica{"--a", "1", "--b", "10", "--c", "1000", "--d", "0.8"};

// 60 minutes in steps of 10 divides exactly, so the step is not shortened and its text stays "10".
TEST(CliJson, TormentaDgcDelEjemplo) {
    const auto e = EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration",
                                "60", "--step", "10", "--json", "-"});
    // ASSERT, so a failed run stops here instead of parsing an empty output.
    ASSERT_EQ(e.codigo, 0) << e.errores;
    EXPECT_EQ(e.errores, "");
    const QJsonObject o = Json(e);
    EXPECT_EQ(o["curve"].toString(), "dgc");
    EXPECT_EQ(o["order"].toString(), "general");
    EXPECT_EQ(o["duration_min"].toInt(), 60);
    EXPECT_EQ(o["step_min"].toDouble(), 10.0);
    EXPECT_EQ(o["step_text"].toString(), "10");
    EXPECT_EQ(o["blocks"].toInt(), 6);

    // The table is rounded to four decimals, hence 5e-5. The closed form then pins each block to
    // 1e-12 relative.
    const std::vector<double> tabla{18.0490, 7.4052, 5.3138, 4.2408, 3.5651, 3.0927};
    const auto inc = Lista(o, "increments_mm");
    ASSERT_EQ(inc.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(inc[k], tabla[k], 5e-5) << "bloque " << k + 1;
        const double t = 10.0 * static_cast<double>(k + 1);
        ExpectRelativo(inc[k], ProfundidadDgc(t, 100, 10) - ProfundidadDgc(t - 10, 100, 10), 1e-12,
                       "bloque " + std::to_string(k + 1));
    }
    // One hour of the 5.2-IC curve holds P24·FR/24 = 41.667 mm.
    EXPECT_NEAR(o["total_mm"].toDouble(), 100.0 * 10 / 24, 1e-9);

    // General order: I5 I3 I1 I2 I4 I6.
    const auto h = Lista(o, "hyetograph_mm");
    // Exact equality holds because the hyetograph only moves the same doubles: places 1..6 take
    // increments 5, 3, 1, 2, 4, 6.
    EXPECT_EQ(h, (std::vector<double>{inc[4], inc[2], inc[0], inc[1], inc[3], inc[5]}));

    // The depth axis tops at 20 above the deepest block of 18.049. The intensity top is 20 mm over
    // 10 minutes, that is 120 mm/h.
    EXPECT_EQ(o["depth_top_mm"].toDouble(), 20.0);
    EXPECT_EQ(o["intensity_top_mm_h"].toDouble(), 120.0);
    // The axis top is not the storm's peak: that is the deepest block over its 10 minutes.
    EXPECT_EQ(o["peak_intensity_mm_h"].toDouble(), inc[0] * 60 / 10);
    const QJsonObject l = o["labels"].toObject();
    const std::vector<std::pair<const char*, const char*>> etiquetas{
        {"xx", "60"}, {"yy", "20"},   {"y1", "5"},   {"y2", "10"}, {"y3", "15"},
        {"yint", "120"}, {"y1i", "30"}, {"y2i", "60"}, {"y3i", "90"}};
    // Exactly nine labels. The y*i labels are the depth labels times 60/step: 5, 10, 15 become 30,
    // 60, 90.
    EXPECT_EQ(l.size(), 9);
    for (const auto& [nombre, texto] : etiquetas) EXPECT_EQ(l[nombre].toString(), texto) << nombre;
}

// 30 minutes in steps of 5 gives 6 blocks of the typical equation.
TEST(CliJson, EcuacionTipica) {
    const auto e = EjecutarCli(Mas({"--duration", "30", "--step", "5", "--json", "-"}, kTipica));
    ASSERT_EQ(e.codigo, 0) << e.errores;
    const QJsonObject o = Json(e);
    EXPECT_EQ(o["curve"].toString(), "idf");
    const std::vector<double> tabla{9.5487, 5.6226, 3.8652, 2.9007, 2.3029, 1.9009};
    const auto inc = Lista(o, "increments_mm");
    ASSERT_EQ(inc.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(inc[k], tabla[k], 5e-5) << "bloque " << k + 1;
        const double t = 5.0 * static_cast<double>(k + 1);
        ExpectRelativo(inc[k],
                       ProfundidadTipica(t, 1, 10, 1000, 0.8) -
                           (k == 0 ? 0.0 : ProfundidadTipica(t - 5, 1, 10, 1000, 0.8)),
                       1e-12, "bloque " + std::to_string(k + 1));
    }
    // The total is the cumulative depth at 30 minutes: 40^0.8 ≈ 19.13, 1000/19.13 · 0.5 ≈ 26.14
    // mm.
    EXPECT_NEAR(o["total_mm"].toDouble(), 26.1410, 5e-5);
}

// Block count and the step that ATd would show, for durations that do and
// do not hold a whole number of steps.
struct CasoPasos {
    // The duration and step go in as typed text.
    const char* duracion;
    const char* paso;
    int bloques;
    // The step the program uses, compared exactly. It must be the same double as duration/blocks,
    // e.g. 100.0/15.
    double pasoUsado;
    // The step text written back: the typed text when the step divides, else the shortened value
    // with 15 significant digits.
    const char* textoPaso;
};

class CliPasos : public testing::TestWithParam<CasoPasos> {};

// Runs the typical equation with each duration and step. Both arrays must have as many entries as
// the reported block count.
TEST_P(CliPasos, BloquesYTextoDelPaso) {
    const CasoPasos& c = GetParam();
    const auto e = EjecutarCli(
        Mas({"--duration", c.duracion, "--step", c.paso, "--json", "-"}, kTipica));
    ASSERT_EQ(e.codigo, 0) << e.errores;
    const QJsonObject o = Json(e);
    EXPECT_EQ(o["blocks"].toInt(), c.bloques);
    EXPECT_EQ(o["step_min"].toDouble(), c.pasoUsado);
    EXPECT_EQ(o["step_text"].toString().toStdString(), c.textoPaso);
    EXPECT_EQ(o["increments_mm"].toArray().size(), c.bloques);
    EXPECT_EQ(o["hyetograph_mm"].toArray().size(), c.bloques);
}

// The block count is the duration over the step rounded up, and the step used is duration/blocks.
// 100/7 ≈ 14.3 gives 15 blocks of 6.667, 100/30 ≈ 3.3 gives 4 of 25, 61/60 gives 2 of 30.5, and
// 750/5 is exactly 150.
INSTANTIATE_TEST_SUITE_P(
    Casos, CliPasos,
    testing::Values(CasoPasos{"100", "7", 15, 100.0 / 15, "6.66666666666667"},
                    CasoPasos{"100", "30", 4, 25, "25"},
                    CasoPasos{"61", "60", 2, 30.5, "30.5"},
                    CasoPasos{"750", "5", 150, 5, "5"},
                    // The field keeps what was typed when nothing is shortened,
                    // and reads the number it begins with.
                    CasoPasos{"60", "10 min", 6, 10, "10 min"},
                    CasoPasos{"60", "&HA", 6, 10, "&HA"}));

// The order is the only thing changed between the runs, so the increments of the centrada run also
// serve for the general-media one.
TEST(CliJson, LosTresOrdenes) {
    const std::vector<std::string> base{"--curve", "dgc", "--p24", "100", "--fr", "10",
                                        "--duration", "60", "--step", "10", "--json", "-"};
    // The option is given as a separate value here and with '=' on the next line; both forms are
    // accepted.
    const QJsonObject centrada = Json(EjecutarCli(Mas(base, {"--order", "centrada"})));
    const QJsonObject media = Json(EjecutarCli(Mas(base, {"--order=general-media"})));
    EXPECT_EQ(centrada["order"].toString(), "centrada");
    EXPECT_EQ(media["order"].toString(), "general-media");
    const auto i = Lista(centrada, "increments_mm");
    ASSERT_EQ(i.size(), 6u);
    // Centrada puts the mean of each pair of computed blocks symmetrically about the middle. The
    // deepest pair (1,2) sits in the two central places.
    const double m56 = (i[4] + i[5]) / 2, m34 = (i[2] + i[3]) / 2, m12 = (i[0] + i[1]) / 2;
    EXPECT_EQ(Lista(centrada, "hyetograph_mm"), (std::vector<double>{m56, m34, m12, m12, m34, m56}));
    // Multiplying by 0.5 and dividing by 2 give the same double here, so this matches the program
    // whichever it uses.
    const double m = (i[0] + i[1]) * 0.5;
    EXPECT_EQ(Lista(media, "hyetograph_mm"), (std::vector<double>{i[4], i[2], m, m, i[3], i[5]}));
}

TEST(CliJson, ComaDecimalSeLeeComoLaEscribeElPrograma) {
    // Under a decimal comma '9,5' is 9.5; under a full stop it reads as 9.
    // An hour of the 5.2-IC curve holds P24 * FR / 24.
    const std::vector<std::string> base{"--curve=dgc", "--p24=100", "--fr=9,5", "--duration=60",
                                        "--step=10", "--json=-"};
    // The separator option decides how "9,5" reads. With '.' the reading stops at the comma and FR
    // is 9.
    const QJsonObject coma = Json(EjecutarCli(Mas(base, {"--decimal-separator=,"})));
    const QJsonObject punto = Json(EjecutarCli(Mas(base, {"--decimal-separator=."})));
    EXPECT_NEAR(coma["total_mm"].toDouble(), 100 * 9.5 / 24, 1e-9);
    EXPECT_NEAR(punto["total_mm"].toDouble(), 100 * 9.0 / 24, 1e-9);

    // The shortened step is shown with the comma, and the labels too.
    const QJsonObject paso = Json(EjecutarCli(
        Mas({"--duration", "100", "--step", "7", "--json", "-", "--decimal-separator", ","},
            kTipica)));
    // 100/7 is shortened to 100/15, written with the comma.
    EXPECT_EQ(paso["step_text"].toString(), "6,66666666666667");
    const QJsonObject etiquetas = Json(EjecutarCli(
        {"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "60", "--step", "7",
         "--json", "-", "--decimal-separator", ","}))["labels"].toObject();
    // A 7-minute step over 60 minutes becomes 60/9. The intensity label is depth times 60/step, so
    // 11.25 · 9 = 101.25.
    EXPECT_EQ(etiquetas["y1"].toString(), "3,75");
    EXPECT_EQ(etiquetas["y3i"].toString(), "101,25");
}

// A rejected storm: the program's own message without its framing blanks,
// exit code 2, nothing on standard output and no file written.
struct CasoRechazo {
    // The arguments before ConCeros adds the missing parameters.
    std::vector<std::string> args;
    // The expected standard error, without the trailing newline that the test adds.
    const char* mensaje;
};

class CliRechazos : public testing::TestWithParam<CasoRechazo> {};

// The parameters the curve needs and the case does not give, given as 0,
// the value the window gives an empty field: a missing one is a usage error.
std::vector<std::string> ConCeros(std::vector<std::string> args) {
    // A curve counts as dgc only when "dgc" is an argument of its own, as in "--curve", "dgc". The
    // form "--curve=dgc" would get the a..d zeros.
    const bool dgc = std::find(args.begin(), args.end(), "dgc") != args.end();
    std::vector<std::string> necesarios{"duration", "step"};
    for (const char* n : dgc ? std::vector<const char*>{"p24", "fr"}
                             : std::vector<const char*>{"a", "b", "c", "d"}) {
        necesarios.push_back(n);
    }
    for (const auto& n : necesarios) {
        // Given as "--name" followed by a value, or as "--name=…". rfind at position 0 is a
        // starts-with test.
        const bool dado = std::any_of(args.begin(), args.end(), [&](const std::string& a) {
            return a == "--" + n || a.rfind("--" + n + "=", 0) == 0;
        });
        // The '=' form is used, so the appended zero cannot be taken for an option. The empty case
        // becomes --duration=0 --step=0 --a=0 … --d=0, which gives "FALTAN VALORES".
        if (!dado) args.push_back("--" + n + "=0");
    }
    return args;
}

TEST_P(CliRechazos, MensajeRecortadoYCodigo2) {
    // Both output files are placed in a temporary folder, so their absence can be checked.
    CarpetaTemporal carpeta;
    const std::string json = carpeta / "t.json";
    const auto e = EjecutarCli(Mas(ConCeros(GetParam().args), {"--json", json, "--report", carpeta / "t.txt"}));
    EXPECT_EQ(e.codigo, 2);
    // The whole of standard error is the message plus one newline.
    EXPECT_EQ(e.errores, std::string(GetParam().mensaje) + "\n");
    EXPECT_EQ(e.salida, "");
    // A refusal writes neither the JSON nor the report.
    EXPECT_FALSE(std::filesystem::exists(json));
    EXPECT_FALSE(std::filesystem::exists(carpeta / "t.txt"));
}

// The FR case has no --curve dgc, so the factor is checked for the typical equation too. Durations
// up to 5000 pass, and P24 is refused above 500.
INSTANTIATE_TEST_SUITE_P(
    Casos, CliRechazos,
    testing::Values(
        CasoRechazo{{}, "!FALTAN VALORES¡"},
        CasoRechazo{{"--duration", "10", "--step", "10"},
                    "!La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡"},
        // A value that begins with a dash goes with '='.
        CasoRechazo{{"--duration=-5", "--step", "1"},
                    "!La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡"},
        CasoRechazo{{"--duration", "60", "--step", "0.5"}, "!Delta de Tiempo Incorrecto¡"},
        CasoRechazo{{"--duration", "60", "--step", "10", "--fr", "13.01"},
                    "!Factor Regional Incorrecto¡"},
        CasoRechazo{{"--duration", "5001", "--step", "10"}, "!La Duracion es incorrecto¡"},
        CasoRechazo{{"--curve", "dgc", "--duration", "60", "--step", "10", "--p24", "500.5"},
                    "!Valor de lluvia incorrecto¡"},
        // A cumulative depth that falls with the duration: negative blocks.
        CasoRechazo{{"--c=-1000", "--a", "0.8", "--b", "10", "--d", "0.9", "--duration", "60",
                     "--step", "10"},
                    "!La curva da lluvia negativa con estos parámetros¡"}));

// A command line that cannot be used: exit code 64, a hint, nothing computed.
class CliUso : public testing::TestWithParam<std::vector<std::string>> {};

// Each argument list is refused before anything is computed. Standard error must point to the help
// command and standard output must stay empty.
TEST_P(CliUso, Codigo64ConPista) {
    const auto e = EjecutarCli(GetParam());
    EXPECT_EQ(e.codigo, 64);
    EXPECT_NE(e.errores.find("pluvenco-cli --help"), std::string::npos) << e.errores;
    EXPECT_EQ(e.salida, "");
}

// These include a value beginning with a dash given without '=', a repeated option, and two
// outputs sharing standard output or one path.
INSTANTIATE_TEST_SUITE_P(
    Casos, CliUso,
    testing::Values(std::vector<std::string>{"--bogus", "1"},
                    std::vector<std::string>{"--duration", "-5", "--step", "1"},
                    std::vector<std::string>{"--duration"},
                    std::vector<std::string>{"60"},
                    std::vector<std::string>{"--curve", "montana"},
                    std::vector<std::string>{"--order", "alterna"},
                    std::vector<std::string>{"--duration", "60", "--duration", "30"},
                    std::vector<std::string>{"--chart", "/tmp/x.gif"},
                    std::vector<std::string>{"--json", "-", "--csv", "-"},
                    std::vector<std::string>{"--json", "/tmp/a", "--csv", "/tmp/a"},
                    std::vector<std::string>{"--decimal-separator", "ab"},
                    std::vector<std::string>{"--decimal-separator=5"},
                    std::vector<std::string>{"--time-separator="},
                    std::vector<std::string>{"--out-dir", "/tmp"},
                    std::vector<std::string>{"--batch", "/tmp/x.csv", "--json"},
                    std::vector<std::string>{"--batch", "/tmp/x.csv", "--out-dir", "/tmp",
                                             "--report=a.txt"}));

// Help and version go to standard output with exit code 0.
TEST(CliUso, AyudaYVersion) {
    const auto ayuda = EjecutarCli({"--help"});
    EXPECT_EQ(ayuda.codigo, 0);
    EXPECT_NE(ayuda.salida.find("Uso:"), std::string::npos);
    EXPECT_NE(ayuda.salida.find("--batch"), std::string::npos);
    const auto version = EjecutarCli({"--version"});
    EXPECT_EQ(version.codigo, 0);
    // The version of the window's About, then the package's.
    EXPECT_EQ(version.salida, "pluvenco-cli 2.015 (paquete 2.0.15)\n");
}

// With no --json, --csv or other output the storm is still accepted (code 0), yet nothing is
// printed.
TEST(CliUso, SinSalidasNoImprimeNada) {
    const auto e = EjecutarCli(Mas({"--duration", "30", "--step", "5"}, kTipica));
    EXPECT_EQ(e.codigo, 0);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, "");
}

}  // namespace
}  // namespace pluvenco::prueba
