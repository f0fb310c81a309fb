// Batches that are large, killed, interrupted or short of disk: flat memory,
// only whole files in place, no temporary files left behind, and nothing
// written into a folder that cannot be written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "archivos_en_curso.h"
#include "carpeta_temporal.h"
#include "con_asan.h"
#include "disco_lleno.h"
#include "ejecutar.h"

namespace pluvenco::prueba {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefijoLote = ".pluvenco-lote-";

// n storms of 6 to 150 blocks, on both curves and in the three orders.
std::string CsvTormentas(int n, int p24 = 100) {
    static constexpr const char* kOrdenes[] = {"general", "centrada", "general-media"};
    std::string csv = "name,curve,order,duration,step,p24,fr,a,b,c,d\n";
    for (int i = 0; i < n; ++i) {
        csv += "t" + std::to_string(i) + (i % 2 == 0 ? ",dgc," : ",idf,") + kOrdenes[i % 3] + "," +
               std::to_string(5 * (6 + i % 145)) + ",5," + std::to_string(p24) + ",10,1,10,1000,0.8\n";
    }
    return csv;
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> Contenido(const std::string& carpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        r[e.path().filename().string()] = LeerArchivo(e.path().string());
    }
    return r;
}

// A batch's mark or one of its temporary files, by the exact form of their
// names; the look-alike files of others planted in the folder are neither.
bool EsDelLote(const std::string& nombre) {
    const std::string_view prefijo = kPrefijoLote;
    if (nombre.rfind(prefijo, 0) != 0 || nombre.size() < prefijo.size() + 17) return false;
    const std::string id = nombre.substr(prefijo.size(), 16);
    if (id.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    const std::string resto = nombre.substr(prefijo.size() + 16);
    return resto == ".marca" ||
           (resto.size() > 1 && resto[0] == '-' && resto.find_first_not_of("0123456789", 1) == std::string::npos);
}

bool EsTemporal(const std::string& nombre) {
    return EsDelLote(nombre) && nombre.find(".marca") == std::string::npos;
}

bool HayTemporal(const std::string& carpeta) {
    if (!fs::exists(carpeta)) return false;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        if (EsTemporal(e.path().filename().string())) return true;
    }
    return false;
}

// Waits until the batch has a named temporary file in the folder (one that
// replaces a file); false after 20 s.
bool EsperarTemporal(const std::string& carpeta) {
    for (int i = 0; i < 20000; ++i) {
        if (HayTemporal(carpeta)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Stops the batch at a moment it holds a temporary file in the folder, seen
// while it stands still (a file seen while it runs may be renamed before a
// kill lands); false after 20 s.
bool DetenerConTemporal(pid_t pid, const std::string& carpeta) {
    for (int i = 0; i < 20000; ++i) {
        if (HayTemporal(carpeta)) {
            kill(pid, SIGSTOP);
            if (HayTemporal(carpeta)) return true;
            kill(pid, SIGCONT);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(CliLoteGrande, MemoriaQueNoCreceConLasFilas) {
    if (kConAsan) GTEST_SKIP() << kSinMedidaDeMemoria;
    CarpetaTemporal carpeta;
    // Named rows: the names are checked for repeats too.
    const auto pico = [&](int filas) {
        const std::string csv = carpeta / ("t" + std::to_string(filas) + ".csv");
        {
            std::ofstream f(csv, std::ios::binary);
            f << "name,duration,step\n";
            for (int i = 0; i < filas; ++i) f << "Tormenta-" << i << ",30,5\n";
        }
        const FinCli fin = EsperarCli(LanzarCli({{"--batch", csv, "--json=-", "--a=0", "--b=0", "--c", "1000", "--d=0"}}));
        EXPECT_EQ(fin.codigo, 0) << filas;
        return fin.memoriaMaximaKb;
    };
    const long pequeno = pico(2'000);
    const long grande = pico(200'000);
    ASSERT_GT(pequeno, 0);
    EXPECT_LE(static_cast<double>(grande) / static_cast<double>(pequeno), 1.5)
        << pequeno << " KB con 2.000 filas, " << grande << " KB con 200.000";
    EXPECT_LT(grande, 64 * 1024);
}

// --summary keeps its rows until the batch ends, to save them all or none:
// each row costs about its own bytes, not a node and a text of its own.
TEST(CliLoteGrande, ElResumenCreceConSusBytesNoMas) {
    if (kConAsan) GTEST_SKIP() << kSinMedidaDeMemoria;
    CarpetaTemporal carpeta;
    const auto pico = [&](int filas) {
        const std::string csv = carpeta / ("t" + std::to_string(filas) + ".csv");
        EscribirArchivo(csv, CsvTormentas(filas));
        const FinCli fin = EsperarCli(LanzarCli({{"--batch", csv, "--json=-", "--summary", carpeta / "r.csv"}}));
        EXPECT_EQ(fin.codigo, 0) << filas;
        return fin.memoriaMaximaKb;
    };
    constexpr int kFilas = 100'000;
    const long pequeno = pico(2'000);
    const long grande = pico(kFilas);
    // The summary's rows are about 90 bytes; 300 a row leaves room for the
    // text's growth and its index.
    EXPECT_LT((grande - pequeno) * 1024.0 / kFilas, 300.0) << pequeno << " KB, " << grande << " KB";
}

TEST(CliLoteGrande, MatadoVariasVecesYRepetidoDejaSoloArchivosEnteros) {
    CarpetaTemporal carpeta;
    // 4,400 files: more than one sync of the file system's worth.
    EscribirArchivo(carpeta / "t.csv", CsvTormentas(2200));
    // The first 1,100 rows' files are there already, with older storms: the
    // batch replaces those and makes the others new.
    EscribirArchivo(carpeta / "viejas.csv", CsvTormentas(1100, 90));
    const std::vector<std::string> salidas{"--json", "--swmm"};
    const auto lote = [&](const std::string& dir, const std::string& csv = "t.csv") {
        std::vector<std::string> a{"--batch", carpeta / csv, "--out-dir", dir};
        a.insert(a.end(), salidas.begin(), salidas.end());
        return a;
    };

    // The reference run, and how long a whole run takes.
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(EsperarCli(LanzarCli({lote(carpeta / "ref")})).codigo, 0);
    const auto duracion = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - inicio).count();
    const auto referencia = Contenido(carpeta / "ref");
    ASSERT_EQ(referencia.size(), 4400u);

    // Files of others in the same folder, some with names like the batch's own.
    const std::string dir = carpeta / "d";
    fs::create_directory(dir);
    const std::map<std::string, std::string> ajenos{
        {"notas.txt", "mías\n"},
        {".pluvenco-lote-0123456789abcdeg-1", "no es de un lote"},
        {".pluvenco-lote-0123456789abcdef-1.bak", "tampoco"},
        {".pluvenco-Ab12Cd", "de otro guardado"}};
    for (const auto& [nombre, bytes] : ajenos) EscribirArchivo(dir + "/" + nombre, bytes);
    ASSERT_EQ(EsperarCli(LanzarCli({lote(dir, "viejas.csv")})).codigo, 0);
    auto viejos = Contenido(dir);
    ASSERT_EQ(viejos.size(), 2200u + ajenos.size());

    std::mt19937 azar(20240611);
    int conRestos = 0;
    for (int vez = 0; vez < 5; ++vez) {
        // --force: the files already whole are replaced too, through temporary files.
        auto args = lote(dir);
        args.push_back("--force");
        const pid_t pid = LanzarCli({args});
        // Every other time the kill comes just after a temporary file shows,
        // so that some kills surely leave some; the others at any moment.
        if (vez % 2 == 1) {
            ASSERT_TRUE(DetenerConTemporal(pid, dir));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(azar() % static_cast<unsigned>(duracion)));
        }
        kill(pid, SIGKILL);
        EsperarCli(pid);

        for (const auto& [nombre, bytes] : Contenido(dir)) {
            if (ajenos.count(nombre)) {
                EXPECT_EQ(bytes, ajenos.at(nombre)) << nombre;
            } else if (referencia.count(nombre)) {
                if (bytes != referencia.at(nombre)) {
                    EXPECT_EQ(bytes, viejos[nombre]) << "vez " << vez << ": " << nombre;
                }
            } else {
                EXPECT_TRUE(EsDelLote(nombre)) << nombre;
                ++conRestos;
            }
        }
    }
    EXPECT_GT(conRestos, 0);

    ASSERT_EQ(EsperarCli(LanzarCli({lote(dir)})).codigo, 0);
    auto esperado = referencia;
    esperado.insert(ajenos.begin(), ajenos.end());
    EXPECT_EQ(Contenido(dir), esperado);
}

struct CasoSenal {
    int senal;
    int codigo;
};

class CliLoteInterrumpido : public testing::TestWithParam<CasoSenal> {};

TEST_P(CliLoteInterrumpido, BorraSusTemporalesYSaleConSuCodigo) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", CsvTormentas(8000));
    const std::string dir = carpeta / "d";
    LanzamientoCli l{{"--batch", carpeta / "t.csv", "--out-dir", dir, "--json", "--quiet"}};
    l.errores = carpeta / "errores.txt";
    const pid_t pid = LanzarCli(l);
    // SIGINT while the first files are still temporary; SIGTERM once some
    // rows are in place, so that the count it gives is not 0.
    if (GetParam().senal == SIGINT) {
        ASSERT_TRUE(EsperarArchivoEnCurso(pid, dir, HayTemporal));
    } else {
        for (int i = 0; i < 60000 && !fs::exists(dir + "/t0.json"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(fs::exists(dir + "/t0.json"));
    }
    kill(pid, GetParam().senal);
    EXPECT_EQ(EsperarCli(pid).codigo, GetParam().codigo);

    // One line, and it counts the rows whose file is in place.
    const auto contenido = Contenido(dir);
    EXPECT_EQ(LeerArchivo(carpeta / "errores.txt"),
              "lote interrumpido: " + std::to_string(contenido.size()) + " de 8000 filas escritas\n");
    if (GetParam().senal == SIGTERM) {
        EXPECT_GT(contenido.size(), 0u);
    }
    for (const auto& [nombre, bytes] : contenido) {
        EXPECT_FALSE(EsDelLote(nombre)) << nombre;
        QJsonParseError error{};
        const auto json = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << nombre;
        EXPECT_GE(json.object()["blocks"].toInt(), 6) << nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(Senales, CliLoteInterrumpido,
                         testing::Values(CasoSenal{SIGINT, 130}, CasoSenal{SIGTERM, 143}),
                         [](const testing::TestParamInfo<CasoSenal>& i) {
                             return i.param.senal == SIGINT ? std::string("SIGINT") : std::string("SIGTERM");
                         });

// Files with no name are held open until they are put in place: with few
// descriptors the batch writes some or all of its files through named
// temporary files instead, and makes the very same files.
TEST(CliLoteGrande, ConPocosDescriptoresHaceLosMismosArchivos) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", CsvTormentas(1500));
    const auto lote = [&](const std::string& dir) {
        return std::vector<std::string>{"--batch", carpeta / "t.csv", "--out-dir", dir, "--json", "--swmm"};
    };
    ASSERT_EQ(EsperarCli(LanzarCli({lote(carpeta / "ref")})).codigo, 0);
    const auto referencia = Contenido(carpeta / "ref");
    ASSERT_EQ(referencia.size(), 3000u);
    for (const rlim_t descriptores : {64, 400}) {
        const std::string dir = carpeta / ("d" + std::to_string(descriptores));
        LanzamientoCli l{lote(dir)};
        l.descriptores = descriptores;
        EXPECT_EQ(EsperarCli(LanzarCli(l)).codigo, 0) << descriptores;
        EXPECT_EQ(Contenido(dir), referencia) << descriptores;
    }
}

TEST(CliLoteGrande, OtroLoteEnLaMismaCarpetaNoTocaLosTemporalesDelQueSigue) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "largo.csv", CsvTormentas(8000));
    EscribirArchivo(carpeta / "corto.csv", "name,duration,step\nx,30,5\ny,60,5\n");
    const std::string dir = carpeta / "d";
    // Run twice: the second, with --force, replaces every file through a temporary file.
    const std::vector<std::string> largoArgs{"--batch", carpeta / "largo.csv", "--out-dir", dir, "--json"};
    ASSERT_EQ(EsperarCli(LanzarCli({largoArgs})).codigo, 0);
    auto forzado = largoArgs;
    forzado.push_back("--force");
    const pid_t largo = LanzarCli({forzado});
    ASSERT_TRUE(EsperarTemporal(dir));
    EXPECT_EQ(EsperarCli(LanzarCli({{"--batch", carpeta / "corto.csv", "--out-dir", dir, "--json",
                                     "--a=0", "--b=0", "--c", "1000", "--d=0"}})).codigo, 0);
    EXPECT_EQ(EsperarCli(largo).codigo, 0);

    const auto contenido = Contenido(dir);
    EXPECT_EQ(contenido.size(), 8002u);
    EXPECT_EQ(contenido.count("t7999.json"), 1u);
    EXPECT_EQ(contenido.count("x.json"), 1u);
    for (const auto& par : contenido) EXPECT_FALSE(EsDelLote(par.first)) << par.first;
}

TEST(CliLoteGrande, CarpetaDeSoloLecturaNoRecibeNada) {
    // Tests run as root in CI, where permission bits stop no write: there the
    // program runs as the unprivileged user "nobody".
    CarpetaTemporal carpeta;
    ASSERT_EQ(chmod(carpeta.Ruta().c_str(), 0755), 0);
    EscribirArchivo(carpeta / "t.csv", "name,duration,step\nx,30,5\n");
    ASSERT_EQ(chmod((carpeta / "t.csv").c_str(), 0644), 0);
    const std::string dir = carpeta / "solo-lectura";
    fs::create_directory(dir);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    LanzamientoCli l{{"--batch", carpeta / "t.csv", "--out-dir", dir, "--json", "--a=0", "--b=0", "--c", "1000", "--d=0"}};
    l.errores = carpeta / "errores.txt";
    l.sinPrivilegios = true;
    // The build may sit in a folder "nobody" cannot enter (a clone in a
    // mktemp folder): the program runs from a copy in the test's own folder.
    l.programa = carpeta / "pluvenco-cli";
    fs::copy_file(PLUVENCO_CLI, l.programa);
    ASSERT_EQ(chmod(l.programa.c_str(), 0755), 0);
    const FinCli fin = EsperarCli(LanzarCli(l));
    if (fin.codigo == kSinCambioDeUsuario) GTEST_SKIP() << "root, and the user cannot be changed to nobody";
    EXPECT_EQ(fin.codigo, 1);
    const std::string errores = LeerArchivo(carpeta / "errores.txt");
    EXPECT_NE(errores.find(dir), std::string::npos) << errores;
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST(CliLoteGrande, DiscoQueSeLlenaAMitadNoDejaMediasNiBorraLasHechas) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", CsvTormentas(300));
    const auto lote = [&](const std::string& dir) {
        return std::vector<std::string>{"--batch", carpeta / "t.csv", "--out-dir", dir, "--json", "--swmm"};
    };
    ASSERT_EQ(EjecutarCli(lote(carpeta / "ref")).codigo, 0);
    const auto referencia = Contenido(carpeta / "ref");

    // Files may not grow past 3000 bytes: the small storms fit, the long ones do not.
    constexpr rlim_t kLimite = 3000;
    const auto salida = EnDiscoLleno(kLimite, [&] {
        const auto e = EjecutarCli(lote(carpeta / "d"));
        return std::to_string(e.codigo) + "\n" + e.errores;
    });
    ASSERT_TRUE(salida.has_value());
    EXPECT_EQ(salida->substr(0, 2), "1\n") << *salida;
    EXPECT_NE(salida->find("supera el tamaño máximo de archivo permitido a este programa"), std::string::npos)
        << *salida;

    // A row's two files are written together: both when both fit, else neither.
    const auto escritos = Contenido(carpeta / "d");
    int caben = 0, noCaben = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string fila = "t" + std::to_string(i);
        const std::string json = fila + ".json", dat = fila + ".dat";
        const bool cabe = referencia.at(json).size() <= kLimite && referencia.at(dat).size() <= kLimite;
        for (const std::string& nombre : {json, dat}) {
            if (cabe) {
                EXPECT_EQ(escritos.count(nombre) ? escritos.at(nombre) : "(falta)", referencia.at(nombre)) << nombre;
            } else {
                EXPECT_EQ(escritos.count(nombre), 0u) << nombre;
            }
        }
        ++(cabe ? caben : noCaben);
    }
    EXPECT_GT(caben, 0);
    EXPECT_GT(noCaben, 0);
    for (const auto& par : escritos) EXPECT_FALSE(EsDelLote(par.first)) << par.first;
}

// A small file system of its own, mounted for one test; where mounting is
// not allowed the test is skipped.
class DiscoPequeno {
public:
    DiscoPequeno(const std::string& ruta, const char* tamano) : ruta_(ruta) {
        fs::create_directory(ruta_);
        montado_ = mount("tmpfs", ruta_.c_str(), "tmpfs", 0, (std::string("size=") + tamano).c_str()) == 0;
    }
    ~DiscoPequeno() {
        if (montado_) umount2(ruta_.c_str(), MNT_DETACH);
    }
    bool Montado() const { return montado_; }

private:
    std::string ruta_;
    bool montado_ = false;
};

// A disk that fills up stops the batch at the first file that finds no room:
// one message naming the folder and the rows written whole, exit 1, each
// row's files both in place or neither, and no temporary file.
TEST(CliLoteGrande, DiscoLlenoDetieneElLoteConUnSoloMensaje) {
    CarpetaTemporal carpeta;
    EscribirArchivo(carpeta / "t.csv", CsvTormentas(200));
    const auto lote = [&](const std::string& dir) {
        return std::vector<std::string>{"--batch", carpeta / "t.csv", "--out-dir", dir, "--json", "--swmm", "--quiet"};
    };
    ASSERT_EQ(EjecutarCli(lote(carpeta / "ref")).codigo, 0);
    const auto referencia = Contenido(carpeta / "ref");

    const std::string dir = carpeta / "d";
    DiscoPequeno disco(dir, "128k");
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here (root in a mount namespace of its own is needed)";
    const auto e = EjecutarCli(lote(dir));
    EXPECT_EQ(e.codigo, 1);

    const auto escritos = Contenido(dir);
    int enteras = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string json = "t" + std::to_string(i) + ".json", dat = "t" + std::to_string(i) + ".dat";
        EXPECT_EQ(escritos.count(json), escritos.count(dat)) << json;
        if (escritos.count(json) == 0) continue;
        ++enteras;
        EXPECT_EQ(escritos.at(json), referencia.at(json));
        EXPECT_EQ(escritos.at(dat), referencia.at(dat));
    }
    EXPECT_GT(enteras, 0);
    EXPECT_LT(enteras, 200);
    EXPECT_EQ(static_cast<int>(escritos.size()), 2 * enteras);   // nothing else, no temporary file
    EXPECT_EQ(e.errores, "lote detenido: no queda espacio en " + dir + "; " + std::to_string(enteras) +
                             " de 200 filas escritas\n");
}

}  // namespace
}  // namespace pluvenco::prueba
