// A batch into one .zip, set against pluvenco-cli --batch for the same
// storms file and options: the same files with the same bytes, the same
// lines said (refusals, warnings, HEC-RAS notes, the summary), and a .zip
// that would pass its size limit stopped at a whole row.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "ejecutar.h"
#include "lote_zip.h"
#include "salida_orden.h"

namespace pluvenco::prueba {
namespace {

namespace fs = std::filesystem;

std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Corrida {
    std::string zip;
    std::string mensajes;   // one line each, as on standard error
    bool empezado = false;
};

// The batch run a few rows at a time, as the page runs it.
Corrida EnZip(const OpcionesLoteZip& opciones, const std::string& csv) {
    Corrida c;
    std::vector<std::string> mensajes;
    auto empezado = LoteZip::Empezar(opciones, csv, mensajes);
    if (auto* lote = std::get_if<std::unique_ptr<LoteZip>>(&empezado)) {
        c.empezado = true;
        while ((*lote)->Avanzar(2, c.zip, mensajes)) {
        }
        c.zip += (*lote)->Cerrar(mensajes);
    } else {
        mensajes.push_back(std::get<ErrorLote>(empezado).mensaje);
    }
    for (const auto& m : mensajes) c.mensajes += m + "\n";
    return c;
}

struct Caso {
    const char* nombre;
    std::string csv;
    std::vector<std::string> argumentos;   // pluvenco-cli's, after --batch FILE --out-dir DIR
    OpcionesLoteZip opciones;
};

std::vector<Caso> Casos() {
    std::vector<Caso> casos;
    OpcionesLoteZip todas;
    todas.tipos = {Salida::Informe, Salida::Swmm, Salida::EntradaSwmm, Salida::Csv, Salida::Json, Salida::HecRas};
    casos.push_back({"coma_utf8",
                     "curve,order,duration,step,p24,fr,a,b,c,d,name\n"
                     "dgc,general,60,10,100,10,,,,,Logroño_T10\n"
                     "idf,chicago,120,10,,,0.8,10,1000,0.8,urbana\n"
                     "dgc,centrada,60,10,100,,,,,,sin_fr\n"
                     "dgc,general,60,7,100,9.5x,,,,,corto\n"
                     "dgc,general,60,10,100,10,,,,,LOGROÑO_T10\n"
                     "idf,scs-ii,1440,60,,,0.8,10,1000,0.8,scs\n",
                     {"--report", "--swmm", "--swmm-inp", "--csv", "--json", "--hecras"},
                     todas});
    // A spreadsheet's file: ';' and decimal commas, Windows-1252, hours,
    // names made by a template.
    OpcionesLoteZip hoja;
    hoja.tipos = {Salida::Informe, Salida::Csv, Salida::Json};
    hoja.porDefecto.curva = Curva::Dgc;
    hoja.plantillaNombre = "{municipio}_T{t}";
    casos.push_back({"punto_y_coma_cp1252",
                     "municipio;t;duracion (h);paso;p24;fr\r\nLogro\xf1o;10;1;10;95,4;10\r\n"
                     "Haro;100;1,5;10;120;9\r\nHaro;100;1;10;120;14\r\n",
                     {"--curve", "dgc", "--report", "--csv", "--json", "--name-template", "{municipio}_T{t}"},
                     hoja});
    return casos;
}

TEST(LoteZip, LosMismosArchivosYMensajesQuePluvencoCli) {
    for (Caso caso : Casos()) {
        SCOPED_TRACE(caso.nombre);
        CarpetaTemporal carpeta;
        const std::string tormentas = carpeta / "tormentas.csv";
        std::ofstream(tormentas, std::ios::binary) << caso.csv;
        std::vector<std::string> argumentos = {"--batch", tormentas, "--out-dir", carpeta / "salida",
                                               "--summary", carpeta / "resumen.csv"};
        argumentos.insert(argumentos.end(), caso.argumentos.begin(), caso.argumentos.end());
        const Ejecucion cli = EjecutarCli(argumentos);

        caso.opciones.rutaTormentas = tormentas;
        const Corrida zip = EnZip(caso.opciones, caso.csv);
        ASSERT_TRUE(zip.empezado) << zip.mensajes;
        EXPECT_EQ(zip.mensajes, cli.errores);

        const std::string rutaZip = carpeta / "lote.zip";
        std::ofstream(rutaZip, std::ios::binary) << zip.zip;
        const auto [prueba, estado] = SalidaDeOrden("unzip -t '" + rutaZip + "' 2>&1");
        EXPECT_EQ(estado, 0) << prueba;
        std::set<std::string> enCarpeta;
        for (const auto& e : fs::directory_iterator(carpeta / "salida")) enCarpeta.insert(e.path().filename());
        std::set<std::string> enZip;
        std::istringstream lista(SalidaDeOrden("unzip -Z1 '" + rutaZip + "'").first);
        for (std::string nombre; std::getline(lista, nombre);) enZip.insert(nombre);
        EXPECT_EQ(enZip, enCarpeta);
        for (const auto& nombre : enCarpeta) {
            EXPECT_EQ(SalidaDeOrden("unzip -p '" + rutaZip + "' '" + nombre + "'").first,
                      Leer(fs::path(carpeta / "salida") / nombre))
                << nombre;
        }
    }
}

// A .zip that cannot take a row's files stops the batch before any of
// them: it holds the rows before, whole, and says where it stopped.
TEST(LoteZip, UnZipLlenoSeDetieneEnUnaFilaEntera) {
    OpcionesLoteZip opciones;
    opciones.tipos = {Salida::Json, Salida::Csv};
    const std::string cabecera = "curve,duration,step,p24,fr,name\n";
    const std::string filas[] = {"dgc,60,10,100,10,uno\n", "dgc,60,10,100,11,dos\n", "dgc,60,10,100,12,tres\n"};
    // Room for the first two rows and the third row's first file (its
    // piece and its record, without the end the two rows' .zip has), not
    // for its second.
    const std::size_t dosFilas = EnZip(opciones, cabecera + filas[0] + filas[1]).zip.size();
    OpcionesLoteZip soloJson = opciones;
    soloJson.tipos = {Salida::Json};
    const std::size_t fin = 22;
    opciones.limiteZip = dosFilas + EnZip(soloJson, cabecera + filas[2]).zip.size() - fin;
    const Corrida corrida = EnZip(opciones, cabecera + filas[0] + filas[1] + filas[2]);

    EXPECT_NE(corrida.mensajes.find("lote detenido: el archivo .zip superaría " +
                                    std::to_string(opciones.limiteZip) +
                                    " bytes, lo más que puede guardar: 'tres.csv' y los siguientes no caben; "
                                    "divida el lote en varios archivos de tormentas; 2 de 3 filas escritas\n"),
              std::string::npos)
        << corrida.mensajes;
    EXPECT_EQ(corrida.zip.size(), dosFilas);
    CarpetaTemporal carpeta;
    std::ofstream(carpeta / "lote.zip", std::ios::binary) << corrida.zip;
    EXPECT_EQ(SalidaDeOrden("unzip -Z1 '" + (carpeta / "lote.zip") + "'").first, "uno.json\nuno.csv\ndos.json\ndos.csv\n");
}

TEST(LoteZip, UnaCabeceraQueNoSirveRechazaElLoteEntero) {
    OpcionesLoteZip opciones;
    opciones.tipos = {Salida::Json};
    std::vector<std::string> mensajes;
    const auto sinCabecera = LoteZip::Empezar(opciones, "", mensajes);
    ASSERT_TRUE(std::holds_alternative<ErrorLote>(sinCabecera));
    EXPECT_EQ(std::get<ErrorLote>(sinCabecera).mensaje, "el archivo de tormentas no tiene cabecera");
    const auto falta = LoteZip::Empezar(opciones, "duration,step,p24,fr\n60,10,100,10\n", mensajes);
    ASSERT_TRUE(std::holds_alternative<ErrorLote>(falta));
    EXPECT_TRUE(std::get<ErrorLote>(falta).deUso);
    EXPECT_EQ(std::get<ErrorLote>(falta).mensaje,
              "falta a: la curva idf lo necesita y no lo da ni una columna a ni la opción --a");
}

}  // namespace
}  // namespace pluvenco::prueba
