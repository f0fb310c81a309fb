// Links at the names pluvenco-cli writes: a batch never follows one nor
// replaces it; a single storm's file options follow a link only where the
// kernel's rule for shared folders would.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "archivos_en_curso.h"
#include "carpeta_temporal.h"
#include "ejecutar.h"
#include "enlace_ajeno.h"

namespace pluvenco::prueba {
namespace {

namespace fs = std::filesystem;

const std::string kSecreto = "solo para su dueño\n";

std::set<std::string> Nombres(const std::string& carpeta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta)) r.insert(e.path().filename().string());
    return r;
}

// A batch into a shared folder where someone planted links at the names of
// its rows: those rows are refused whole, the rest are written.
TEST(CliEnlaces, ElLoteRechazaLaFilaCuyoArchivoEsUnEnlaceYSigueConLasDemas) {
    // As root the links are another user's, as in a shared folder; the batch
    // refuses the user's own links just the same.
    const auto otro = OtroUsuario();
    CarpetaTemporal carpeta;
    const std::string dir = carpeta / "salida";
    ASSERT_TRUE(CrearCarpeta(dir, 01777));
    const std::string privado = carpeta / "privado.txt";
    EscribirArchivo(privado, kSecreto);
    ASSERT_EQ(chmod(privado.c_str(), 0600), 0);
    ASSERT_TRUE(CrearCarpeta(carpeta / "sub", 0755));

    const struct {
        const char* nombre;
        std::string texto;
    } enlaces[] = {
        {"t10.json", privado},
        {"hueco.dat", carpeta / "no-existe.dat"},
        {"carpeta.json", carpeta / "sub"},
        {"cadena.json", "t10.json"},
    };
    for (const auto& e : enlaces) ASSERT_TRUE(PlantarEnlace(e.texto, dir + "/" + e.nombre, otro)) << e.nombre;
    EscribirArchivo(carpeta / "t.csv",
                    "name,curve,duration,step,p24,fr\n"
                    "t10,dgc,60,10,100,10\n"
                    "antes,dgc,60,10,100,10\n"
                    "hueco,dgc,60,10,100,10\n"
                    "carpeta,dgc,60,10,100,10\n"
                    "cadena,dgc,60,10,100,10\n"
                    "despues,dgc,60,10,100,10\n");

    const auto e = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", dir, "--json", "--swmm"});
    EXPECT_EQ(e.codigo, 2) << e.errores;
    const std::string motivo = " es un enlace, y un lote no sigue enlaces ni los sustituye\n";
    EXPECT_EQ(e.errores, "línea 2: el archivo " + dir + "/t10.json" + motivo +
                             "línea 4: el archivo " + dir + "/hueco.dat" + motivo +
                             "línea 5: el archivo " + dir + "/carpeta.json" + motivo +
                             "línea 6: el archivo " + dir + "/cadena.json" + motivo);

    EXPECT_EQ(LeerArchivo(privado), kSecreto);
    EXPECT_FALSE(fs::exists(carpeta / "no-existe.dat"));
    EXPECT_TRUE(fs::is_empty(carpeta / "sub"));
    for (const auto& l : enlaces) {
        EXPECT_EQ(TextoEnlace(dir + "/" + l.nombre), l.texto) << l.nombre;
        if (otro) {
            EXPECT_EQ(DuenoDe(dir + "/" + l.nombre), otro->uid) << l.nombre;
        }
    }
    // The refused rows wrote none of their files; no temporary file is left.
    EXPECT_EQ(Nombres(dir), (std::set<std::string>{"t10.json", "hueco.dat", "carpeta.json", "cadena.json",
                                                   "antes.json", "antes.dat", "despues.json", "despues.dat"}));
    EXPECT_EQ(Nombres(carpeta.Ruta()), (std::set<std::string>{"salida", "privado.txt", "sub", "t.csv"}));
}

// Whether the folder holds a batch's named temporary file with a row's
// contents (not the empty one of the batch's first look at the folder).
bool ConTemporalNombrado(const std::string& carpeta) {
    for (const auto& e : fs::directory_iterator(carpeta)) {
        const std::string n = e.path().filename().string();
        std::error_code error;
        if (n.rfind(".pluvenco-lote-", 0) == 0 && n.find(".marca") == std::string::npos &&
            e.file_size(error) > 0 && !error) {
            return true;
        }
    }
    return false;
}

// A link planted at a name after the row's file went to its temporary file:
// the temporary file does not replace it. The storms come through a pipe, so
// the batch waits for more rows while the link is planted.
TEST(CliEnlaces, UnEnlacePuestoMientrasElLoteEscribeTampocoSeSustituye) {
    CarpetaTemporal carpeta;
    const std::string dir = carpeta / "salida";
    ASSERT_TRUE(CrearCarpeta(dir, 01777));
    const std::string privado = carpeta / "privado.txt";
    EscribirArchivo(privado, kSecreto);
    const std::string tuberia = carpeta / "t.csv";
    ASSERT_EQ(mkfifo(tuberia.c_str(), 0600), 0);

    LanzamientoCli l{{"--batch", tuberia, "--out-dir", dir, "--json", "--a", "1", "--b", "10", "--c",
                      "1000", "--d", "0.8"}};
    l.errores = carpeta / "errores.txt";
    const pid_t pid = LanzarCli(l);
    // Opened once the batch has opened its end (a bounded wait, not a hang).
    int fd = -1;
    for (int i = 0; i < 20000 && fd < 0; ++i) {
        fd = open(tuberia.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fcntl(fd, F_SETFL, 0), 0);
    // Enough rows to wake the writing thread, which writes them in order.
    std::string csv = "name,duration,step\n";
    for (int i = 0; i < 20; ++i) csv += "r" + std::to_string(i) + ",30,5\n";
    ASSERT_EQ(write(fd, csv.data(), csv.size()), static_cast<ssize_t>(csv.size()));
    const bool escrito = EsperarArchivoEnCurso(pid, dir, ConTemporalNombrado);
    const bool plantado = PlantarEnlace(privado, dir + "/r0.json", OtroUsuario());
    close(fd);
    const FinCli fin = EsperarCli(pid);
    ASSERT_TRUE(escrito);
    ASSERT_TRUE(plantado);

    EXPECT_EQ(fin.codigo, 1);
    EXPECT_EQ(LeerArchivo(carpeta / "errores.txt"),
              "línea 2: No se pudo guardar el archivo " + dir +
                  "/r0.json: es un enlace, y un lote no sigue enlaces ni los sustituye\n");
    EXPECT_EQ(TextoEnlace(dir + "/r0.json"), privado);
    EXPECT_EQ(LeerArchivo(privado), kSecreto);
    const std::set<std::string> nombres = Nombres(dir);
    EXPECT_EQ(nombres.size(), 20u);
    EXPECT_TRUE(nombres.contains("r19.json"));
    for (const std::string& n : nombres) EXPECT_EQ(n.rfind(".pluvenco", 0), std::string::npos) << n;
}

// A single storm's --swmm through a link: another user's link in a folder
// like /tmp is refused; the user's own link in a private folder is followed.
TEST(CliEnlaces, UnaTormentaSigueSoloElEnlaceQueElNucleoSeguiria) {
    const auto otro = OtroUsuario();
    if (!otro) GTEST_SKIP() << kSinOtroUsuario;
    CarpetaTemporal carpeta;
    ASSERT_TRUE(CrearCarpeta(carpeta / "compartida", 01777));
    ASSERT_TRUE(CrearCarpeta(carpeta / "mia", 0700));
    const struct {
        const char* enlace;
        std::optional<Usuario> dueno;
        bool seSigue;
    } casos[] = {
        {"compartida/s.dat", otro, false},
        {"mia/s.dat", std::nullopt, true},
    };
    int n = 0;
    for (const auto& c : casos) {
        const std::string archivo = carpeta / ("privado" + std::to_string(n++) + ".dat");
        EscribirArchivo(archivo, kSecreto);
        ASSERT_EQ(chmod(archivo.c_str(), 0600), 0);
        const std::string enlace = carpeta / c.enlace;
        ASSERT_TRUE(PlantarEnlace(archivo, enlace, c.dueno));

        const auto e = EjecutarCli({"--curve", "dgc", "--duration", "60", "--step", "10", "--p24", "100",
                                    "--fr", "10", "--swmm", enlace});
        if (c.seSigue) {
            EXPECT_EQ(e.codigo, 0) << e.errores;
            EXPECT_EQ(LeerArchivo(archivo).substr(0, 6), ";Fiche");
        } else {
            EXPECT_EQ(e.codigo, 1);
            EXPECT_EQ(e.errores, "No se pudo guardar el archivo " + enlace +
                                     ": es un enlace de otro usuario en una carpeta compartida\n");
            EXPECT_EQ(LeerArchivo(archivo), kSecreto);
        }
        EXPECT_EQ(TextoEnlace(enlace), archivo);
        EXPECT_EQ(Nombres(fs::path(enlace).parent_path()), std::set<std::string>{"s.dat"});
    }
}

// Another user's link to a folder in a shared folder is not followed in the
// middle of a path either, nor as the batch's folder; the user's own is.
TEST(CliEnlaces, UnEnlaceAjenoEnMitadDeLaRutaNoSeSigue) {
    const auto otro = OtroUsuario();
    if (!otro) GTEST_SKIP() << kSinOtroUsuario;
    CarpetaTemporal carpeta;
    const std::string compartida = carpeta / "compartida";
    ASSERT_TRUE(CrearCarpeta(compartida, 01777));
    ASSERT_TRUE(CrearCarpeta(carpeta / "destino", 0755));
    ASSERT_TRUE(PlantarEnlace(carpeta / "destino", compartida + "/ajeno", otro));
    ASSERT_TRUE(PlantarEnlace(carpeta / "destino", compartida + "/propio"));
    // Reached through an own link of a private folder, the shared one still counts.
    ASSERT_TRUE(PlantarEnlace(compartida, carpeta / "atajo"));
    EscribirArchivo(carpeta / "t.csv", "name,curve,p24,fr,duration,step\nA,dgc,100,10,60,10\n");
    const std::vector<std::string> tormenta{"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "60",
                                            "--step", "10"};
    const std::string motivo = ", un enlace de otro usuario en una carpeta compartida";
    const struct {
        std::vector<std::string> args;
        std::string mensaje;
    } casos[] = {
        {Mas(tormenta, {"--json", compartida + "/ajeno/t.json"}),
         "No se pudo guardar el archivo " + compartida + "/ajeno/t.json: pasa por " + compartida + "/ajeno" + motivo},
        {Mas(tormenta, {"--json", carpeta / "atajo/ajeno/t.json"}),
         "No se pudo guardar el archivo " + (carpeta / "atajo/ajeno/t.json") + ": pasa por " + compartida +
             "/ajeno" + motivo},
        {{"--batch", carpeta / "t.csv", "--out-dir", compartida + "/ajeno", "--json"},
         "No se pudo crear la carpeta " + compartida + "/ajeno: pasa por " + compartida + "/ajeno" + motivo},
        {{"--batch", carpeta / "t.csv", "--out-dir", compartida + "/ajeno/sub", "--json"},
         "No se pudo crear la carpeta " + compartida + "/ajeno/sub: pasa por " + compartida + "/ajeno" + motivo},
    };
    for (const auto& c : casos) {
        const auto e = EjecutarCli(c.args);
        EXPECT_EQ(e.codigo, 1) << c.mensaje;
        EXPECT_EQ(e.errores, c.mensaje + "\n");
        EXPECT_TRUE(fs::is_empty(carpeta / "destino")) << c.mensaje;
    }
    const auto propio = EjecutarCli(Mas(tormenta, {"--json", compartida + "/propio/t.json"}));
    EXPECT_EQ(propio.codigo, 0) << propio.errores;
    const auto lote = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", compartida + "/propio/sub", "--json"});
    EXPECT_EQ(lote.codigo, 0) << lote.errores;
    EXPECT_EQ(Nombres(carpeta / "destino"), (std::set<std::string>{"t.json", "sub"}));
}

}  // namespace
}  // namespace pluvenco::prueba
