// pluvenco-cli on everyday inputs: a parameter nobody gave, texts not read
// whole, a shortened step, a file saved by a Spanish spreadsheet, the SWMM
// input sections and a day-long storm of 288 blocks through every output.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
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

std::size_t Contar(const std::string& texto, const std::string& trozo) {
    std::size_t n = 0;
    for (auto p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
    return n;
}

const std::vector<std::string> kDgc{"--curve", "dgc", "--p24", "85", "--duration", "120", "--step", "10"};

TEST(CliFaltaNoEsCero, UnParametroQueNadieDaEsUnErrorDeUso) {
    struct Caso {
        std::vector<std::string> args;
        const char* nombrado;   // in the message
    };
    const Caso casos[] = {
        {kDgc, "--fr"},
        {{"--curve", "dgc", "--p24", "85", "--fr", "9", "--step", "10"}, "--duration"},
        {{"--a", "1", "--b", "10", "--c", "1000", "--duration", "60", "--step", "10"}, "--d"},
    };
    for (const auto& c : casos) {
        const auto e = EjecutarCli(Mas(c.args, {"--json", "-"}));
        EXPECT_EQ(e.codigo, 64) << c.nombrado;
        EXPECT_EQ(e.salida, "");
        EXPECT_NE(e.errores.find("falta " + std::string(c.nombrado)), std::string::npos) << e.errores;
    }
    // Given as 0, the window's rules hold: FR 0 is a storm (of no rain, which is said).
    const auto cero = EjecutarCli(Mas(kDgc, {"--fr=0", "--json", "-"}));
    EXPECT_EQ(cero.codigo, 0) << cero.errores;
    EXPECT_NE(cero.errores.find("aviso: la tormenta no tiene lluvia"), std::string::npos);

    // A batch without the column nor the option: found once, from the header.
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", "name,curve,p24,duration,step\nA,dgc,85,120,10\nB,dgc,90,120,10\n");
    const auto lote = EjecutarCli({"--batch", carpeta / "t.csv", "--json=-", "--curve", "dgc"});
    EXPECT_EQ(lote.codigo, 2) << lote.errores;   // the rows' curve comes from a column
    EXPECT_EQ(Contar(lote.errores, "falta fr"), 2u) << lote.errores;
    EscribirArchivo(carpeta / "u.csv", "name,p24,duration,step\nA,85,120,10\nB,90,120,10\n");
    const auto cabecera = EjecutarCli({"--batch", carpeta / "u.csv", "--json=-", "--curve", "dgc"});
    EXPECT_EQ(cabecera.codigo, 64);
    EXPECT_EQ(Contar(cabecera.errores, "falta fr"), 1u) << cabecera.errores;
    EXPECT_EQ(cabecera.salida, "");
    // The option fills the missing column.
    const auto conOpcion =
        EjecutarCli({"--batch", carpeta / "u.csv", "--json=-", "--curve", "dgc", "--fr", "9"});
    EXPECT_EQ(conOpcion.codigo, 0) << conOpcion.errores;
    EXPECT_EQ(LineasJson(conOpcion.salida).size(), 2u);
}

// A text with no number in it is a value nobody gave, not the window's 0:
// the storm is refused with the field named and no file is written.
TEST(CliFaltaNoEsCero, UnTextoSinNumeroEsUnValorQueFalta) {
    struct Caso {
        std::string opcion;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"--fr=", "--fr está vacío"},
        {"--fr=  ", "--fr está vacío"},
        {"--fr=abc", "--fr 'abc' no es un número"},
        {"--p24=n/d", "--p24 'n/d' no es un número"},
        {"--step=-", "--step '-' no es un número"},
        {"--duration=.", "--duration '.' no es un número"},
        {"--step=1e-400", "--step '1e-400' está fuera de rango"},
        {"--p24=1e400", "--p24 '1e400' está fuera de rango"},
    };
    CarpetaTemporal carpeta;
    const std::string dat = carpeta / "t.dat";
    for (const auto& c : casos) {
        std::vector<std::string> args{"--curve", "dgc", "--p24", "85", "--fr", "9", "--duration", "120",
                                      "--step", "10"};
        const std::string nombre = c.opcion.substr(0, c.opcion.find('='));
        const auto dada = std::find(args.begin(), args.end(), nombre);
        ASSERT_NE(dada, args.end());
        args.erase(dada, dada + 2);
        const auto e = EjecutarCli(Mas(args, {c.opcion, "--swmm", dat}));
        EXPECT_EQ(e.codigo, 64) << c.opcion;
        EXPECT_NE(e.errores.find("pluvenco-cli: " + std::string(c.mensaje)), std::string::npos) << e.errores;
        EXPECT_FALSE(std::filesystem::exists(dat)) << c.opcion;
    }
    // A number with a word after it is still read, with its warning; a zero is a zero.
    EXPECT_EQ(EjecutarCli(Mas(kDgc, {"--fr=9 aprox", "--swmm", dat})).codigo, 0);

    // In a batch the row is refused with its line and column; a cell the
    // row's curve does not need may be anything.
    EscribirArchivo(carpeta / "t.csv",
                    "name,curve,p24,fr,duration,step,a,b,c,d\n"
                    "vacia,dgc,,9,120,10,,,,\n"
                    "nd,dgc,n/d,9,120,10,,,,\n"
                    "guion,dgc,85,-,120,10,,,,\n"
                    "bien,dgc,85,9,120,10,n/d,,,\n"
                    "idf,idf,n/d,,60,10,0.8,10,1000,0.9\n"
                    "paso,idf,,,60,abc,0.8,10,1000,0.9\n");
    const auto lote = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", carpeta / "salida", "--swmm",
                                   "--json"});
    EXPECT_EQ(lote.codigo, 2) << lote.errores;
    EXPECT_EQ(lote.errores,
              "línea 2: p24 está vacío: falta su valor\n"
              "línea 3: p24 'n/d' no es un número: falta su valor\n"
              "línea 4: fr '-' no es un número: falta su valor\n"
              "línea 7: step 'abc' no es un número: falta su valor\n");
    for (const char* fila : {"vacia", "nd", "guion", "paso"}) {
        EXPECT_FALSE(std::filesystem::exists(carpeta / ("salida/" + std::string(fila) + ".dat"))) << fila;
    }
    EXPECT_TRUE(std::filesystem::exists(carpeta / "salida/bien.dat"));
    EXPECT_TRUE(std::filesystem::exists(carpeta / "salida/idf.dat"));
    // The command line's value stands in for a missing column, and is named as an option.
    EscribirArchivo(carpeta / "u.csv", "name,curve,p24,duration,step\nA,dgc,85,120,10\n");
    const auto opcion = EjecutarCli({"--batch", carpeta / "u.csv", "--json=-", "--fr", "x"});
    EXPECT_EQ(opcion.codigo, 2);
    EXPECT_EQ(opcion.errores, "línea 2: --fr 'x' no es un número: falta su valor\n");
    EXPECT_EQ(opcion.salida, "");
}

TEST(CliAvisos, LoQueNoSeLeeEnteroElPasoAcortadoYLaTormentaSinLluvia) {
    struct Caso {
        std::vector<std::string> args;
        std::vector<std::string> avisos;   // each must appear
        std::size_t cuantos;               // "aviso:" lines in all
    };
    const std::vector<std::string> dgc{"--curve", "dgc", "--p24", "85", "--step", "10"};
    CarpetaTemporal carpeta;
    const std::string dat = carpeta / "t.dat";
    const Caso casos[] = {
        {Mas(dgc, {"--fr", "9,5", "--duration", "120"}),
         {"aviso: --fr '9,5' se lee como 9: el separador decimal es '.'\n"}, 1},
        {{"--curve", "dgc", "--p24", "85", "--fr", "9", "--duration", "2h", "--step", "1"},
         {"aviso: --duration '2h' se lee como 2\n"},
         1},
        // The field's own unit and blanks are no cause.
        {{"--curve", "dgc", "--p24", "85 mm", "--fr", " 9 ", "--duration", "120 min", "--step", "10min."},
         {},
         0},
        {Mas(dgc, {"--fr", "9", "--duration", "125"}),
         {"aviso: el intervalo de 10 min no divide la duración de 125 min: se acorta a "
          "9.61538461538461 min (13 bloques)\n"},
         1},
        // The series file cannot carry a step of 9.615 min nor of 2.5 min:
        // said when it is written, with the exact form.
        {Mas(dgc, {"--fr", "9", "--duration", "125", "--swmm", dat}),
         {"aviso: la serie .dat lleva las horas en minutos enteros y no puede llevar bloques de "
          "9.61538461538461 min: SWMM los llovería a otra intensidad; --swmm-inp la escribe exacta, "
          "en horas decimales\n"},
         2},
        {{"--curve", "dgc", "--p24", "85", "--fr", "9", "--duration", "25", "--step", "2.5"}, {}, 0},
        {{"--curve", "dgc", "--p24", "85", "--fr", "9", "--duration", "25", "--step", "2.5", "--swmm", dat},
         {"aviso: la serie .dat lleva las horas en minutos enteros y no puede llevar bloques de 2.5 min"},
         1},
        // FR below 1 with the 5.2-IC curve turns the storm upside down; 1 is even blocks.
        {Mas(dgc, {"--fr", "0.5", "--duration", "60"}),
         {"aviso: FR 0.5 es menor que 1: con la curva 5.2-IC la intensidad crece con la duración y la "
          "tormenta ordenada sale al revés, con el pico en los extremos\n"},
         1},
        {Mas(dgc, {"--fr", "1", "--duration", "60"}), {}, 0},
        {{"--curve", "dgc", "--p24", "0", "--fr", "9", "--duration", "60", "--step", "10"},
         {"aviso: la tormenta no tiene lluvia: el total es 0 mm\n"},
         1},
    };
    for (const auto& c : casos) {
        const auto e = EjecutarCli(Mas(c.args, {"--json", "-"}));
        EXPECT_EQ(e.codigo, 0) << e.errores;
        for (const auto& aviso : c.avisos) EXPECT_NE(e.errores.find(aviso), std::string::npos) << e.errores;
        EXPECT_EQ(Contar(e.errores, "aviso:"), c.cuantos) << e.errores;
        // --quiet: the same storm, no word, the same exit code.
        const auto callado = EjecutarCli(Mas(c.args, {"--json", "-", "--quiet"}));
        EXPECT_EQ(callado.codigo, e.codigo);
        EXPECT_EQ(callado.errores, "");
        EXPECT_EQ(callado.salida, e.salida);
    }
}

TEST(CliHojaDeCalculo, ArchivoEspanolConPuntoYComaComaDecimalYFilasVacias) {
    CarpetaTemporal carpeta;
    // What a Spanish spreadsheet saves: a byte order mark, CR LF, ';' between
    // fields, the decimal comma, a separator after the last column, Spanish
    // headers with accents and capitals, and empty rows.
    EscribirArchivo(carpeta / "t.csv",
                    "\xEF\xBB\xBFNombre;Curva;P24;FR;Duración;Intervalo;\r\n"
                    "A;dgc;100;10;60;10;\r\n"
                    ";;;;;;\r\n"
                    "B;dgc;105,4;9,5;120;10;\r\n"
                    "\r\n"
                    "C;dgc;105.4;13,5;120;10;\r\n"
                    ";;;;;;\r\n");
    const auto e = EjecutarCli({"--batch", carpeta / "t.csv", "--json=-", "--out-dir",
                                carpeta / "o", "--report"});
    EXPECT_EQ(e.codigo, 2);
    const auto filas = LineasJson(e.salida);
    ASSERT_EQ(filas.size(), 2u) << e.salida << e.errores;
    EXPECT_EQ(filas[0]["name"].toString(), "A");
    EXPECT_EQ(filas[1]["name"].toString(), "B");
    // 105,4 and 9,5 read whole: the total is the relation's depth for them.
    const auto incrementos = filas[1]["increments_mm"].toArray();
    ASSERT_EQ(incrementos.size(), 12);
    const auto total = filas[1]["total_mm"].toDouble();
    const auto soloB = EjecutarCli({"--curve", "dgc", "--p24", "105.4", "--fr", "9.5", "--duration",
                                    "120", "--step", "10", "--json", "-"});
    EXPECT_EQ(total, Objeto(soloB.salida)["total_mm"].toDouble());
    // The rejected row by the line the spreadsheet shows, nothing else said.
    EXPECT_EQ(e.errores, "línea 6: !Factor Regional Incorrecto¡\n");
    // The report states the factor used, with the file's decimal comma.
    EXPECT_NE(LeerArchivo(carpeta / "o/B.txt").find("Factor Regional = 9,50\r\n"), std::string::npos);

    // --decimal-separator says otherwise: 9,5 reads as 9 and is warned.
    const auto punto = EjecutarCli({"--batch", carpeta / "t.csv", "--json=-", "--decimal-separator", "."});
    EXPECT_NE(punto.errores.find("aviso: línea 4: fr '9,5' se lee como 9: el separador decimal es '.'"),
              std::string::npos)
        << punto.errores;
    // ';' cannot be the decimal separator of files separated by it.
    EXPECT_EQ(EjecutarCli({"--batch", carpeta / "t.csv", "--decimal-separator", ";"}).codigo, 64);
}

TEST(CliHojaDeCalculo, ArchivoDeUnMacAntiguoConFinalesCrSolos) {
    CarpetaTemporal carpeta;
    // The same rows with the line ends of an old Mac (a lone CR) and of
    // Windows: a Windows-1252 header, a repeated name and a rejected row.
    const std::vector<std::string> filas{"Nombre;Curva;P24;FR;Duraci\xF3n;Intervalo",
                                         "A;dgc;100;10;60;10",
                                         "B;dgc;105,4;9,5;120;10",
                                         "a;dgc;100;10;60;10",
                                         "C;dgc;100;10;10;10"};
    std::map<std::string, Ejecucion> ejecuciones;
    for (const std::string fin : {"\r", "\r\n"}) {
        std::string texto;
        for (const auto& f : filas) texto += f + fin;
        const std::string nombre = fin == "\r" ? "mac" : "windows";
        EscribirArchivo(carpeta / (nombre + ".csv"), texto);
        ejecuciones[nombre] = EjecutarCli({"--batch", carpeta / (nombre + ".csv"), "--out-dir",
                                           carpeta / nombre, "--json", "--swmm"});
    }
    const Ejecucion& mac = ejecuciones["mac"];
    EXPECT_EQ(mac.codigo, 2);
    const std::string rechazos = "línea 4: el nombre 'a' ya lo usa otra fila\n"
                                 "línea 5: !La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡\n";
    EXPECT_EQ(mac.errores, "aviso: " + (carpeta / "mac.csv") + " se lee como Windows-1252\n" + rechazos);
    EXPECT_EQ(ejecuciones["windows"].errores,
              "aviso: " + (carpeta / "windows.csv") + " se lee como Windows-1252\n" + rechazos);
    for (const char* archivo : {"A.json", "A.dat", "B.json", "B.dat"}) {
        const std::string bytes = LeerArchivo(carpeta / ("mac/" + std::string(archivo)));
        EXPECT_FALSE(bytes.empty()) << archivo;
        EXPECT_EQ(bytes, LeerArchivo(carpeta / ("windows/" + std::string(archivo)))) << archivo;
    }
    EXPECT_EQ(Objeto(LeerArchivo(carpeta / "mac/B.json"))["blocks"].toInt(), 12);
}

TEST(CliSwmm, SeccionesDelModeloConElNombreDelArchivo) {
    CarpetaTemporal carpeta;
    const auto e = EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "125",
                                "--step", "10", "--quiet", "--swmm-inp", carpeta / "T100.inp",
                                "--swmm", carpeta / "T100.dat"});
    ASSERT_EQ(e.codigo, 0) << e.errores;
    const std::string inp = LeerArchivo(carpeta / "T100.inp");
    EXPECT_NE(inp.find("[RAINGAGES]\r\n"), std::string::npos);
    // 13 steps of 9.615 min: the interval and the times in decimal hours, so
    // that SWMM rains each block over 9.615 min and not over 9.
    EXPECT_NE(inp.find("T100 VOLUME 0.160256 1.0 TIMESERIES T100\r\n"), std::string::npos) << inp;
    EXPECT_NE(inp.find("T100 1.923077 "), std::string::npos) << inp;
    EXPECT_NE(inp.find("[TIMESERIES]\r\n"), std::string::npos);
    EXPECT_EQ(Contar(inp, "\r\nT100 "), 1u + 13u) << inp;   // the gage and 13 blocks

    // In a batch: NAME.inp for each row.
    EscribirArchivo(carpeta / "l.csv", "name,duration,step,a,b,c,d\nx1,60,10,1,10,1000,0.8\n");
    const auto lote = EjecutarCli({"--batch", carpeta / "l.csv", "--out-dir", carpeta / "o", "--swmm-inp"});
    ASSERT_EQ(lote.codigo, 0) << lote.errores;
    EXPECT_NE(LeerArchivo(carpeta / "o/x1.inp").find("x1 VOLUME 0:10 1.0 TIMESERIES x1\r\n"),
              std::string::npos);
}

TEST(CliSwmm, ElRedondeoQueCambiaElTotalSeAvisaYLasSeccionesLoConservan) {
    // A day in one-minute steps: most blocks are hundredths of a millimetre,
    // and two decimals add 0.7 mm to the 33.56 mm storm.
    CarpetaTemporal carpeta;
    const std::vector<std::string> dia{"--curve", "dgc", "--p24", "30", "--fr", "8", "--duration",
                                       "1440", "--step", "1", "--json", carpeta / "d.json"};
    const auto e = EjecutarCli(Mas(dia, {"--swmm", carpeta / "d.dat", "--swmm-inp", carpeta / "d.inp"}));
    ASSERT_EQ(e.codigo, 0) << e.errores;
    EXPECT_NE(e.errores.find("aviso: con dos decimales la serie SWMM suma 34.29 mm y la tormenta 33.56 mm"),
              std::string::npos)
        << e.errores;
    const double total = Objeto(LeerArchivo(carpeta / "d.json"))["total_mm"].toDouble();
    const std::string inp = LeerArchivo(carpeta / "d.inp");
    double suma = 0;
    for (std::size_t p = inp.find("\r\nd "); p != std::string::npos; p = inp.find("\r\nd ", p + 1)) {
        const std::size_t fin = inp.find("\r\n", p + 2);
        const std::string linea = inp.substr(p + 2, fin - p - 2);
        if (linea.find("VOLUME") != std::string::npos) continue;
        suma += std::stod(linea.substr(linea.rfind(' ') + 1));
    }
    EXPECT_NEAR(suma, total, 0.01);
    // Without the series file there is nothing to warn about.
    EXPECT_EQ(Contar(EjecutarCli(dia).errores, "aviso:"), 0u);
}

TEST(CliTormentaLarga, UnDiaEnPasosDeCincoMinutosPorTodasLasSalidas) {
    CarpetaTemporal carpeta;
    const auto e = EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "1440",
                                "--step", "5", "--report", carpeta / "t.txt", "--swmm", carpeta / "t.dat",
                                "--swmm-inp", carpeta / "t.inp", "--csv", carpeta / "t.csv",
                                "--json", carpeta / "t.json", "--chart", carpeta / "t.svg"});
    ASSERT_EQ(e.codigo, 0) << e.errores;
    const QJsonObject o = Objeto(LeerArchivo(carpeta / "t.json"));
    EXPECT_EQ(o["blocks"].toInt(), 288);
    EXPECT_EQ(o["hyetograph_mm"].toArray().size(), 288);
    // The relation's depth over the whole day, all of it.
    const double K = std::pow(28.0, 0.1);
    EXPECT_NEAR(o["total_mm"].toDouble(), 100 * std::pow(10.0, (K - std::pow(24.0, 0.1)) / (K - 1)), 1e-9);
    EXPECT_EQ(Contar(LeerArchivo(carpeta / "t.dat"), "\r\n"), 2u + 288u);
    const std::string dat = LeerArchivo(carpeta / "t.dat");
    EXPECT_NE(dat.find("23:55 "), std::string::npos);
    EXPECT_EQ(Contar(LeerArchivo(carpeta / "t.inp"), "\r\nt "), 1u + 288u);
    EXPECT_EQ(Contar(LeerArchivo(carpeta / "t.csv"), "\n"), 1u + 288u);
    const std::string informe = LeerArchivo(carpeta / "t.txt");
    EXPECT_EQ(Contar(informe, "\r\n"), 12u + 288u);
    EXPECT_NE(informe.find("\r\n              1440          "), std::string::npos);
    // One blue bar per block in the chart.
    QXmlStreamReader svg(QByteArray::fromStdString(LeerArchivo(carpeta / "t.svg")));
    int barras = 0;
    std::vector<bool> azul{false};
    while (!svg.atEnd()) {
        svg.readNext();
        if (svg.isStartElement()) {
            const auto fill = svg.attributes().value("fill").toString().toLower();
            const bool esAzul = fill.isEmpty() ? azul.back() : fill == "#0000ff";
            if (esAzul && (svg.name() == u"rect" || svg.name() == u"path")) ++barras;
            azul.push_back(esAzul);
        } else if (svg.isEndElement()) {
            azul.pop_back();
        }
    }
    EXPECT_FALSE(svg.hasError());
    EXPECT_EQ(barras, 288);
}

}  // namespace
}  // namespace pluvenco::prueba
