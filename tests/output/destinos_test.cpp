// Saves to what is not a plain file (a pipe, a character device) go straight
// through; a save that would not change a file leaves it alone; the renames
// that put a set in place take a free name in one call and still refuse what
// was put at the name meanwhile.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <set>
#include <string>

#include "archivo_seguro.h"
#include "archivo_temporal.h"
#include "carpeta_temporal.h"
#include "escritura_directa.h"

namespace pluvenco {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribirBytes;
using prueba::LeerBytes;

const std::string kViejo = "viejo\r\n";

// What a reader of the pipe gets until the writer closes it.
std::future<std::string> Leer(const std::string& tuberia) {
    return std::async(std::launch::async, [tuberia] {
        const int fd = ::open(tuberia.c_str(), O_RDONLY | O_CLOEXEC);
        std::string leido;
        char trozo[4096];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, trozo, sizeof trozo)) > 0;) leido.append(trozo, n);
        if (fd >= 0) ::close(fd);
        return leido;
    });
}

timespec Modificado(const std::string& ruta) {
    struct stat info {};
    ::stat(ruta.c_str(), &info);
    return info.st_mtim;
}

void Envejecer(const std::string& ruta) {
    const timespec antes[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ruta.c_str(), antes, 0), 0);
}

TEST(EscrituraDirecta, UnaTuberiaConLectorRecibeLosBytesSinTemporales) {
    CarpetaTemporal carpeta;
    const std::string tuberia = carpeta / "tubo";
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    auto leido = Leer(tuberia);
    GuardadoConjunto guardado;
    ASSERT_FALSE(guardado.Anadir(carpeta / "serie.dat", "serie\r\n"));
    ASSERT_FALSE(guardado.Anadir(tuberia, "por la tubería\n"));
    ASSERT_FALSE(guardado.Confirmar());
    EXPECT_EQ(leido.get(), "por la tubería\n");
    EXPECT_EQ(LeerBytes(carpeta / "serie.dat"), "serie\r\n");
    EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"serie.dat", "tubo"}));
}

// A pipe nobody reads and a device that refuses writes fail the whole set:
// the plain file saved with them keeps its old bytes, and no temporary stays.
TEST(EscrituraDirecta, SinLectorODispositivoLlenoNadaDelConjuntoCambia) {
    CarpetaTemporal carpeta;
    ASSERT_EQ(::mkfifo((carpeta / "tubo").c_str(), 0600), 0);
    const struct {
        std::string ruta;
        std::string motivo;
    } casos[] = {
        {carpeta / "tubo", kMotivoSinLector},
        {"/dev/full", MotivoDeError(ENOSPC)},
    };
    for (const auto& c : casos) {
        EscribirBytes(carpeta / "serie.dat", kViejo);
        const auto inicio = std::chrono::steady_clock::now();
        GuardadoConjunto guardado;
        ResultadoEscritura error = guardado.Anadir(carpeta / "serie.dat", "serie nueva\r\n");
        ASSERT_FALSE(error) << error->Mensaje();
        error = guardado.Anadir(c.ruta, "bytes");
        if (!error) error = guardado.Confirmar();
        ASSERT_TRUE(error) << c.ruta;
        EXPECT_EQ(error->ruta, c.ruta);
        EXPECT_EQ(error->motivo, c.motivo);
        // Waits for a reader a while, never for ever.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, kEsperaLector + std::chrono::seconds(3));
        EXPECT_EQ(LeerBytes(carpeta / "serie.dat"), kViejo) << c.ruta;
        EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"serie.dat", "tubo"})) << c.ruta;
    }
}

TEST(EscrituraDirecta, DevNullAceptaYNoEsUnArchivoQueSustituir) {
    ASSERT_FALSE(EscribirArchivoCompleto("/dev/null", "nada"));
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Same bytes: the file is not touched (its time stays); other bytes of the
// same size, or a rewrite asked for, replace it.
TEST(SinCambios, SoloSeReescribeLoQueCambiaOLoQueSePide) {
    const struct {
        std::string nuevo;
        bool reescribir;
        bool tocado;
    } casos[] = {
        {kViejo, false, false},
        {"VIEJO\r\n", false, true},
        {kViejo + "x", false, true},
        {kViejo, true, true},
    };
    for (const auto& c : casos) {
        CarpetaTemporal carpeta;
        const std::string ruta = carpeta / "informe.txt";
        EscribirBytes(ruta, kViejo);
        Envejecer(ruta);
        ASSERT_FALSE(EscribirArchivoCompleto(ruta, c.nuevo, c.reescribir));
        EXPECT_EQ(LeerBytes(ruta), c.nuevo);
        EXPECT_EQ(Modificado(ruta).tv_sec != 1000000000, c.tocado) << c.nuevo << c.reescribir;
        EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{"informe.txt"});
    }
}

// A name free when looked at and taken meanwhile: the file there is
// replaced as any other (and removed), never left as a stray temporary; a
// link there, where links are refused, stays and the change fails. The same
// for a written temporary file and for a file with no name yet.
TEST(CambiarJuntos, UnNombreOcupadoEntretantoSeSustituyeOSeRechazaSiEsEnlace) {
    enum class Ocupado { No, PorArchivo, PorEnlace };
    const struct {
        Ocupado ocupado;
        bool sinNombre;
    } casos[] = {{Ocupado::No, false},        {Ocupado::PorArchivo, false}, {Ocupado::PorEnlace, false},
                 {Ocupado::No, true},         {Ocupado::PorArchivo, true},  {Ocupado::PorEnlace, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.ocupado)) + (c.sinNombre ? " sin nombre" : " con nombre"));
        CarpetaTemporal carpeta;
        const int fd = ::open(carpeta.Ruta().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        int sinNombre = -1;
        if (c.sinNombre) {
            sinNombre = CrearArchivoSinNombre(fd);
            ASSERT_GE(sinNombre, 0);
            ASSERT_TRUE(EscribirTodo(sinNombre, "nuevo"));
        } else {
            EscribirBytes(carpeta / ".nuevo", "nuevo");
        }
        EscribirBytes(carpeta / "otro", "otro");
        if (c.ocupado == Ocupado::PorEnlace) {
            ASSERT_EQ(::symlink("otro", (carpeta / "x.json").c_str()), 0);
        } else if (c.ocupado == Ocupado::PorArchivo) {
            EscribirBytes(carpeta / "x.json", kViejo);
        }
        const auto fallo = CambiarJuntos({{fd, ".nuevo", "x.json", false, true, sinNombre}});
        if (sinNombre >= 0) ::close(sinNombre);
        ::close(fd);
        const bool enlace = c.ocupado == Ocupado::PorEnlace;
        EXPECT_EQ(fallo.has_value(), enlace);
        if (fallo) {
            EXPECT_EQ(fallo->error, ELOOP);
        }
        struct stat info {};
        ASSERT_EQ(::lstat((carpeta / "x.json").c_str(), &info), 0);
        EXPECT_EQ(S_ISLNK(info.st_mode), enlace);
        EXPECT_EQ(LeerBytes(carpeta / "otro"), "otro");
        if (!enlace) EXPECT_EQ(LeerBytes(carpeta / "x.json"), "nuevo");
        EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"otro", "x.json"}));
    }
}

// A set whose last change fails takes back the free name a file with no
// name took before it: the set is all or nothing.
TEST(CambiarJuntos, UnArchivoSinNombreSeRetiraSiOtroDelConjuntoFalla) {
    CarpetaTemporal carpeta;
    const int fd = ::open(carpeta.Ruta().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const int sinNombre = CrearArchivoSinNombre(fd);
    ASSERT_GE(sinNombre, 0);
    ASSERT_TRUE(EscribirTodo(sinNombre, "nuevo"));
    EscribirBytes(carpeta / ".dat", "dat");
    ASSERT_EQ(::symlink("ajeno", (carpeta / "x.dat").c_str()), 0);
    const auto fallo = CambiarJuntos(
        {{fd, ".json", "x.json", false, true, sinNombre}, {fd, ".dat", "x.dat", false, true}});
    ::close(sinNombre);
    ::close(fd);
    ASSERT_TRUE(fallo.has_value());
    EXPECT_EQ(fallo->indice, 1u);
    EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{"x.dat"});
}

bool SigintRetenida() {
    sigset_t actual;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &actual);
    return sigismember(&actual, SIGINT) == 1;
}

// A batch holds the signals once around many sets: a set's own hold inside
// it must not let them through when it ends.
TEST(SinInterrupciones, UnaRetencionDentroDeOtraNoLiberaAntesDeTiempo) {
    ASSERT_FALSE(SigintRetenida());
    {
        const SinInterrupciones fuera;
        EXPECT_TRUE(SigintRetenida());
        { const SinInterrupciones dentro; }
        EXPECT_TRUE(SigintRetenida());
    }
    EXPECT_FALSE(SigintRetenida());
}

}  // namespace
}  // namespace pluvenco
