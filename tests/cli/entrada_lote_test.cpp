// pluvenco-cli on storms files as spreadsheets write them: Windows-1252 from
// LibreOffice, columns of their own, units in the header, and names made of
// the row's cells by --name-template.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <set>
#include <string>

#include "carpeta_temporal.h"
#include "codificacion.h"
#include "ejecutar.h"

namespace pluvenco::prueba {
namespace {

std::set<std::string> Nombres(const std::string& carpeta) {
    std::set<std::string> r;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) r.insert(e.path().filename().string());
    return r;
}

// As LibreOffice saves it in "Europa occidental": Windows-1252, ';', CR LF.
const std::string kHoja1252 =
    "Municipio;T;Nombre;Curva;P24 (mm);FR;Duraci\xF3n (min);Paso [min];Observaciones\r\n"
    "A Coru\xF1" "a;10;A Coru\xF1" "a T10;dgc;100;10;60;10;\x93" "costa\x94\r\n"
    "Logro\xF1o;10;LOGRO\xD1O;dgc;90;9;60;10;\r\n"
    "Logro\xF1o;25;Logro\xF1o;dgc;95;9;60;10;\r\n";

TEST(CliEntradaLote, HojaEnWindows1252DaNombresYSalidasEnUtf8) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "tormentas.csv", kHoja1252);
    const auto e = EjecutarCli({"--batch", carpeta / "tormentas.csv", "--out-dir", carpeta / "o", "--json",
                                "--swmm", "--swmm-inp"});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_EQ(e.errores, "aviso: " + (carpeta / "tormentas.csv") + " se lee como Windows-1252\n"
                         "aviso: columnas que no se usan: Municipio, T, Observaciones\n"
                         "línea 4: el nombre 'Logroño' ya lo usa otra fila\n");
    EXPECT_EQ(Nombres(carpeta / "o"),
              (std::set<std::string>{"A Coruña T10.json", "A Coruña T10.dat", "A Coruña T10.inp", "LOGROÑO.json",
                                     "LOGROÑO.dat", "LOGROÑO.inp"}));
    const std::string json = LeerArchivo(carpeta / "o/A Coruña T10.json");
    EXPECT_TRUE(EsUtf8Valido(json));
    const auto objeto = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    EXPECT_EQ(objeto["name"].toString().toStdString(), "A Coruña T10");
    // The .inp is Windows-1252: the ñ is its byte F1 there, not a '?'.
    EXPECT_NE(LeerArchivo(carpeta / "o/LOGROÑO.inp").find("LOGRO\xD1O VOLUME 0:10 1.0 TIMESERIES LOGRO\xD1O\r\n"),
              std::string::npos);

    // --quiet keeps the warnings out, and only them.
    const auto callado = EjecutarCli({"--batch", carpeta / "tormentas.csv", "--quiet"});
    EXPECT_EQ(callado.errores, "línea 4: el nombre 'Logroño' ya lo usa otra fila\n");
}

TEST(CliEntradaLote, PlantillaDeNombres) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv",
                    "Municipio,T (años),curve,p24,fr,duration,step\n"
                    "Alcalá/Henares,10,dgc,100,10,60,10\n"
                    "Ávila,10,dgc,100,10,60,10\n"
                    "ÁVILA,10,dgc,100,10,60,10\n");
    const auto e = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", carpeta / "o", "--json",
                                "--name-template", "{municipio}_T{t}"});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_EQ(e.errores, "línea 4: el nombre 'ÁVILA_T10' ya lo usa otra fila\n");
    EXPECT_EQ(Nombres(carpeta / "o"), (std::set<std::string>{"Alcalá-Henares_T10.json", "Ávila_T10.json"}));

    // A placeholder that names no column: a usage error, and nothing written,
    // not even the output folder.
    const auto mala = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", carpeta / "p", "--json",
                                   "--name-template", "{provincia}_T{t}"});
    EXPECT_EQ(mala.codigo, 64);
    EXPECT_EQ(mala.errores,
              "pluvenco-cli: " + (carpeta / "t.csv") +
                  ": --name-template: {provincia} no es ninguna columna del archivo (las columnas son: "
                  "Municipio, T (años), curve, p24, fr, duration, step)\n"
                  "Use 'pluvenco-cli --help' para ver las opciones.\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta / "p"));
    // Outside a batch the option means nothing.
    EXPECT_EQ(EjecutarCli({"--name-template", "{a}", "--duration", "60"}).codigo, 64);
}

}  // namespace
}  // namespace pluvenco::prueba
