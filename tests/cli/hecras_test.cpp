// pluvenco-cli --hecras: the block HEC-RAS reads under a 2D area's
// precipitation boundary condition, what standard error says of it, and the
// storms it refuses without writing anything, alone and in a batch.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "ejecutar.h"

namespace pluvenco::prueba {
namespace {

std::vector<std::string> Tormenta(const std::string& duracion, const std::string& paso) {
    return {"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", duracion, "--step", paso};
}

std::vector<std::string> Con(std::vector<std::string> args, const std::vector<std::string>& mas) {
    args.insert(args.end(), mas.begin(), mas.end());
    return args;
}

const std::string kBloque =
    "Interval=10MIN\r\n"
    "Precipitation Hydrograph= 6\r\n"
    "3.5650815.31380518.049037.4052464.2407763.092724\r\n";

TEST(CliHecRas, ElBloqueEnArchivoOEnLaSalidaEstandarYLaNotaDeLoEscrito) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "lluvia.hecras";
    const auto e = EjecutarCli(Con(Tormenta("60", "10"), {"--hecras", ruta}));
    EXPECT_EQ(e.codigo, 0) << e.errores;
    EXPECT_EQ(LeerBytes(ruta), kBloque);
    EXPECT_EQ(e.errores, "HEC-RAS: Interval=10MIN, 6 valores\n");

    const auto estandar = EjecutarCli(Con(Tormenta("60", "10"), {"--hecras", "-", "--quiet"}));
    EXPECT_EQ(estandar.codigo, 0);
    EXPECT_EQ(estandar.salida, kBloque);
    EXPECT_EQ(estandar.errores, "");
}

// A storm HEC-RAS cannot read is refused with the code of a refused storm,
// and no file of the command changes: neither the block nor the others.
TEST(CliHecRas, LoQueHecRasNoLeeSeRechazaSinTocarNingunArchivo) {
    const struct {
        const char* que;
        std::vector<std::string> tormenta;
        const char* mensaje;
    } casos[] = {
        {"paso sin palabra", Tormenta("70", "7"),
         "HEC-RAS no tiene intervalo de 7 min: los más cercanos que tiene son 6MIN (6 min) y 10MIN (10 "
         "min); calcule la tormenta con uno de ellos, que divida la duración\n"},
        {"bloque demasiado hondo",
         {"--curve", "idf", "--a", "0.75", "--b", "12", "--c", "1e9", "--d", "0.78", "--duration", "60", "--step",
          "10"},
         "El bloque 1 tiene "},
    };
    for (const auto& c : casos) {
        CarpetaTemporal carpeta;
        const std::string hecras = carpeta / "t.hecras", informe = carpeta / "t.txt";
        EscribirBytes(hecras, "viejo hecras");
        EscribirBytes(informe, "viejo informe");
        const auto e = EjecutarCli(Con(c.tormenta, {"--report", informe, "--hecras", hecras}));
        EXPECT_EQ(e.codigo, 2) << c.que << ": " << e.errores;
        EXPECT_EQ(e.errores.rfind(c.mensaje, 0), 0u) << c.que << ": " << e.errores;
        EXPECT_EQ(LeerBytes(hecras), "viejo hecras") << c.que;
        EXPECT_EQ(LeerBytes(informe), "viejo informe") << c.que;
        EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"t.hecras", "t.txt"})) << c.que;
    }
}

// In a batch a refused row writes none of its files and the others go on;
// each written row says its interval and values after its line.
TEST(CliHecRas, EnUnLoteUnArchivoPorTormentaYLaFilaQueNoSePuedeSeRechaza) {
    CarpetaTemporal carpeta;
    const std::string tormentas = carpeta / "tormentas.csv";
    EscribirBytes(tormentas, "name,duration,step\nA,60,10\nB,70,7\nC,1440,60\n");
    const std::string salida = carpeta / "salida";
    const auto e = EjecutarCli({"--batch", tormentas, "--out-dir", salida, "--curve", "dgc", "--p24", "100",
                                "--fr", "10", "--hecras", "--report"});
    EXPECT_EQ(e.codigo, 2) << e.errores;
    EXPECT_EQ(LeerBytes(salida + "/A.hecras"), kBloque);
    const std::string c = LeerBytes(salida + "/C.hecras");
    EXPECT_EQ(c.rfind("Interval=1HOUR\r\nPrecipitation Hydrograph= 24\r\n", 0), 0u) << c;
    std::set<std::string> nombres;
    for (const auto& entrada : std::filesystem::directory_iterator(salida)) {
        nombres.insert(entrada.path().filename().string());
    }
    EXPECT_EQ(nombres, (std::set<std::string>{"A.hecras", "A.txt", "C.hecras", "C.txt"}));
    EXPECT_EQ(e.errores,
              "línea 2: HEC-RAS: Interval=10MIN, 6 valores\n"
              "línea 3: HEC-RAS no tiene intervalo de 7 min: los más cercanos que tiene son 6MIN (6 min) y "
              "10MIN (10 min); calcule la tormenta con uno de ellos, que divida la duración\n"
              "línea 4: HEC-RAS: Interval=1HOUR, 24 valores\n");
}

}  // namespace
}  // namespace pluvenco::prueba
