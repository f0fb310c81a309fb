// pluvenco-cli unattended, in scripts, Makefiles and pipelines: --strict
// fails a warned run and writes nothing for what was warned; outputs go
// straight to pipes and devices; a rerun leaves unchanged files alone;
// the encoding and the outputs' decimal separator; the batch's summary.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "ejecutar.h"

namespace pluvenco::prueba {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEjemplo{"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "60",
                                        "--step", "10"};

std::vector<std::string> Mas(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::set<std::string> Nombres(const std::string& carpeta) {
    std::set<std::string> r;
    if (!fs::exists(carpeta)) return r;
    for (const auto& e : fs::directory_iterator(carpeta)) r.insert(e.path().filename().string());
    return r;
}

time_t Modificado(const std::string& ruta) {
    struct stat info {};
    ::stat(ruta.c_str(), &info);
    return info.st_mtime;
}

void Envejecer(const std::string& ruta) {
    const timespec antes[2] = {{1000, 0}, {1000, 0}};
    ::utimensat(AT_FDCWD, ruta.c_str(), antes, 0);
}

// A warning under --strict: the documented code 3, the warning said, and
// no file written; a refused row keeps its own code 2.
TEST(CliGuiones, EstrictoFallaSinEscribirLoAvisado) {
    CarpetaTemporal carpeta;
    const std::string json = carpeta / "t.json";
    const auto sola = EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", "9,5", "--duration", "60", "--step",
                                   "10", "--json", json, "--strict"});
    EXPECT_EQ(sola.codigo, 3);
    EXPECT_EQ(sola.errores, "aviso: --fr '9,5' se lee como 9: el separador decimal es '.'\n");
    EXPECT_FALSE(fs::exists(json));
    // A storm's own warning (no rain) too, and --quiet keeps the code.
    const auto seca = EjecutarCli({"--curve", "dgc", "--p24", "0", "--fr", "10", "--duration", "60", "--step",
                                   "10", "--json", json, "--strict", "--quiet"});
    EXPECT_EQ(seca.codigo, 3);
    EXPECT_EQ(seca.errores, "");
    EXPECT_FALSE(fs::exists(json));

    // In a batch the warned row writes nothing and the others go on.
    EscribirArchivo(carpeta / "t.csv",
                    "name,duration,step,p24,fr\n"
                    "bien,60,10,100,10\n"
                    "coma,60,10,100,\"9,5\"\n"
                    "otra,60,10,100,10\n");
    const std::string dir = carpeta / "o";
    const auto lote = EjecutarCli({"--curve", "dgc", "--batch", carpeta / "t.csv", "--out-dir", dir, "--json",
                                   "--strict"});
    EXPECT_EQ(lote.codigo, 3);
    EXPECT_EQ(lote.errores,
              "aviso: línea 3: fr '9,5' se lee como 9: el separador decimal es '.'\n"
              "resumen: 3 filas leídas, 2 tormentas escritas, 0 filas rechazadas, 1 fila no escrita por sus "
              "avisos (--strict), 1 aviso: 1 «fr '…' se lee como #»\n");
    EXPECT_EQ(Nombres(dir), (std::set<std::string>{"bien.json", "otra.json"}));

    EscribirArchivo(carpeta / "r.csv", "name,duration,step,p24,fr\nmala,10,10,100,10\ncoma,60,10,100,\"9,5\"\n");
    const auto rechazada = EjecutarCli({"--curve", "dgc", "--batch", carpeta / "r.csv", "--strict"});
    EXPECT_EQ(rechazada.codigo, 2);
}

// A pipe with a reader and /dev/null are written straight through; a pipe
// nobody reads and a device that refuses writes fail with their reason,
// and the file saved with them keeps its old bytes.
TEST(CliGuiones, TuberiasYDispositivos) {
    CarpetaTemporal carpeta;
    const std::string tubo = carpeta / "tubo";
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    const std::string esperado = EjecutarCli(Mas(kEjemplo, {"--json", "-"})).salida;
    auto leido = std::async(std::launch::async, [&] { return LeerArchivo(tubo); });
    const auto conLector = EjecutarCli(Mas(kEjemplo, {"--json", tubo}));
    EXPECT_EQ(conLector.codigo, 0) << conLector.errores;
    EXPECT_EQ(leido.get(), esperado);
    EXPECT_EQ(EjecutarCli(Mas(kEjemplo, {"--json", "/dev/null", "--csv", "-"})).codigo, 0);

    const std::string informe = carpeta / "t.txt";
    const struct {
        std::string ruta;
        std::string motivo;
    } casos[] = {
        {tubo, "es una tubería que nadie lee"},
        {"/dev/full", "no queda espacio en el disco"},
    };
    for (const auto& c : casos) {
        EscribirArchivo(informe, "viejo");
        const auto e = EjecutarCli(Mas(kEjemplo, {"--report", informe, "--json", c.ruta}));
        EXPECT_EQ(e.codigo, 1) << c.ruta;
        EXPECT_EQ(e.errores, "No se pudo guardar el archivo " + c.ruta + ": " + c.motivo + "\n");
        EXPECT_EQ(LeerArchivo(informe), "viejo");
        EXPECT_EQ(Nombres(carpeta.Ruta()), (std::set<std::string>{"t.txt", "tubo"}));
    }
}

// A rerun leaves a file with the same bytes untouched, single or batch;
// --force rewrites it; a changed storm replaces it.
TEST(CliGuiones, UnaRepeticionNoTocaLoQueNoCambia) {
    CarpetaTemporal carpeta;
    const std::string json = carpeta / "t.json";
    EscribirArchivo(carpeta / "t.csv", "name,duration,step,p24,fr\na,60,10,100,10\n");
    const std::vector<std::string> lote{"--curve", "dgc", "--batch", carpeta / "t.csv", "--out-dir",
                                        carpeta.Ruta(), "--json"};
    const std::vector<std::string> otra{"--curve", "dgc", "--p24", "100", "--fr", "11", "--duration", "60",
                                        "--step", "10", "--json", json};
    const struct {
        std::vector<std::string> primera;   // the run that makes the file
        std::vector<std::string> args;      // the rerun
        std::string archivo;
        bool tocado;
    } casos[] = {
        {Mas(kEjemplo, {"--json", json}), Mas(kEjemplo, {"--json", json}), json, false},
        {Mas(kEjemplo, {"--json", json}), Mas(kEjemplo, {"--json", json, "--force"}), json, true},
        {Mas(kEjemplo, {"--json", json}), otra, json, true},
        {lote, lote, carpeta / "a.json", false},
        {lote, Mas(lote, {"--force"}), carpeta / "a.json", true},
    };
    for (const auto& c : casos) {
        const auto& args = c.args;
        ASSERT_EQ(EjecutarCli(c.primera).codigo, 0);
        Envejecer(c.archivo);
        const auto e = EjecutarCli(args);
        EXPECT_EQ(e.codigo, 0) << e.errores;
        EXPECT_EQ(Modificado(c.archivo) != 1000, c.tocado) << testing::PrintToString(args);
    }
}

TEST(CliGuiones, CodificacionYSeparadorDeSalida) {
    CarpetaTemporal carpeta;
    const std::string inp = carpeta / "Logroño_T10.inp";
    EXPECT_EQ(EjecutarCli(Mas(kEjemplo, {"--swmm-inp", inp, "--encoding", "utf-8"})).codigo, 0);
    EXPECT_NE(LeerArchivo(inp).find("Logroño_T10 VOLUME"), std::string::npos);
    EXPECT_EQ(EjecutarCli(Mas(kEjemplo, {"--swmm-inp", inp})).codigo, 0);
    EXPECT_NE(LeerArchivo(inp).find("Logro\xF1o_T10 VOLUME"), std::string::npos);

    const auto mala = EjecutarCli(Mas(kEjemplo, {"--swmm-inp", inp, "--encoding", "latin1"}));
    EXPECT_EQ(mala.codigo, 64);
    EXPECT_EQ(mala.errores, "pluvenco-cli: --encoding vale cp1252 o utf-8, no 'latin1'\n"
                            "Use 'pluvenco-cli --help' para ver las opciones.\n");

    // Read with the comma, written with the full stop.
    const auto csv = EjecutarCli({"--curve", "dgc", "--p24", "95,4", "--fr", "9,5", "--duration", "60", "--step",
                                  "10", "--decimal-separator", ",", "--output-decimal-separator", ".", "--csv",
                                  "-"});
    EXPECT_EQ(csv.codigo, 0) << csv.errores;
    EXPECT_EQ(csv.errores, "");
    EXPECT_EQ(csv.salida.rfind("block,start_min,end_min,depth_mm,intensity_mm_h\n1,0,10,", 0), 0u) << csv.salida;
    const auto conComa = EjecutarCli({"--curve", "dgc", "--p24", "95.4", "--fr", "9.5", "--duration", "60",
                                      "--step", "10", "--decimal-separator", ",", "--csv", "-"});
    EXPECT_EQ(csv.salida.size(), conComa.salida.size());
}

// The storms from standard input, the chart in two formats, and the
// summary, which lists the storms written and names each input.
TEST(CliGuiones, LoteDeLaEntradaConResumenYDosGraficos) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv",
                    "name,duration,step,p24,fr\n"
                    "a,60,10,100,10\n"
                    "corta,10,10,100,10\n"
                    "b,120,10,80,9\n");
    OpcionesEjecucion entrada;
    entrada.entradaDeArchivo = carpeta / "t.csv";
    const std::string dir = carpeta / "o";
    const std::string resumen = carpeta / "resumen.csv";
    for (const auto& graficos : {std::vector<std::string>{"--chart=png,svg"},
                                 std::vector<std::string>{"--chart=png", "--chart=svg"}}) {
        fs::remove_all(dir);
        const auto e = EjecutarCli(Mas({"--curve", "dgc", "--batch", "-", "--out-dir", dir, "--summary", resumen},
                                       graficos),
                                   entrada);
        EXPECT_EQ(e.codigo, 2);
        EXPECT_EQ(e.errores, "línea 3: !La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡\n"
                             "resumen: 3 filas leídas, 2 tormentas escritas, 1 fila rechazada, sin avisos\n");
        EXPECT_EQ(Nombres(dir), (std::set<std::string>{"a.png", "a.svg", "b.png", "b.svg"}));
        const std::string filas = LeerArchivo(resumen);
        EXPECT_EQ(filas.substr(0, filas.find('\n') + 1),
                  "name,curve,order,duration,step,p24,fr,a,b,c,d,peak,area,factor,total_mm,"
                  "peak_intensity_mm_h,time_to_peak_min,block_count\n");
        EXPECT_NE(filas.find("\na,dgc,general,60,10,100,10,,,,,,,,41.66666666666667,108.29420439020294,20,6\n"),
                  std::string::npos)
            << filas;
        EXPECT_NE(filas.find("\nb,dgc,general,120,10,80,9,"), std::string::npos) << filas;
        EXPECT_EQ(std::count(filas.begin(), filas.end(), '\n'), 3);
    }
    const auto sinLote = EjecutarCli(Mas(kEjemplo, {"--summary", resumen}));
    EXPECT_EQ(sinLote.codigo, 64);
}

// A row whose file cannot be written leaves the summary too; the rows
// around it stay, in their order.
TEST(CliGuiones, UnaFilaQueNoSeEscribeNoEntraEnElResumen) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv",
                    "name,duration,step,p24,fr\n"
                    "a,60,10,100,10\n"
                    "b,60,10,90,10\n"
                    "c,60,10,80,10\n");
    const std::string dir = carpeta / "o";
    fs::create_directories(dir + "/b.json");
    const std::string resumen = carpeta / "resumen.csv";
    const auto e = EjecutarCli({"--curve", "dgc", "--batch", carpeta / "t.csv", "--out-dir", dir, "--json",
                                "--summary", resumen});
    EXPECT_EQ(e.codigo, 1) << e.errores;
    const std::string filas = LeerArchivo(resumen);
    ASSERT_EQ(std::count(filas.begin(), filas.end(), '\n'), 3) << filas;
    EXPECT_NE(filas.find("\na,dgc,"), std::string::npos) << filas;
    EXPECT_LT(filas.find("\na,dgc,"), filas.find("\nc,dgc,")) << filas;
    EXPECT_EQ(filas.find("\nb,dgc,"), std::string::npos) << filas;
}

// One storm's chart in both formats, by the option twice or by FILE.png,svg:
// each file in its own format, saved with the other outputs all or none,
// and left untouched on a rerun that would not change it.
TEST(CliGuiones, UnaTormentaConSusDosGraficos) {
    CarpetaTemporal carpeta;
    const std::string png = carpeta / "t.png";
    const std::string svg = carpeta / "t.svg";
    const std::string json = carpeta / "t.json";
    for (const auto& graficos : {std::vector<std::string>{"--chart", png, "--chart", svg},
                                 std::vector<std::string>{"--chart=" + png + ",svg"},
                                 std::vector<std::string>{"--chart=" + svg, "--chart=" + png}}) {
        fs::remove(png);
        fs::remove(svg);
        const auto e = EjecutarCli(Mas(kEjemplo, graficos));
        EXPECT_EQ(e.codigo, 0) << e.errores;
        EXPECT_EQ(LeerArchivo(png).rfind("\x89PNG\r\n", 0), 0u) << testing::PrintToString(graficos);
        EXPECT_NE(LeerArchivo(svg).find("<svg"), std::string::npos) << testing::PrintToString(graficos);
        EXPECT_EQ(LeerArchivo(png).find("<svg"), std::string::npos);
    }

    // A rerun touches neither chart; --force rewrites both.
    Envejecer(png);
    Envejecer(svg);
    const std::vector<std::string> dos{"--chart", png, "--chart", svg};
    EXPECT_EQ(EjecutarCli(Mas(kEjemplo, dos)).codigo, 0);
    EXPECT_EQ(Modificado(png), 1000);
    EXPECT_EQ(Modificado(svg), 1000);
    EXPECT_EQ(EjecutarCli(Mas(kEjemplo, Mas(dos, {"--force"}))).codigo, 0);
    EXPECT_NE(Modificado(png), 1000);
    EXPECT_NE(Modificado(svg), 1000);

    // The second chart protected: neither the other chart nor the JSON is written.
    fs::remove(png);
    EscribirArchivo(svg, "viejo");
    ::chmod(svg.c_str(), 0444);
    const auto protegido = EjecutarCli(Mas(kEjemplo, {"--json", json, "--chart=" + png + ",svg"}));
    EXPECT_EQ(protegido.codigo, 1);
    EXPECT_EQ(protegido.errores, "No se pudo guardar el archivo " + svg + ": es de solo lectura\n");
    EXPECT_EQ(LeerArchivo(svg), "viejo");
    EXPECT_EQ(Nombres(carpeta.Ruta()), (std::set<std::string>{"t.svg"}));

    // One of them may go to standard output, as SVG.
    const auto aSalida = EjecutarCli(Mas(kEjemplo, {"--chart", "-", "--chart", png}));
    EXPECT_EQ(aSalida.codigo, 0) << aSalida.errores;
    EXPECT_NE(aSalida.salida.find("<svg"), std::string::npos);
    EXPECT_TRUE(fs::exists(png));
}

// Thousands of one warning: each kind in full five times, then counted;
// --quiet keeps only the summary line.
TEST(CliGuiones, LosAvisosRepetidosSeCuentan) {
    CarpetaTemporal carpeta;
    std::string csv = "name,duration,step,p24,fr\n";
    for (int i = 0; i < 40; ++i) csv += "t" + std::to_string(i) + ",60,10,100,\"9,5\"\n";
    EscribirArchivo(carpeta / "t.csv", csv);
    const auto e = EjecutarCli({"--curve", "dgc", "--batch", carpeta / "t.csv"});
    EXPECT_EQ(e.codigo, 0);
    std::string esperado;
    for (int linea = 2; linea <= 6; ++linea) {
        esperado += "aviso: línea " + std::to_string(linea) + ": fr '9,5' se lee como 9: el separador decimal es '.'\n";
    }
    esperado += "aviso: los demás avisos como «fr '…' se lee como #» solo se cuentan al final\n"
                "resumen: 40 filas leídas, 40 tormentas escritas, 0 filas rechazadas, 40 avisos: 40 «fr '…' se lee "
                "como #»\n";
    EXPECT_EQ(e.errores, esperado);
    const auto callado = EjecutarCli({"--curve", "dgc", "--batch", carpeta / "t.csv", "--quiet"});
    EXPECT_EQ(callado.errores, esperado.substr(esperado.find("resumen:")));
}

}  // namespace
}  // namespace pluvenco::prueba
