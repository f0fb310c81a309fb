// Batches: one storm per row, outputs named after the row, rejected and
// path-escaping rows reported without stopping the others.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "carpeta_temporal.h"
#include "ejecutar.h"
#include "objeto_json.h"

namespace pluvenco::prueba {
namespace {

namespace fs = std::filesystem;

// Collects the entry names of one folder, without descending. A folder that does not exist gives
// an empty set rather than an exception from directory_iterator, so a test can also assert that a
// folder was never made.
std::set<std::string> Nombres(const std::string& carpeta) {
    std::set<std::string> r;
    if (!fs::exists(carpeta)) return r;
    for (const auto& e : fs::directory_iterator(carpeta)) r.insert(e.path().filename().string());
    return r;
}

TEST(CliLote, FilasBuenasRechazadasYQueSeSalenDeLaCarpeta) {
    CarpetaTemporal carpeta;
    const std::string dir = carpeta / "salida";
    // The file's lines are numbered as the messages count them: header 1, t10 2, corta 3 and so
    // on, with the blank line as 11, tipica as 12 and ".." as 13. T10 differs from t10 only in
    // letter case. tipica leaves curve, p24 and fr empty, so it takes the curve from the --a to
    // --d options.
    EscribirArchivo(carpeta / "tormentas.csv",
                    "name,curve,duration,step,p24,fr\r\n"
                    "t10,dgc,60,10,100,10\r\n"
                    "corta,dgc,10,10,100,10\r\n"
                    "../fuera,dgc,60,10,100,10\r\n"
                    "sub/dentro,dgc,60,10,100,10\r\n"
                    "a\\b,dgc,60,10,100,10\r\n"
                    ",dgc,60,10,100,10\r\n"
                    "T10,dgc,60,10,100,10\r\n"
                    "rara,montana,60,10,100,10\r\n"
                    "corta2,dgc,60,10\r\n"
                    "\r\n"
                    "tipica,,30,5,,\r\n"
                    "..,dgc,60,10,100,10\r\n");
    // Each output flag adds one file per good row: --report .txt, --swmm .dat, --csv .csv, --json
    // .json and --chart .svg. --a 1 --b 10 --c 1000 --d 0.8 serve only rows without their own
    // curve.
    const auto e = EjecutarCli({"--batch", carpeta / "tormentas.csv", "--out-dir", dir, "--report",
                                "--swmm", "--csv", "--json", "--chart", "--a", "1", "--b", "10",
                                "--c", "1000", "--d", "0.8"});
    // Exit code 2 means that some rows were rejected while the rest were still written. The same
    // code appears below for a row rejected for negative rain.
    EXPECT_EQ(e.codigo, 2);
    // Standard output stays empty because every output has a file in --out-dir.
    EXPECT_EQ(e.salida, "");

    const std::set<std::string> esperados{"t10.txt",    "t10.dat",    "t10.csv",   "t10.json",
                                          "t10.svg",    "tipica.txt", "tipica.dat", "tipica.csv",
                                          "tipica.json", "tipica.svg"};
    EXPECT_EQ(Nombres(dir), esperados);
    // Checks that only the CSV and the output folder sit beside each other. Any file written by
    // "../fuera" or ".." would have landed in the parent folder and shown up here.
    EXPECT_EQ(Nombres(carpeta.Ruta()), (std::set<std::string>{"salida", "tormentas.csv"}));

    // Each rejected row by its number, with its reason; the blank line is no row.
    for (const char* linea :
         {"línea 3: !La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡\n", "línea 4: ",
          "línea 5: ", "línea 6: ", "línea 7: el nombre está vacío\n", "línea 8: ", "línea 9: ",
          "línea 10: ", "línea 13: el nombre '..' lleva '..'\n"}) {
        // The whole error text is streamed on failure so the missing line can be found among the
        // others.
        EXPECT_NE(e.errores.find(linea), std::string::npos) << linea << "\n" << e.errores;
    }
    // Messages name the file's line: the header is line 1, the blank line 11.
    EXPECT_EQ(e.errores.find("línea 2:"), std::string::npos) << e.errores;
    EXPECT_EQ(e.errores.find("línea 12:"), std::string::npos) << e.errores;
    // Messages speak of the file's line, never of a row index. "fila " must therefore never
    // appear.
    EXPECT_EQ(e.errores.find("fila "), std::string::npos) << e.errores;

    // A row's files are what the same storm gives on its own.
    const auto sola = EjecutarCli({"--curve", "dgc", "--duration", "60", "--step", "10", "--p24",
                                   "100", "--fr", "10", "--json", "-"});
    // The batch's JSON file also says which row it is.
    ASSERT_EQ(sola.salida.front(), '{');
    // The batch file is the standalone JSON with "name" inserted as its first key. substr(1) drops
    // the standalone's opening brace, so "{\"total…" becomes "{\"name\":\"t10\",\"total…".
    EXPECT_EQ(LeerArchivo(dir + "/t10.json"), "{\"name\":\"t10\"," + sola.salida.substr(1));
    const auto tipica = EjecutarCli({"--duration", "30", "--step", "5", "--a", "1", "--b", "10",
                                     "--c", "1000", "--d", "0.8", "--report", "-"});
    EXPECT_EQ(LeerArchivo(dir + "/tipica.txt"), tipica.salida);
}

TEST(CliLote, SinColumnaNameLosArchivosLlevanElNumeroDeFila) {
    CarpetaTemporal carpeta;
    // Semicolons, and a quoted cell with the decimal comma.
    EscribirArchivo(carpeta / "t.csv",
                    "Duration; STEP ;fr;p24;curve\n"
                    "60;10;\"9,5\";100;dgc\n"
                    "60;7;10;100;dgc\n");
    // Uses the --option=value forms. The header cells " STEP " and "Duration" differ in blanks and
    // case from the known names, yet the batch reads them. --chart=png switches the chart to .png.
    const auto e = EjecutarCli({"--batch=" + (carpeta / "t.csv"), "--out-dir=" + (carpeta / "o"),
                                "--json", "--chart=png", "--decimal-separator=,"});
    ASSERT_EQ(e.codigo, 0) << e.errores;
    EXPECT_EQ(Nombres(carpeta / "o"),
              (std::set<std::string>{"1.json", "1.png", "2.json", "2.png"}));
    const auto uno = QJsonDocument::fromJson(QByteArray::fromStdString(LeerArchivo(carpeta / "o/1.json"))).object();
    // The quoted "9,5" is read as 9.5 under --decimal-separator=,. With p24 100 the expected total
    // is 100·9.5/24 ≈ 39.58 mm.
    EXPECT_NEAR(uno["total_mm"].toDouble(), 100 * 9.5 / 24, 1e-9);
    const auto dos = QJsonDocument::fromJson(QByteArray::fromStdString(LeerArchivo(carpeta / "o/2.json"))).object();
    // 60 min in 7-min steps gives 60/7 ≈ 8.57, which rounds up to 9 blocks.
    EXPECT_EQ(dos["blocks"].toInt(), 9);
}

TEST(CliLote, LineasJsonEnLaSalidaEstandar) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv",
                    "name,duration,step\n"
                    "a,30,5\n"
                    "b,30,30\n"
                    "c,100,7\n");
    const auto e = EjecutarCli({"--batch", carpeta / "t.csv", "--json=-", "--a=0", "--b=0", "--c",
                                "1000", "--d=0"});
    EXPECT_EQ(e.codigo, 2);
    // With --json=- each written row is one JSON object per line on standard output, in file
    // order. The rejected row leaves no line.
    const std::vector<QJsonObject> lineas = LineasJson(e.salida);
    ASSERT_EQ(lineas.size(), 2u) << e.salida;
    EXPECT_EQ(lineas[0]["name"].toString(), "a");
    // 30/5 gives exactly 6 blocks. For row c, 100/7 ≈ 14.29 rounds up to 15.
    EXPECT_EQ(lineas[0]["blocks"].toInt(), 6);
    EXPECT_EQ(lineas[1]["name"].toString(), "c");
    EXPECT_EQ(lineas[1]["blocks"].toInt(), 15);
    EXPECT_NE(e.errores.find("línea 3: "), std::string::npos) << e.errores;
}

// A row whose relation loses rain is rejected; the rows around it are written.
TEST(CliLote, FilaConLluviaNegativaRechazada) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv",
                    "name,c,duration,step\n"
                    "buena,1000,60,10\n"
                    "negativa,-1000,60,10\n"
                    "seca,0,60,10\n");
    // c=-1000 makes the intensity negative and rejects the row. c=0 gives zero rain, which is only
    // a warning ("aviso"), so seca.dat is still written.
    const auto e = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", carpeta / "o", "--swmm",
                                "--a", "0.8", "--b", "10", "--d", "0.9"});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_EQ(e.errores, "línea 3: !La curva da lluvia negativa con estos parámetros¡\n"
                         "aviso: línea 4: la tormenta no tiene lluvia: el total es 0 mm\n");
    EXPECT_EQ(Nombres(carpeta / "o"), (std::set<std::string>{"buena.dat", "seca.dat"}));
}

TEST(CliLote, CabeceraInvalidaArchivoQueFaltaYCarpetaImposible) {
    CarpetaTemporal carpeta;
    // A column the batch does not know is left aside, said once; the storm
    // then lacks its duration, which nothing gives.
    EscribirArchivo(carpeta / "mala.csv", "name,minutos\nx,60\n");
    const auto mala = EjecutarCli({"--batch", carpeta / "mala.csv", "--out-dir", carpeta / "o", "--json"});
    // Exit code 64 is the sysexits usage error. The unused-column warning comes first, then the
    // "pluvenco-cli: " error about the missing duration. No output folder is made.
    EXPECT_EQ(mala.codigo, 64);
    EXPECT_EQ(mala.errores.rfind("aviso: columnas que no se usan: minutos\npluvenco-cli: ", 0), 0u)
        << mala.errores;
    EXPECT_NE(mala.errores.find("falta duration"), std::string::npos) << mala.errores;
    EXPECT_TRUE(Nombres(carpeta / "o").empty());

    const auto falta = EjecutarCli({"--batch", carpeta / "no.csv", "--out-dir", carpeta / "o", "--json"});
    // A storm file that does not exist exits with 1, not 64, and names the path it tried.
    EXPECT_EQ(falta.codigo, 1);
    EXPECT_NE(falta.errores.find(carpeta / "no.csv"), std::string::npos) << falta.errores;
    // A file that cannot be read is not a failed save, and the reason is Spanish.
    EXPECT_EQ(falta.errores.rfind("No se pudo leer el archivo de tormentas ", 0), 0u) << falta.errores;
    EXPECT_NE(falta.errores.find(": el archivo no existe"), std::string::npos) << falta.errores;

    EscribirArchivo(carpeta / "bien.csv", "duration,step,a,b,c,d\n30,5,1,10,1000,0.8\n");
    // "archivo" is a regular file, so the folder "archivo/sub" cannot be created beneath it.
    EscribirArchivo(carpeta / "archivo", "");
    const auto imposible = EjecutarCli(
        {"--batch", carpeta / "bien.csv", "--out-dir", carpeta / "archivo/sub", "--json"});
    EXPECT_EQ(imposible.codigo, 1);
    EXPECT_NE(imposible.errores.find(carpeta / "archivo/sub"), std::string::npos) << imposible.errores;
    EXPECT_EQ(imposible.errores.rfind("No se pudo crear la carpeta ", 0), 0u) << imposible.errores;
}

// Builds a header plus `filas` identical valid rows of 30 min in 5-min steps with a full typical
// curve.
std::string LoteLargo(int filas) {
    std::string csv = "duration,step,a,b,c,d\n";
    for (int i = 0; i < filas; ++i) csv += "30,5,1,10,1000,0.8\n";
    return csv;
}

TEST(CliLote, BarraDeProgresoSoloEnUnTerminal) {
    if (!HayPseudoterminal()) GTEST_SKIP() << "no se puede abrir un pseudoterminal aquí";
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "largo.csv", LoteLargo(300));
    EscribirArchivo(carpeta / "corto.csv", LoteLargo(3));

    // With standard error not a terminal, even 300 rows print no progress on it.
    const auto enTubo = EjecutarCli({"--batch", carpeta / "largo.csv", "--json=-"});
    EXPECT_EQ(enTubo.codigo, 0);
    EXPECT_EQ(enTubo.errores, "");

    OpcionesEjecucion terminal;
    terminal.erroresEnTerminal = true;
    const auto largo = EjecutarCli({"--batch", carpeta / "largo.csv", "--json=-"}, terminal);
    EXPECT_EQ(largo.codigo, 0);
    EXPECT_NE(largo.errores.find("100% 300/300"), std::string::npos) << largo.errores;
    // The bar goes to standard error only. Standard output still holds exactly one JSON line per
    // row.
    EXPECT_EQ(std::count(largo.salida.begin(), largo.salida.end(), '\n'), 300);

    const auto corto = EjecutarCli({"--batch", carpeta / "corto.csv", "--json=-"}, terminal);
    EXPECT_EQ(corto.codigo, 0);
    // The three-row batch shows no bar even with a terminal.
    EXPECT_EQ(corto.errores, "");

    // From a pipe the rows cannot be counted beforehand: no bar, every row.
    const std::string fifo = carpeta / "tuberia";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it. The writer therefore runs on its
    // own thread while the CLI reads, and is joined only after the CLI has ended.
    std::thread escritor([&] { EscribirArchivo(fifo, LoteLargo(300)); });
    const auto tuberia = EjecutarCli({"--batch", fifo, "--json=-"}, terminal);
    escritor.join();
    EXPECT_EQ(tuberia.codigo, 0);
    EXPECT_EQ(tuberia.errores, "");
    EXPECT_EQ(std::count(tuberia.salida.begin(), tuberia.salida.end(), '\n'), 300);
}

// A batch refused before its first row makes no output folder.
TEST(CliLote, UnLoteRechazadoNoCreaLaCarpeta) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "mala.csv", "name,minutos\nx,60\n");
    EscribirArchivo(carpeta / "repetida.csv", "name,duration,Duración (min)\nx,60,60\n");
    EscribirArchivo(carpeta / "sin-abcd.csv", "name,duration,step\nx,60,5\n");
    fs::create_directory(carpeta / "carpeta.csv");
    // Each case pairs a storm file with the exit code and a fragment of the message it must
    // produce.
    const struct {
        const char* tormentas;
        int codigo;
        const char* mensaje;
    } casos[] = {
        {"mala.csv", 64, "columnas que no se usan: minutos"},
        {"repetida.csv", 2, "la columna 'duration' aparece dos veces"},
        {"sin-abcd.csv", 64, "falta"},
        {"carpeta.csv", 1, "No se pudo leer el archivo de tormentas " },
        {"no-existe.csv", 1, "el archivo no existe"},
    };
    for (const auto& c : casos) {
        // The nested "o/p" shows that not even the parent "o" is made when the batch is refused.
        const std::string dir = carpeta / "o/p";
        const auto e = EjecutarCli({"--batch", carpeta / c.tormentas, "--out-dir", dir, "--json"});
        EXPECT_EQ(e.codigo, c.codigo) << c.tormentas << ": " << e.errores;
        EXPECT_NE(e.errores.find(c.mensaje), std::string::npos) << e.errores;
        EXPECT_FALSE(fs::exists(carpeta / "o")) << c.tormentas;
    }
    // A folder given as the storm file gets the exact message ending in "es una carpeta".
    const auto carpetaComoTormentas = EjecutarCli({"--batch", carpeta / "carpeta.csv", "--out-dir", carpeta / "o", "--json"});
    EXPECT_EQ(carpetaComoTormentas.errores,
              "No se pudo leer el archivo de tormentas " + (carpeta / "carpeta.csv") + ": es una carpeta\n");
}

// A protected file keeps its row from being written, with one message; the
// other rows are written.
TEST(CliLote, UnArchivoProtegidoDejaSinEscribirSuFilaYSigue) {
    CarpetaTemporal carpeta;
    const std::string dir = carpeta / "d";
    fs::create_directory(dir);
    EscribirArchivo(dir + "/x.dat", "viejo");
    // No write bit for anyone: protected even from root, who runs the tests.
    ASSERT_EQ(chmod((dir + "/x.dat").c_str(), 0444), 0);
    EscribirArchivo(carpeta / "t.csv", "name,duration,step\nx,30,5\ny,60,5\n");
    const auto e = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", dir, "--json", "--swmm", "--quiet",
                                "--a=1", "--b=10", "--c=1000", "--d=0.8"});
    EXPECT_EQ(e.codigo, 1);
    // The read-only x.dat keeps all of row x's files from being written; x.json is absent too. The
    // old content survives, and the one message carries the row's line. Row y is written in full,
    // and the exit code becomes 1.
    EXPECT_EQ(e.errores, "línea 2: No se pudo guardar el archivo " + dir + "/x.dat: es de solo lectura\n");
    EXPECT_EQ(LeerArchivo(dir + "/x.dat"), "viejo");
    EXPECT_EQ(Nombres(dir), (std::set<std::string>{"x.dat", "y.dat", "y.json"}));
}

// JSON lines into a full standard output stop the batch at once, with one
// Spanish message, before the row's files are written.
TEST(CliLote, SalidaEstandarLlenaDetieneElLote) {
    // Every write to /dev/full fails for lack of space. The test is skipped where that device
    // cannot be written.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "sin /dev/full";
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", "name,duration,step\nx,30,5\ny,60,5\nz,90,5\n");
    OpcionesEjecucion opciones;
    opciones.salidaEnArchivo = "/dev/full";
    const auto e = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", carpeta / "d", "--swmm", "--json=-",
                                "--quiet", "--a=1", "--b=10", "--c=1000", "--d=0.8"},
                               opciones);
    EXPECT_EQ(e.codigo, 1);
    // The first JSON line already fails, so the batch stops with 0 of 3 rows written. The .dat of
    // row x is not left in the folder.
    EXPECT_EQ(e.errores, "lote detenido: no queda espacio en la salida estándar; 0 de 3 filas escritas\n");
    EXPECT_EQ(Nombres(carpeta / "d"), std::set<std::string>{});
}

}  // namespace
}  // namespace pluvenco::prueba
