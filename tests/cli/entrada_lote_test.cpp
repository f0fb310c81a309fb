// pluvenco-cli on storms files as spreadsheets write them: Windows-1252 from
// LibreOffice, columns of their own, units in the header, and names made of
// the row's cells by --name-template.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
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

// A unit in the header is the column's: hours are turned into minutes, a
// unit the column cannot carry refuses the file naming the column.
TEST(CliEntradaLote, LaUnidadDeLaCabeceraSeConvierteOSeRechaza) {
    CarpetaTemporal carpeta;
    const auto json = [&](const std::string& cabecera, const std::string& fila) {
        EscribirArchivo(carpeta / "t.csv", cabecera + "\n" + fila + "\n");
        return EjecutarCli({"--batch", carpeta / "t.csv", "--json=-", "--curve", "dgc", "--p24", "100", "--fr",
                            "10"});
    };
    const auto minutos = json("Duración (min),Paso (min)", "1440,60");
    ASSERT_EQ(minutos.codigo, 0) << minutos.errores;
    for (const char* cabecera : {"Duración (h),Paso (min)", "duration [hours],step (min)",
                                 "Duración (H),Intervalo (minutos)"}) {
        const auto horas = json(cabecera, "24,60");
        EXPECT_EQ(horas.codigo, 0) << horas.errores;
        EXPECT_EQ(horas.salida, minutos.salida) << cabecera;
    }
    const auto paso = json("Duración (h),Paso (h)", "2,0.5");
    EXPECT_EQ(paso.salida, json("Duración,Paso", "120,30").salida);

    const struct {
        const char* cabecera;
        const char* mensaje;
    } malas[] = {
        {"Duración (kg),Paso", "la columna 'Duración (kg)' lleva la unidad 'kg', que no es de duration"},
        {"Duración,Paso (s)", "la columna 'Paso (s)' lleva la unidad 's', que no es de step"},
        {"Duración,Paso,P24 (in)", "la columna 'P24 (in)' lleva la unidad 'in', que no es de p24"},
        {"Duración,Paso,FR (mm)", "la columna 'FR (mm)' lleva la unidad 'mm', que no es de fr"},
    };
    for (const auto& m : malas) {
        const auto e = json(m.cabecera, "60,10,100");
        EXPECT_EQ(e.codigo, 2) << m.cabecera;
        EXPECT_NE(e.errores.find(m.mensaje), std::string::npos) << e.errores;
        EXPECT_EQ(e.salida, "");
    }
}

// A quote never closed is named with the line it opened on, not as a row
// with too few fields.
TEST(CliEntradaLote, UnaComillaSinCerrarSeNombraConSuLinea) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", "name,curve,p24,fr,duration,step\n"
                                       "A,dgc,100,10,60,10\n"
                                       "\"B,dgc,100,10,60,10\n"
                                       "C,dgc,100,10,60,10\n"
                                       "D,dgc,100,10,60,10\n");
    const auto e = EjecutarCli({"--batch", carpeta / "t.csv", "--json=-"});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_EQ(e.errores, "línea 3: la comilla abierta en la línea 3 no se cierra: el resto del archivo queda "
                         "dentro de un campo\n");
    EXPECT_EQ(std::count(e.salida.begin(), e.salida.end(), '\n'), 1);
    EscribirArchivo(carpeta / "u.csv", "name,\"curve,p24\nA,dgc,100\n");
    const auto cabecera = EjecutarCli({"--batch", carpeta / "u.csv", "--json=-"});
    EXPECT_EQ(cabecera.codigo, 2);
    EXPECT_NE(cabecera.errores.find("la comilla abierta en la línea 1 no se cierra"), std::string::npos)
        << cabecera.errores;
}

}  // namespace
}  // namespace pluvenco::prueba
