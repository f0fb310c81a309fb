// The files pluvenco-cli writes: the report and the SWMM series byte for byte
// as the window's save commands write them, the CSV under both decimal
// separators, the chart as SVG and PNG, and the files it cannot write.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <filesystem>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "comando_distribucion.h"
#include "carpeta_temporal.h"
#include "ejecutar.h"
#include "grafico_grabado.h"
#include "informe.h"
#include "lamina_grafico.h"
#include "serie_swmm.h"
#include "ventana_falsa.h"

namespace pluvenco::prueba {
namespace {

// A storm as the window holds it after pressing its button, and the same
// storm as options of the command line.
struct Caso {
    // Used as the suffix of each instantiated test's name, so it may hold only letters, digits and
    // underscores.
    const char* nombre;
    // True gives "--curve dgc" on the command line and sets CurvaDGC in the window's storm; false
    // gives "--curve idf".
    bool dgc;
    // Each field's raw text goes unchanged both to the fake window and to the command line, so
    // text with a leading space or a unit, such as " 0.75" or "1000 mm", reaches both readers
    // alike.
    std::map<Campo, std::string> campos;
    // Chooses both the --order value and the option button that ComandoDistribucion receives, so
    // both sides build the same arrangement of blocks.
    Orden orden;
    // Its separadorDecimal goes to --decimal-separator, and the whole configuration goes to the
    // window's command and to the expected report.
    ConfiguracionRegional regional;
};

// Builds the command line for the case: curve, decimal separator, order, then one option per
// field. The map is ordered by Campo, so the options follow the enum's order, not the order of the
// case's literal.
std::vector<std::string> Argumentos(const Caso& c) {
    // at() throws for a field missing here, so a case with any other Campo would stop the test
    // rather than drop that field silently.
    static const std::map<Campo, const char*> kOpciones{
        {Campo::duracion, "--duration"}, {Campo::paso, "--step"}, {Campo::p24, "--p24"},
        {Campo::fr, "--fr"},       {Campo::a, "--a"},      {Campo::b, "--b"},
        {Campo::c, "--c"},          {Campo::d, "--d"}};
    std::vector<std::string> args{"--curve", c.dgc ? "dgc" : "idf", "--decimal-separator",
                                  c.regional.separadorDecimal};
    // Only General and Centrada are named; every other order becomes general-media, matching
    // Option3 in EnLaVentana.
    args.push_back(c.orden == Orden::General    ? "--order=general"
                   : c.orden == Orden::Centrada ? "--order=centrada"
                                                : "--order=general-media");
    // The "=" form keeps a value that is empty or starts with a dash as that option's value; the
    // spaced form refuses such values.
    for (const auto& [campo, texto] : c.campos) args.push_back(std::string(kOpciones.at(campo)) + "=" + texto);
    return args;
}

// Runs the same command the window's button runs, on a fake window holding the case's fields. It
// returns the accepted storm that the expected report and series are built from. A rejected storm
// is only recorded as a failure; the test goes on with whatever aceptada holds.
TormentaAceptada EnLaVentana(const Caso& c) {
    VentanaFalsa ventana;
    ventana.campos = c.campos;
    TormentaVentana tormenta{};
    tormenta.CurvaDGC = c.dgc;
    TormentaAceptada aceptada;
    // Records the drawing calls the command makes; nothing here reads them.
    GraficoGrabado grafico;
    const Opcion boton = c.orden == Orden::General    ? Opcion::Option1
                         : c.orden == Orden::Centrada ? Opcion::Option2
                                                      : Opcion::Option3;
    EXPECT_TRUE(ComandoDistribucion(tormenta, aceptada, c.orden, boton, ventana, grafico, c.regional));
    return aceptada;
}

// DGC storm of the usage example: 60 minutes in 10-minute steps, six blocks.
const std::map<Campo, std::string> kDgc{
    {Campo::p24, "100"}, {Campo::fr, "10"}, {Campo::duracion, "60"}, {Campo::paso, "10"}};
// Fields written as a user might type them, with a leading space and a unit, so both readers must
// accept or trim them in the same way.
const std::map<Campo, std::string> kTipica{{Campo::duracion, "100"}, {Campo::paso, "7"},
                                           {Campo::a, " 0.75"},  {Campo::b, "10"},
                                           {Campo::c, "1000 mm"}, {Campo::d, "0.8"}};
const ConfiguracionRegional kPunto{};
const ConfiguracionRegional kComa{",", ""};

// Parameterised over Caso; every TEST_P below runs once per value in INSTANTIATE_TEST_SUITE_P.
class CliArchivos : public testing::TestWithParam<Caso> {};

// The expected bytes come from the same functions the window's save commands call, so any
// difference between the CLI's reading of options and the window's reading of fields shows up as a
// byte mismatch.
TEST_P(CliArchivos, InformeYSwmmComoLosDeLaVentana) {
    const Caso& c = GetParam();
    const TormentaAceptada ventana = EnLaVentana(c);
    const std::string informe = ContenidoInforme(ventana.tormenta, ventana.textos, c.regional);
    const std::string swmm = ContenidoSerieSWMM(ventana.tormenta);

    CarpetaTemporal carpeta;
    auto args = Argumentos(c);
    // Both outputs go to files in one run, so standard output must stay empty.
    args.insert(args.end(), {"--report", carpeta / "r.txt", "--swmm", carpeta / "s.dat"});
    const auto e = EjecutarCli(args);
    ASSERT_EQ(e.codigo, 0) << e.errores;
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(LeerArchivo(carpeta / "r.txt"), informe);
    EXPECT_EQ(LeerArchivo(carpeta / "s.dat"), swmm);

    // "-" writes the same bytes to standard output.
    auto aSalida = Argumentos(c);
    aSalida.insert(aSalida.end(), {"--report", "-"});
    EXPECT_EQ(EjecutarCli(aSalida).salida, informe);
    aSalida = Argumentos(c);
    // The dash also works in the "=" form.
    aSalida.insert(aSalida.end(), {"--swmm=-"});
    EXPECT_EQ(EjecutarCli(aSalida).salida, swmm);
}

// Three cases: DGC with the general order and a point, the typical curve centred with a decimal
// comma, and the typical curve with the general-media order and a point. Each test is named after
// Caso::nombre.
INSTANTIATE_TEST_SUITE_P(
    Casos, CliArchivos,
    testing::Values(Caso{"dgc", true, kDgc, Orden::General, kPunto},
                    Caso{"tipica_coma", false, kTipica, Orden::Centrada, kComa},
                    Caso{"tipica_media", false, kTipica, Orden::GeneralMedia, kPunto}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// getline splits on '\n' only, so CRLF line ends leave a '\r' at the end of each line. "3.57\r"
// therefore checks that the depth is the line's last field. Eight lines are two comment lines and
// six blocks of 10 minutes.
TEST(CliArchivos, SwmmDelEjemploDeUso) {
    // Six lines after the two comments, from 00:00 with 3.57 to 00:50 with 3.09.
    const auto e = EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "60",
                                "--step", "10", "--swmm", "-"});
    ASSERT_EQ(e.codigo, 0);
    std::vector<std::string> lineas;
    std::istringstream flujo(e.salida);
    for (std::string l; std::getline(flujo, l);) lineas.push_back(l);
    ASSERT_EQ(lineas.size(), 8u);
    EXPECT_NE(lineas[2].find("00:00"), std::string::npos);
    EXPECT_NE(lineas[2].find("3.57\r"), std::string::npos);
    EXPECT_NE(lineas[7].find("00:50"), std::string::npos);
    EXPECT_NE(lineas[7].find("3.09\r"), std::string::npos);
}

// Splits a CSV text into lines and fields.
std::vector<std::vector<std::string>> Celdas(const std::string& texto, char separador) {
    std::vector<std::vector<std::string>> filas;
    std::istringstream flujo(texto);
    for (std::string linea; std::getline(flujo, linea);) {
        std::vector<std::string> celdas;
        std::istringstream f(linea);
        // No quoting is handled, and a trailing empty field after the last separator is dropped,
        // because getline then finds nothing and stops. Plain headers and numbers need neither.
        for (std::string c; std::getline(f, c, separador);) celdas.push_back(c);
        filas.push_back(celdas);
    }
    return filas;
}

double Numero(std::string texto, char decimal) {
    for (char& c : texto) {
        if (c == decimal) c = '.';
    }
    return QByteArray::fromStdString(texto).toDouble();
}

TEST(CliCsv, PuntoYComasOComaYPuntoYComa) {
    const std::vector<std::string> base{"--curve", "dgc", "--p24", "100", "--fr", "10",
                                        "--duration", "100", "--step", "7"};
    auto conJson = base;
    conJson.insert(conJson.end(), {"--json", "-"});
    // The JSON output of the same storm is the reference for every block's depth and for the step.
    const auto json = QJsonDocument::fromJson(QByteArray::fromStdString(EjecutarCli(conJson).salida)).object();
    const auto hietograma = json["hyetograph_mm"].toArray();
    const double paso = json["step_min"].toDouble();
    // 100 minutes in steps of 7 give 15 blocks.
    ASSERT_EQ(hietograma.size(), 15);

    // A point decimal pairs with comma fields; a comma decimal pairs with semicolon fields, so
    // numbers never split across cells.
    for (const auto& [decimal, separador] : {std::pair{'.', ','}, std::pair{',', ';'}}) {
        auto args = base;
        args.insert(args.end(), {"--csv", "-", "--decimal-separator", std::string(1, decimal)});
        const auto e = EjecutarCli(args);
        ASSERT_EQ(e.codigo, 0) << e.errores;
        const auto filas = Celdas(e.salida, separador);
        // One header line plus one line per block.
        ASSERT_EQ(filas.size(), 16u) << e.salida;
        EXPECT_EQ(filas[0], (std::vector<std::string>{"block", "start_min", "end_min", "depth_mm",
                                                      "intensity_mm_h"}));
        for (int k = 1; k <= 15; ++k) {
            const auto& f = filas[static_cast<std::size_t>(k)];
            ASSERT_EQ(f.size(), 5u) << "fila " << k;
            EXPECT_EQ(f[0], std::to_string(k));
            // Block k runs from (k-1)*paso to k*paso; with paso 7, block 3 spans 14 to 21 minutes.
            EXPECT_NEAR(Numero(f[1], decimal), (k - 1) * paso, 1e-9);
            EXPECT_NEAR(Numero(f[2], decimal), k * paso, 1e-9);
            const double profundidad = hietograma[k - 1].toDouble();
            // Compared exactly: the CSV text must parse back to the very double the JSON holds, so
            // it carries enough digits.
            EXPECT_EQ(Numero(f[3], decimal), profundidad) << f[3];
            // Intensity is depth over the step in hours: 3.5 mm in 7 minutes gives 3.5*60/7 = 30
            // mm/h.
            EXPECT_NEAR(Numero(f[4], decimal), profundidad * 60 / paso, 1e-9);
            // Under a decimal comma no point may appear at all, for example as a thousands mark.
            if (decimal == ',') {
                EXPECT_EQ(f[3].find('.'), std::string::npos) << f[3];
            }
        }
    }
}

// The usage example's storm: 60 minutes in 10-minute steps, six bars.
const std::vector<std::string> kEjemplo{"--curve", "dgc", "--p24", "100", "--fr", "10",
                                        "--duration", "60", "--step", "10"};

// Parses the file with QXmlStreamReader to check three things: the XML is well formed, it has an
// svg root, and it has at least one blue fill and every axis label and title.
TEST(CliGrafico, SvgBienFormadoConRotulosYBarras) {
    CarpetaTemporal carpeta;
    auto args = kEjemplo;
    args.insert(args.end(), {"--chart", carpeta / "h.svg"});
    const auto e = EjecutarCli(args);
    ASSERT_EQ(e.codigo, 0) << e.errores;

    QXmlStreamReader xml(QByteArray::fromStdString(LeerArchivo(carpeta / "h.svg")));
    QStringList textos;
    bool raizSvg = false;
    int azules = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"svg" && !raizSvg) raizSvg = true;
            // Lower-cased, so "#0000FF" counts too.
            if (xml.attributes().value("fill").toString().toLower() == "#0000ff") ++azules;
            // readElementText reads up to the element's end tag, so the text's own content is not
            // visited again as separate tokens.
            if (xml.name() == u"text") textos << xml.readElementText().trimmed();
        }
    }
    // The loop also ends on a parse error, because atEnd() then becomes true, so hasError() must
    // be checked separately.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(raizSvg);
    EXPECT_GE(azules, 1);
    // Depth marks 20 to 5 mm and intensity marks 120 to 30 mm/h: at a 10-minute step, 20 mm is
    // 20*60/10 = 120 mm/h.
    for (const char* t : {"20", "15", "10", "5", "120", "90", "60", "30", "0",
                          "Duración de lluvia (minutos)", "Lluvia (mm)", "Intensidad (mm/h)"}) {
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    }
}

// Checks the PNG's size against the page constants and samples pixels inside and just above two
// bars.
TEST(CliGrafico, PngDelTamanoDeLaPaginaConLasBarrasEnSuSitio) {
    using namespace lamina;
    CarpetaTemporal carpeta;
    auto args = kEjemplo;
    args.insert(args.end(), {"--chart=" + (carpeta / "h.png")});
    const auto e = EjecutarCli(args);
    ASSERT_EQ(e.codigo, 0) << e.errores;

    QImage imagen;
    ASSERT_TRUE(imagen.load(QString::fromStdString(carpeta / "h.png"), "PNG"));
    EXPECT_EQ(imagen.width(), kAncho);
    EXPECT_EQ(imagen.height(), kAlto);

    // Graf spans 60 minutes over 425 pixels and 20 mm over 161. The third
    // bar (20..30 min) is the 18.05 mm block; the first (0..10) is 3.57 mm.
    const auto x = [](double minutos) { return kGrafX + static_cast<int>(minutos / 60 * kGrafAncho); };
    // Depth to pixel row, 20 mm at the top: with a height of 161, y(12) = kGrafY + int(8/20*161) =
    // kGrafY + 64.
    const auto y = [](double mm) { return kGrafY + static_cast<int>((20 - mm) / 20 * kGrafAlto); };
    const QColor azul(0, 0, 255);
    EXPECT_EQ(imagen.pixelColor(x(25), y(12)), azul);  // clear of the guide lines at 5, 10, 15
    // 19 mm lies above the 18.05 mm bar, so that pixel is background.
    EXPECT_EQ(imagen.pixelColor(x(25), y(19)), QColor(Qt::white));
    EXPECT_EQ(imagen.pixelColor(x(5), y(2)), azul);
    // 4.5 mm lies above the 3.57 mm bar.
    EXPECT_EQ(imagen.pixelColor(x(5), y(4.5)), QColor(Qt::white));
    // Nothing of the chart is drawn outside Graf's box.
    EXPECT_EQ(imagen.pixelColor(kGrafX + kGrafAncho + 3, y(12)), QColor(Qt::white));
}

// The JSON's folder does not exist. The run must fail with code 1, name that path, and create
// neither that file nor the CSV.
TEST(CliArchivos, ArchivoQueNoSePuedeEscribir) {
    CarpetaTemporal carpeta;
    const std::string imposible = carpeta / "no-existe/t.json";
    auto args = kEjemplo;
    args.insert(args.end(), {"--json", imposible, "--csv", carpeta / "t.csv"});
    const auto e = EjecutarCli(args);
    EXPECT_EQ(e.codigo, 1);
    EXPECT_NE(e.errores.find(imposible), std::string::npos) << e.errores;
    EXPECT_FALSE(std::filesystem::exists(imposible));
    // A storm's outputs are written all or none: the other is not written either.
    EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{});
}

// One output that cannot be written keeps every old output as it was: the
// message names that file, once, and no temporary file stays.
TEST(CliArchivos, UnaSalidaQueFallaNoCambiaNingunaDeLasDemas) {
    // A read-only file, a folder where the file should be, and a control in which all three
    // outputs replace their old contents. motivo is the expected reason, empty for the control.
    const struct {
        const char* nombre;
        const char* motivo;
    } casos[] = {{"protegido", "es de solo lectura"}, {"carpeta", "es una carpeta"}, {"bien", ""}};
    for (const auto& c : casos) {
        CarpetaTemporal carpeta;
        const std::string dat = carpeta / "t.dat", inp = carpeta / "t.inp", txt = carpeta / "t.txt";
        EscribirArchivo(dat, "viejo dat");
        EscribirArchivo(txt, "viejo txt");
        // mkdir puts a folder where t.inp would go, so that output cannot be written as a file.
        if (std::string(c.nombre) == "carpeta") {
            ASSERT_EQ(mkdir(inp.c_str(), 0755), 0);
        } else {
            EscribirArchivo(inp, "viejo inp");
            // No write bit for anyone: protected even from root, who runs the tests.
            ASSERT_EQ(chmod(inp.c_str(), std::string(c.nombre) == "protegido" ? 0444 : 0644), 0);
        }
        auto args = kEjemplo;
        args.insert(args.end(), {"--swmm", dat, "--swmm-inp", inp, "--report", txt});
        const auto e = EjecutarCli(args);
        // An empty reason marks the control case.
        if (*c.motivo == '\0') {
            EXPECT_EQ(e.codigo, 0) << e.errores;
            EXPECT_NE(LeerArchivo(dat), "viejo dat");
            EXPECT_NE(LeerArchivo(inp), "viejo inp");
            EXPECT_NE(LeerArchivo(txt), "viejo txt");
        } else {
            EXPECT_EQ(e.codigo, 1) << c.nombre;
            // Exactly one line, naming only the output that failed.
            EXPECT_EQ(e.errores, "No se pudo guardar el archivo " + inp + ": " + c.motivo + "\n");
            EXPECT_EQ(LeerArchivo(dat), "viejo dat") << c.nombre;
            EXPECT_EQ(LeerArchivo(txt), "viejo txt") << c.nombre;
        }
        // Checked in every case: the folder holds only the three names, so no temporary file is
        // left after success or failure.
        EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"t.dat", "t.inp", "t.txt"})) << c.nombre;
    }
}

// Writes to /dev/full fail with no space left. The test is skipped where that device is missing.
TEST(CliArchivos, SalidaEstandarLlena) {
    // Standard output on /dev/full: the write fails and the program says so.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "sin /dev/full";
    auto args = kEjemplo;
    args.insert(args.end(), {"--json", "-"});
    OpcionesEjecucion opciones;
    // The child's standard output goes to /dev/full.
    opciones.salidaEnArchivo = "/dev/full";
    const auto e = EjecutarCli(args, opciones);
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.errores, "No se pudo guardar el archivo (salida estándar): no queda espacio en el disco\n");

    // The help and the version too.
    for (const char* opcion : {"--version", "--help"}) {
        // The help and version texts are also checked: a write failure there gives code 1 and the
        // same message.
        const auto e = EjecutarCli({opcion}, opciones);
        EXPECT_EQ(e.codigo, 1) << opcion;
        EXPECT_EQ(e.errores, "No se pudo guardar el archivo (salida estándar): no queda espacio en el disco\n");
    }

    // A file written with it is kept from taking its name.
    CarpetaTemporal carpeta;
    // args still sends the JSON to standard output; the CSV added here must not be created once
    // that write fails.
    args.insert(args.end(), {"--csv", carpeta / "t.csv"});
    const auto conArchivo = EjecutarCli(args, opciones);
    EXPECT_EQ(conArchivo.codigo, 1);
    EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{});
}

// Two options that name one file, however spelled: refused before anything
// is written, as the same text twice is.
TEST(CliArchivos, DosNombresDeUnMismoArchivoSonUnErrorDeUso) {
    CarpetaTemporal carpeta;
    const std::string x = carpeta / "x.json";
    EscribirArchivo(x, "viejo");
    // The sub folder lets "sub/../" spell the same path.
    ASSERT_EQ(::mkdir((carpeta / "sub").c_str(), 0755), 0);
    // A symbolic link and a hard link give x two more names.
    ASSERT_EQ(::symlink(x.c_str(), (carpeta / "enlace.csv").c_str()), 0);
    ASSERT_EQ(::link(x.c_str(), (carpeta / "duro.csv").c_str()), 0);
    const struct {
        std::string json, csv;
    } casos[] = {
        {x, carpeta.Ruta() + "/./x.json"},
        {x, carpeta.Ruta() + "/sub/../x.json"},
        {x, carpeta.Ruta() + "//x.json"},
        {x, carpeta / "enlace.csv"},
        {x, carpeta / "duro.csv"},
        // Not there yet: the same name in the same folder.
        {carpeta / "nuevo.json", carpeta.Ruta() + "/sub/../nuevo.json"},
    };
    // Each case must end with usage code 64 and quote both spellings, and it must leave x
    // untouched and nuevo.json uncreated.
    for (const auto& c : casos) {
        const auto e = EjecutarCli(Mas(kEjemplo, {"--json", c.json, "--csv", c.csv}));
        EXPECT_EQ(e.codigo, 64) << c.csv;
        // rfind(..., 0) == 0 is a starts-with test.
        EXPECT_EQ(e.errores.rfind("pluvenco-cli: dos salidas van al mismo archivo: '", 0), 0u) << e.errores;
        EXPECT_NE(e.errores.find("'" + c.json + "'"), std::string::npos) << e.errores;
        EXPECT_NE(e.errores.find("'" + c.csv + "'"), std::string::npos) << e.errores;
        EXPECT_EQ(LeerArchivo(x), "viejo") << c.csv;
        EXPECT_FALSE(std::filesystem::exists(carpeta / "nuevo.json")) << c.csv;
    }
    // Two files of the same name in two folders are two files.
    const auto dos = EjecutarCli(Mas(kEjemplo, {"--json", x, "--csv", carpeta / "sub/x.json"}));
    EXPECT_EQ(dos.codigo, 0) << dos.errores;
}

// What a path that is no plain file really is, and a folder that takes no files.
TEST(CliArchivos, ElMotivoDiceLoQueEsLaRuta) {
    // A pipe behind a system link is written straight through, as "-" is.
    const auto e = EjecutarCli(Mas(kEjemplo, {"--json", "/dev/stdout"}));
    // /dev/stdout names the process's own standard output, so its bytes must equal those of "-".
    EXPECT_EQ(e.codigo, 0) << e.errores;
    EXPECT_EQ(e.salida, EjecutarCli(Mas(kEjemplo, {"--json", "-"})).salida);
    EXPECT_NE(e.salida, "");
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", "duration,step,a,b,c,d\n30,5,1,10,1000,0.8\n");
    // /proc/self exists but takes no new files, and the message must say so exactly.
    const auto proc = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", "/proc/self", "--json"});
    EXPECT_EQ(proc.codigo, 1);
    EXPECT_EQ(proc.errores, "No se puede escribir en la carpeta /proc/self: la carpeta existe pero no admite "
                            "archivos nuevos (es del propio sistema, como /proc)\n");
}

}  // namespace
}  // namespace pluvenco::prueba
