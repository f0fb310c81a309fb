// The batch writer on its own: a replaced file keeps its permission bits and
// its owner, a new file gets the usual ones, and no temporary file stays.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <variant>

#include "carpeta_temporal.h"
#include "escritura_lote.h"

namespace pluvenco::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribirBytes;
using prueba::LeerBytes;
using prueba::Permisos;

std::unique_ptr<EscritorLote> Abrir(const std::string& carpeta) {
    auto abierto = EscritorLote::Abrir(carpeta);
    if (const auto* error = std::get_if<ErrorArchivo>(&abierto)) {
        ADD_FAILURE() << error->Mensaje();
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<EscritorLote>>(abierto));
}

TEST(EscritorLote, ElArchivoReemplazadoConservaSusPermisos) {
    CarpetaTemporal carpeta;
    const mode_t mascara = ::umask(022);
    ::umask(mascara);
    const struct {
        const char* nombre;
        mode_t antes;   // 0: the file is new
        mode_t despues;
    } casos[] = {
        {"privado.txt", 0600, 0600},
        {"grupo.dat", 0640, 0640},
        {"ejecutable.json", 0755, 0755},
        {"solo_grupo.csv", 0464, 0464},
        {"abierto.txt", 0666, 0666},   // bits the mask would take: set after the creation
        {"nuevo.inp", 0, 0666 & ~mascara},
    };
    for (const auto& c : casos) {
        if (c.antes == 0) continue;
        EscribirBytes(carpeta / c.nombre, "viejo");
        ASSERT_EQ(::chmod((carpeta / c.nombre).c_str(), c.antes), 0);
    }
    {
        auto escritor = Abrir(carpeta.Ruta());
        ASSERT_TRUE(escritor);
        int fila = 1;
        for (const auto& c : casos) escritor->Escribir(c.nombre, std::string("nuevo ") + c.nombre, fila++);
        EXPECT_TRUE(escritor->Confirmar().empty());
    }
    std::set<std::string> esperados;
    for (const auto& c : casos) {
        EXPECT_EQ(LeerBytes(carpeta / c.nombre), std::string("nuevo ") + c.nombre);
        EXPECT_EQ(Permisos(carpeta / c.nombre), c.despues) << c.nombre;
        esperados.insert(c.nombre);
    }
    // Neither the mark nor a temporary file stays.
    EXPECT_EQ(carpeta.Nombres(), esperados);
}

// The mask is the one the process has when the batch starts, not one seen
// by an earlier batch: under 077 a replaced 0640 file still keeps 0640.
TEST(EscritorLote, LosPermisosSiguenLaMascaraDeCadaLote) {
    CarpetaTemporal carpeta;
    const mode_t anterior = ::umask(022);
    for (const mode_t mascara : {mode_t{022}, mode_t{077}, mode_t{0}}) {
        ::umask(mascara);
        for (const mode_t permisos : {mode_t{0640}, mode_t{0604}, mode_t{0660}}) {
            const std::string nombre = "t" + std::to_string(permisos) + ".json";
            EscribirBytes(carpeta / nombre, "viejo");
            ASSERT_EQ(::chmod((carpeta / nombre).c_str(), permisos), 0);
            auto escritor = Abrir(carpeta.Ruta());
            ASSERT_TRUE(escritor);
            escritor->Escribir(nombre, "nuevo " + std::to_string(mascara), 1);
            EXPECT_TRUE(escritor->Confirmar().empty());
            EXPECT_EQ(LeerBytes(carpeta / nombre), "nuevo " + std::to_string(mascara));
            EXPECT_EQ(Permisos(carpeta / nombre), permisos) << "máscara " << mascara;
        }
    }
    ::umask(anterior);
}

TEST(EscritorLote, ElArchivoReemplazadoConservaSuDueno) {
    if (::geteuid() != 0) GTEST_SKIP() << "solo el administrador puede dar un archivo a otro usuario";
    CarpetaTemporal carpeta;
    constexpr uid_t kOtro = 4321;
    constexpr gid_t kOtroGrupo = 4322;
    EscribirBytes(carpeta / "ajeno.txt", "viejo");
    ASSERT_EQ(::chown((carpeta / "ajeno.txt").c_str(), kOtro, kOtroGrupo), 0);
    ASSERT_EQ(::chmod((carpeta / "ajeno.txt").c_str(), 0640), 0);
    {
        auto escritor = Abrir(carpeta.Ruta());
        ASSERT_TRUE(escritor);
        escritor->Escribir("ajeno.txt", "nuevo", 1);
        escritor->Escribir("propio.txt", "nuevo", 2);
        EXPECT_TRUE(escritor->Confirmar().empty());
    }
    struct stat ajeno {}, propio {};
    ASSERT_EQ(::stat((carpeta / "ajeno.txt").c_str(), &ajeno), 0);
    ASSERT_EQ(::stat((carpeta / "propio.txt").c_str(), &propio), 0);
    EXPECT_EQ(ajeno.st_uid, kOtro);
    EXPECT_EQ(ajeno.st_gid, kOtroGrupo);
    EXPECT_EQ(ajeno.st_mode & 07777, 0640u);
    EXPECT_EQ(propio.st_uid, ::geteuid());
    EXPECT_EQ(LeerBytes(carpeta / "ajeno.txt"), "nuevo");
}

TEST(EscritorLote, UnaCarpetaComoDestinoFallaConSuFilaYNoToca) {
    CarpetaTemporal carpeta;
    ASSERT_EQ(::mkdir((carpeta / "t.json").c_str(), 0755), 0);
    std::vector<FalloLote> fallos;
    {
        auto escritor = Abrir(carpeta.Ruta());
        ASSERT_TRUE(escritor);
        escritor->Escribir("t.json", "{}", 7);
        escritor->Escribir("u.json", "{}", 8);
        fallos = escritor->Confirmar();
    }
    ASSERT_EQ(fallos.size(), 1u);
    EXPECT_EQ(fallos[0].fila, 7);
    EXPECT_EQ(fallos[0].error.ruta, carpeta / "t.json");
    EXPECT_EQ(fallos[0].error.motivo, "es una carpeta");
    EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"t.json", "u.json"}));
}

// A file with no write bit for anyone (protected even from root, who runs the
// tests) fails with its row, whose other files are dropped, written before it
// or after; the next row is written.
TEST(EscritorLote, UnArchivoProtegidoDejaSinEscribirTodaSuFila) {
    CarpetaTemporal carpeta;
    EscribirBytes(carpeta / "a.json", "viejo json");
    ASSERT_EQ(::chmod((carpeta / "a.json").c_str(), 0444), 0);
    EscribirBytes(carpeta / "a.dat", "viejo dat");
    std::vector<FalloLote> fallos;
    int escritas = 0;
    {
        auto escritor = Abrir(carpeta.Ruta());
        ASSERT_TRUE(escritor);
        escritor->Escribir("a.dat", "nuevo", 5);
        escritor->Escribir("a.json", "nuevo", 5);
        escritor->Escribir("a.txt", "nuevo", 5);
        escritor->Escribir("b.json", "nuevo", 6);
        fallos = escritor->Confirmar();
        escritas = escritor->FilasEscritas();
    }
    ASSERT_EQ(fallos.size(), 1u);
    EXPECT_EQ(fallos[0].fila, 5);
    EXPECT_EQ(fallos[0].error.Mensaje(), "No se pudo guardar el archivo " + (carpeta / "a.json") + ": es de solo lectura");
    EXPECT_EQ(escritas, 1);
    EXPECT_EQ(LeerBytes(carpeta / "a.json"), "viejo json");
    EXPECT_EQ(Permisos(carpeta / "a.json"), 0444u);
    EXPECT_EQ(LeerBytes(carpeta / "a.dat"), "viejo dat");
    EXPECT_EQ(LeerBytes(carpeta / "b.json"), "nuevo");
    EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"a.dat", "a.json", "b.json"}));
}

}  // namespace
}  // namespace pluvenco::cli

namespace pluvenco::cli {
namespace {

time_t Modificado(const std::string& ruta) {
    struct stat info {};
    ::stat(ruta.c_str(), &info);
    return info.st_mtime;
}

// A rerun leaves the files whose bytes are the same untouched (their time
// too) and counts their rows as written; a changed file is replaced with its
// row; with `reescribir` every file is written again.
TEST(EscritorLote, UnArchivoIgualSeDejaSinTocarSalvoQueSePidaReescribir) {
    const struct {
        bool reescribir;
        time_t igual;      // time of a.json afterwards: 1000 untouched
        int sinCambios;
    } casos[] = {{false, 1000, 1}, {true, 0, 0}};
    for (const auto& c : casos) {
        CarpetaTemporal carpeta;
        for (const char* n : {"a.json", "b.json", "b.dat"}) {
            EscribirBytes(carpeta / n, "igual");
            const timespec antes[2] = {{1000, 0}, {1000, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, (carpeta / n).c_str(), antes, 0), 0);
        }
        int escritas = 0, sinCambios = 0;
        {
            auto abierto = EscritorLote::Abrir(carpeta.Ruta(), c.reescribir);
            ASSERT_TRUE(std::holds_alternative<std::unique_ptr<EscritorLote>>(abierto));
            auto& escritor = std::get<std::unique_ptr<EscritorLote>>(abierto);
            escritor->Escribir("a.json", "igual", 1);
            escritor->Escribir("b.json", "igual", 2);
            escritor->Escribir("b.dat", "otro", 2);
            EXPECT_TRUE(escritor->Confirmar().empty());
            escritas = escritor->FilasEscritas();
            sinCambios = escritor->FilasSinCambios();
        }
        EXPECT_EQ(escritas, 2);
        EXPECT_EQ(sinCambios, c.sinCambios);
        if (c.igual != 0) {
            EXPECT_EQ(Modificado(carpeta / "a.json"), c.igual);
            EXPECT_EQ(Modificado(carpeta / "b.json"), c.igual);
        } else {
            EXPECT_NE(Modificado(carpeta / "a.json"), 1000);
        }
        EXPECT_NE(Modificado(carpeta / "b.dat"), 1000);
        EXPECT_EQ(LeerBytes(carpeta / "b.dat"), "otro");
        EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"a.json", "b.json", "b.dat"}));
    }
}

}  // namespace
}  // namespace pluvenco::cli
