// What ends a write from outside the program: a file-size limit, a reader
// that went away, SIGINT or SIGTERM in the middle of a save. Each gets its
// Spanish reason or ends as the signal asks, and no temporary file stays.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "carpeta_temporal.h"
#include "ejecutar.h"
#include "enlace_ajeno.h"
#include "proceso_hijo.h"

namespace pluvenco::prueba {
namespace {

namespace fs = std::filesystem;

// The longest storm in one-minute steps: its JSON is far bigger than a pipe holds.
const std::vector<std::string> kLarga{"--curve", "dgc", "--p24", "100", "--fr", "10",
                                      "--duration", "5000", "--step", "1", "--quiet"};

bool Temporal(const std::string& nombre) { return nombre.rfind(".pluvenco", 0) == 0; }

std::set<std::string> Temporales(const std::string& carpeta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        if (Temporal(e.path().filename().string())) r.insert(e.path().filename().string());
    }
    return r;
}

// Runs pluvenco-cli with standard output on a pipe: with `cerrada`, nobody
// reads it from the start; otherwise it is held open and never read, and
// the read end is given back in `lectura`.
pid_t LanzarConTubo(const std::vector<std::string>& argumentos, const std::string& errores, bool cerrada,
                    int& lectura) {
    // Close-on-exec: the program keeps only its standard output on the pipe.
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return -1;
    LanzamientoCli l{argumentos};
    l.salida = "/dev/fd/" + std::to_string(tubo[1]);
    l.errores = errores;
    const pid_t pid = LanzarCli(l);
    ::close(tubo[1]);
    if (cerrada) {
        ::close(tubo[0]);
        lectura = -1;
    } else {
        lectura = tubo[0];
    }
    return pid;
}

// A file-size limit is not a full disk, and it kills nothing: SIGXFSZ is
// left to its default here, as in a shell with `ulimit -f`.
TEST(CliSenales, UnLimiteDeTamanoFallaConSuMotivoSinMatarNiDejarTemporales) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", "name,curve,p24,fr,duration,step\n"
                                       "corta,dgc,100,10,60,10\n"
                                       "larga,dgc,100,10,1440,1\n"
                                       "otra,dgc,100,10,120,10\n");
    const std::string dat = carpeta / "t.dat";
    const auto salida = EnProcesoHijo(
        [] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit lim{16 * 1024, 16 * 1024};
            return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
        },
        [&] {
            const auto una = EjecutarCli(Mas(kLarga, {"--report", dat}));
            const auto lote = EjecutarCli({"--batch", carpeta / "t.csv", "--out-dir", carpeta / "d", "--json"});
            return std::to_string(una.codigo) + "\n" + una.errores + std::to_string(lote.codigo) + "\n" +
                   lote.errores;
        });
    ASSERT_TRUE(salida.has_value());
    const std::string motivo = "supera el tamaño máximo de archivo permitido a este programa";
    EXPECT_EQ(*salida, "1\nNo se pudo guardar el archivo " + dat + ": " + motivo + "\n" +
                           "1\nlínea 3: No se pudo guardar el archivo " + (carpeta / "d/larga.json") + ": " +
                           motivo + "\n");
    EXPECT_FALSE(fs::exists(dat));
    EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"t.csv", "d"}));
    EXPECT_EQ(Temporales(carpeta / "d"), std::set<std::string>{});
    EXPECT_TRUE(fs::exists(carpeta / "d/corta.json"));
    EXPECT_TRUE(fs::exists(carpeta / "d/otra.json"));
}

// Standard output whose reader went away: a message, exit code 1, no file
// of the storm in place and nothing of the batch left in its folder.
TEST(CliSenales, UnaTuberiaCerradaSeDiceYNoDejaNada) {
    CarpetaTemporal carpeta;
    const std::string errores = carpeta / "errores.txt";
    int lectura = -1;
    const FinCli una = EsperarCli(LanzarConTubo(Mas(kLarga, {"--json", "-", "--swmm", carpeta / "t.dat"}),
                                                errores, true, lectura));
    EXPECT_EQ(una.senal, 0);
    EXPECT_EQ(una.codigo, 1);
    EXPECT_EQ(LeerArchivo(errores),
              "No se pudo guardar el archivo (salida estándar): quien leía la salida la ha cerrado\n");
    EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{"errores.txt"});

    EscribirArchivo(carpeta / "t.csv", "name,curve,p24,fr,duration,step\nA,dgc,100,10,60,10\nB,dgc,100,10,60,10\n");
    const FinCli lote = EsperarCli(LanzarConTubo(
        {"--batch", carpeta / "t.csv", "--json=-", "--out-dir", carpeta / "d", "--swmm"}, errores, true, lectura));
    EXPECT_EQ(lote.senal, 0);
    EXPECT_EQ(lote.codigo, 1);
    EXPECT_EQ(LeerArchivo(errores), "lote detenido: no se pudo escribir en la salida estándar: quien leía la "
                                    "salida la ha cerrado; 0 de 2 filas escritas\n");
    EXPECT_EQ(Temporales(carpeta / "d"), std::set<std::string>{});
}

// SIGINT or SIGTERM while a storm's files wait for standard output to take
// the JSON: the process ends by the signal, and its temporary files go with it.
TEST(CliSenales, UnaSenalEnMitadDeUnGuardadoBorraSusTemporales) {
    for (const int senal : {SIGINT, SIGTERM}) {
        CarpetaTemporal carpeta;
        int lectura = -1;
        const pid_t pid = LanzarConTubo(Mas(kLarga, {"--json", "-", "--swmm", carpeta / "t.dat", "--csv",
                                                     carpeta / "t.csv"}),
                                        "/dev/null", false, lectura);
        ASSERT_GT(pid, 0);
        // Both files are written once the JSON blocks on the full pipe.
        for (int i = 0; i < 1000 && Temporales(carpeta.Ruta()).size() < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(Temporales(carpeta.Ruta()).size(), 2u) << senal;
        ::kill(pid, senal);
        const FinCli fin = EsperarCli(pid);
        ::close(lectura);
        EXPECT_EQ(fin.senal, senal);
        EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{}) << senal;
    }
}

// A save sweeps this user's temporary files that saves killed outright
// left: only old ones, only plain files of this user.
TEST(CliSenales, ElGuardadoRetiraLosTemporalesAbandonadosDeEsteUsuario) {
    CarpetaTemporal carpeta;
    const auto viejo = [&](const std::string& nombre) {
        EscribirArchivo(carpeta / nombre, "a medias");
        const timespec hace[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        return ::utimensat(AT_FDCWD, (carpeta / nombre).c_str(), hace, 0) == 0;
    };
    ASSERT_TRUE(viejo(".pluvenco-AbC123"));
    ASSERT_TRUE(viejo(".pluvenco-lote-x"));        // not a single save's name
    ASSERT_TRUE(viejo(".pluvenco-Otro12"));
    EscribirArchivo(carpeta / ".pluvenco-Nuevo1", "en curso");   // a save running now
    const auto otro = OtroUsuario();
    if (otro) {
        ASSERT_EQ(::chown((carpeta / ".pluvenco-Otro12").c_str(), otro->uid, otro->gid), 0);
    }
    const auto e = EjecutarCli({"--curve", "dgc", "--p24", "100", "--fr", "10", "--duration", "60", "--step",
                                "10", "--swmm", carpeta / "t.dat"});
    ASSERT_EQ(e.codigo, 0) << e.errores;
    std::set<std::string> quedan{"t.dat", ".pluvenco-lote-x", ".pluvenco-Nuevo1"};
    if (otro) quedan.insert(".pluvenco-Otro12");
    EXPECT_EQ(carpeta.Nombres(), quedan);
}

}  // namespace
}  // namespace pluvenco::prueba
