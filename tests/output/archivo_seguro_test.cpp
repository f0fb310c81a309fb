// Saving never leaves a half file: a failed save leaves no temporary file
// and the existing target exactly as it was. Tests run as root, so the
// failures are real ones (a missing folder, a folder as target, a file-size
// limit); the only permission bits that stop root are a file's with no write
// bit at all, which the saves treat as the user's protection.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "archivo_seguro.h"
#include "archivo_temporal.h"
#include "carpeta_temporal.h"
#include "disco_lleno.h"
#include "enlace_ajeno.h"
#include "informe.h"
#include "proceso_hijo.h"
#include "serie_swmm.h"
#include "sin_cambios.h"

namespace {
std::atomic<int> llamadasUmask{0};
}  // namespace

// Every call to umask in this program comes here, so that a test can tell
// whether a save changed the process's file-creation mask: the mask is
// shared by every thread, and the batch saves from a thread of its own.
extern "C" mode_t umask(mode_t mascara) noexcept {
    ++llamadasUmask;
    return static_cast<mode_t>(::syscall(SYS_umask, mascara));
}

namespace pluvenco {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribirBytes;
using prueba::LeerBytes;
using prueba::Permisos;

// A storm of 150 blocks: a report of several kilobytes.
TormentaCalculada Larga() {
    TormentaCalculada t;
    t.duracion = 1500;
    t.paso = 10;
    for (int k = 1; k <= 150; ++k) t.hietograma.push_back(k * 0.25);
    t.calculados = t.hietograma;
    return t;
}

const std::string kAntiguo = "contenido anterior\r\n";

TEST(ErrorArchivo, MensajeNombraLaRutaYElMotivo) {
    const ErrorArchivo e{"/datos/lluvia.dat", "la carpeta no existe"};
    EXPECT_EQ(e.Mensaje(), "No se pudo guardar el archivo /datos/lluvia.dat: la carpeta no existe");
}

TEST(ArchivoSeguro, CreaUnArchivoNuevoSinDejarNadaMas) {
    CarpetaTemporal carpeta;
    const mode_t anterior = ::umask(022);
    const ResultadoEscritura r = EscribirArchivoCompleto(carpeta / "nuevo.txt", "abc\r\n");
    ::umask(anterior);
    ASSERT_FALSE(r.has_value()) << r->Mensaje();
    EXPECT_EQ(LeerBytes(carpeta / "nuevo.txt"), "abc\r\n");
    EXPECT_EQ(Permisos(carpeta / "nuevo.txt"), 0644u);
    EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{"nuevo.txt"});
}

// The mask as the kernel reports it, read again each time it is asked.
TEST(ArchivoSeguro, LaMascaraSeLeeSinCambiarla) {
    const mode_t anterior = ::umask(027);
    EXPECT_EQ(MascaraDelProceso(), mode_t{027});
    ::umask(0);
    EXPECT_EQ(MascaraDelProceso(), mode_t{0});
    ::umask(anterior);
    EXPECT_EQ(MascaraDelProceso(), anterior);
}

// A file holds the bytes a save would give it only when it has them all and
// nothing more, whatever size its stat said.
TEST(ArchivoSeguro, MismoContenidoSoloConLosMismosBytes) {
    CarpetaTemporal carpeta;
    const std::string grande(200000, 'x');
    const struct {
        std::string archivo;   // what the file holds
        off_t tamano;          // the size its stat gave
        std::string bytes;     // what the save would write
        bool igual;
    } casos[] = {
        {"abc\r\n", 5, "abc\r\n", true},
        {"", 0, "", true},
        {grande, 200000, grande, true},
        {"abd\r\n", 5, "abc\r\n", false},
        {"abc\r\nmas", 5, "abc\r\n", false},   // grew after its stat
        {"abc", 5, "abc\r\n", false},            // shrank after its stat
        {"abc\r\n", 6, "abc\r\n", false},
        {grande + "y", 200000, grande, false},
    };
    const int carpetaFd = ::open(carpeta.Ruta().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(carpetaFd, 0);
    for (const auto& c : casos) {
        EscribirBytes(carpeta / "t.json", c.archivo);
        EXPECT_EQ(MismoContenido(carpetaFd, "t.json", c.tamano, c.bytes), c.igual)
            << c.archivo.size() << " bytes, tamaño " << c.tamano;
    }
    EXPECT_FALSE(MismoContenido(carpetaFd, "no_existe.json", 0, ""));
    ::close(carpetaFd);
}

TEST(ArchivoSeguro, LaMascaraDelProcesoSoloSeLeeYElNucleoLaAplica) {
    CarpetaTemporal carpeta;
    EscribirBytes(carpeta / "viejo.txt", kAntiguo);
    ASSERT_EQ(::chmod((carpeta / "viejo.txt").c_str(), 0604), 0);
    const mode_t anterior = ::umask(027);
    const int antes = llamadasUmask;
    const ResultadoEscritura nuevo = EscribirArchivoCompleto(carpeta / "nuevo.txt", "abc\r\n");
    const ResultadoEscritura viejo = EscribirArchivoCompleto(carpeta / "viejo.txt", "abc\r\n");
    const int llamadas = llamadasUmask - antes;
    const mode_t durante = ::umask(anterior);
    ASSERT_FALSE(nuevo.has_value()) << nuevo->Mensaje();
    ASSERT_FALSE(viejo.has_value()) << viejo->Mensaje();
    // Not even changed and put back: another thread would see the change.
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(durante, 027u);
    EXPECT_EQ(Permisos(carpeta / "nuevo.txt"), 0640u);
    EXPECT_EQ(Permisos(carpeta / "viejo.txt"), 0604u);
    EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"nuevo.txt", "viejo.txt"}));
}

TEST(ArchivoSeguro, ReemplazaTodoElContenidoYConservaLosPermisos) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "serie.dat";
    EscribirBytes(ruta, std::string(10000, 'v'));  // longer than the new content
    ASSERT_EQ(::chmod(ruta.c_str(), 0604), 0);

    const ResultadoEscritura r = EscribirSerieSWMM(ruta, Larga());
    ASSERT_FALSE(r.has_value()) << r->Mensaje();
    EXPECT_EQ(LeerBytes(ruta), ContenidoSerieSWMM(Larga()));
    EXPECT_EQ(Permisos(ruta), 0604u);
    EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{"serie.dat"});
}

TEST(ArchivoSeguro, UnEnlaceSigueSiendoEnlaceYSeReemplazaSuArchivo) {
    CarpetaTemporal carpeta;
    ASSERT_EQ(::mkdir((carpeta / "real").c_str(), 0755), 0);
    const std::string archivo = carpeta / "real/serie.dat";
    EscribirBytes(archivo, kAntiguo);
    ASSERT_EQ(::symlink(archivo.c_str(), (carpeta / "enlace.dat").c_str()), 0);

    ASSERT_FALSE(EscribirArchivoCompleto(carpeta / "enlace.dat", "nuevo\r\n").has_value());
    struct stat info {};
    ASSERT_EQ(::lstat((carpeta / "enlace.dat").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(LeerBytes(archivo), "nuevo\r\n");
    EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"enlace.dat", "real"}));
}

// The user's own links: a chain of them is followed; a link that names
// nothing, names a folder or never ends is refused, and nothing changes.
TEST(ArchivoSeguro, EnlacesPropiosQueNoLlevanAUnArchivoSeRechazan) {
    CarpetaTemporal carpeta;
    ASSERT_EQ(::mkdir((carpeta / "real").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((carpeta / "real/sub").c_str(), 0755), 0);
    const std::string archivo = carpeta / "real/serie.dat";
    EscribirBytes(archivo, kAntiguo);
    const struct {
        const char* nombre;
        std::string texto;
    } enlaces[] = {
        {"cadena", "propio"},   // relative, to the next one
        {"propio", "real/serie.dat"},
        {"hueco", carpeta / "real/no-existe.dat"},
        {"sin-carpeta", carpeta / "nada/serie.dat"},
        {"a-carpeta", carpeta / "real/sub"},
        {"a-carpeta-barra", "real/sub/"},
        {"archivo-barra", "real/serie.dat/"},
        {"bucle1", "bucle2"},
        {"bucle2", "bucle1"},
    };
    for (const auto& e : enlaces) ASSERT_TRUE(prueba::PlantarEnlace(e.texto, carpeta / e.nombre)) << e.nombre;

    const struct {
        const char* nombre;
        const char* motivo;   // "" when the save goes through
    } casos[] = {
        {"hueco", "es un enlace a un archivo que no existe"},
        {"sin-carpeta", "es un enlace a un archivo que no existe"},
        {"a-carpeta", "es un enlace a una carpeta"},
        {"a-carpeta-barra", "es un enlace a una carpeta"},
        {"archivo-barra", "una parte de la ruta no es una carpeta"},
        {"bucle1", "es una cadena de enlaces demasiado larga o que vuelve sobre sí misma"},
        {"cadena", ""},
    };
    for (const auto& c : casos) {
        const std::string ruta = carpeta / c.nombre;
        const ResultadoEscritura r = EscribirArchivoCompleto(ruta, "nuevo\r\n");
        if (*c.motivo == '\0') {
            EXPECT_FALSE(r.has_value()) << r->Mensaje();
            EXPECT_EQ(LeerBytes(archivo), "nuevo\r\n");
        } else {
            ASSERT_TRUE(r.has_value()) << c.nombre;
            EXPECT_EQ(r->Mensaje(), "No se pudo guardar el archivo " + ruta + ": " + c.motivo);
            EXPECT_EQ(LeerBytes(archivo), kAntiguo) << c.nombre;
        }
    }
    // Every link is still there as it was, and no file appeared anywhere.
    for (const auto& e : enlaces) EXPECT_EQ(prueba::TextoEnlace(carpeta / e.nombre), e.texto) << e.nombre;
    std::set<std::string> nombres{"real"};
    for (const auto& e : enlaces) nombres.insert(e.nombre);
    EXPECT_EQ(carpeta.Nombres(), nombres);
    EXPECT_EQ(std::filesystem::is_empty(carpeta / "real/sub"), true);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta / "real"),
                            std::filesystem::directory_iterator()), 2);
}

// Links another user planted: followed only where the kernel's rule for
// shared folders would follow them.
TEST(ArchivoSeguro, EnlaceDeOtroUsuarioSoloSeSigueDondeElNucleoLoSeguiria) {
    const auto otro = prueba::OtroUsuario();
    if (!otro) GTEST_SKIP() << prueba::kSinOtroUsuario;
    CarpetaTemporal carpeta;
    const std::string privada = carpeta / "privada";
    ASSERT_TRUE(prueba::CrearCarpeta(privada, 0700));
    ASSERT_TRUE(prueba::CrearCarpeta(carpeta / "compartida", 01777));   // like /tmp
    ASSERT_TRUE(prueba::CrearCarpeta(carpeta / "abierta", 0777));       // no sticky bit
    ASSERT_TRUE(prueba::CrearCarpeta(carpeta / "pegajosa", 01775));     // not writable by others
    ASSERT_TRUE(prueba::CrearCarpeta(carpeta / "de-nobody", 01777, otro));

    const std::string ajeno = "es un enlace de otro usuario en una carpeta compartida";
    const struct {
        const char* enlace;
        std::optional<prueba::Usuario> dueno;
        const char* siguiente;   // a link this one names instead of the file, or null
        std::string motivo;      // "" when the link is followed
    } casos[] = {
        {"compartida/ajeno", otro, nullptr, ajeno},
        {"compartida/propio", std::nullopt, nullptr, ""},
        {"abierta/ajeno", otro, nullptr, ""},
        {"pegajosa/ajeno", otro, nullptr, ""},
        {"de-nobody/ajeno", otro, nullptr, ""},   // the folder owner's own link
        {"privada/cadena", std::nullopt, "compartida/otro-ajeno", "lleva a " + (carpeta / "compartida/otro-ajeno") +
                                                                  ", un enlace de otro usuario en una carpeta compartida"},
    };
    int n = 0;
    for (const auto& c : casos) {
        // Each link names a private file of its own, as root's own files are.
        const std::string archivo = privada + "/secreto" + std::to_string(n++);
        EscribirBytes(archivo, kAntiguo);
        ASSERT_EQ(::chmod(archivo.c_str(), 0600), 0);
        const std::string enlace = carpeta / c.enlace;
        std::string texto = archivo;
        if (c.siguiente != nullptr) {
            ASSERT_TRUE(prueba::PlantarEnlace(archivo, carpeta / c.siguiente, otro));
            texto = carpeta / c.siguiente;
        }
        ASSERT_TRUE(prueba::PlantarEnlace(texto, enlace, c.dueno));

        const ResultadoEscritura r = EscribirArchivoCompleto(enlace, "de la tormenta\r\n");
        if (c.motivo.empty()) {
            EXPECT_FALSE(r.has_value()) << c.enlace << ": " << r->Mensaje();
            EXPECT_EQ(LeerBytes(archivo), "de la tormenta\r\n") << c.enlace;
        } else {
            ASSERT_TRUE(r.has_value()) << c.enlace;
            EXPECT_EQ(r->ruta, enlace);
            EXPECT_EQ(r->motivo, c.motivo);
            EXPECT_EQ(LeerBytes(archivo), kAntiguo) << c.enlace;
        }
        EXPECT_EQ(Permisos(archivo), 0600u) << c.enlace;
        EXPECT_EQ(prueba::DuenoDe(archivo), 0u) << c.enlace;
        EXPECT_EQ(prueba::TextoEnlace(enlace), texto) << c.enlace;
        EXPECT_EQ(prueba::DuenoDe(enlace), c.dueno ? c.dueno->uid : 0u) << c.enlace;
    }
    // No temporary file was left beside a link or a file.
    for (const char* sub : {"privada", "compartida", "abierta", "pegajosa", "de-nobody"}) {
        for (const auto& e : std::filesystem::directory_iterator(carpeta / sub)) {
            EXPECT_NE(e.path().filename().string().rfind(".pluvenco", 0), 0u) << e.path();
        }
    }
}

TEST(ArchivoSeguro, UnaCarpetaQueNoExisteDaErrorSinEscribirNada) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "no-existe/informe.txt";
    const ResultadoEscritura r = EscribirInforme(ruta, Larga(), {}, {});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->ruta, ruta);
    EXPECT_EQ(r->motivo, "la carpeta no existe");
    EXPECT_TRUE(carpeta.Nombres().empty());
}

TEST(ArchivoSeguro, NoSustituyeNiUnaCarpetaNiOtroArchivoEspecial) {
    CarpetaTemporal carpeta;
    ASSERT_EQ(::mkdir((carpeta / "carpeta").c_str(), 0755), 0);
    EscribirBytes(carpeta / "carpeta/dentro.txt", kAntiguo);
    ASSERT_EQ(::mkfifo((carpeta / "tuberia").c_str(), 0644), 0);

    const struct {
        std::string ruta;
        const char* motivo;
    } casos[] = {
        {carpeta / "carpeta", "es una carpeta"},
        {carpeta / "carpeta/", "es una carpeta"},
        {carpeta / "tuberia", "es una tubería que nadie lee"},
        {"", "no se ha indicado ningún nombre de archivo"},
    };
    for (const auto& c : casos) {
        const ResultadoEscritura r = EscribirSerieSWMM(c.ruta, Larga());
        ASSERT_TRUE(r.has_value()) << c.ruta;
        EXPECT_EQ(r->ruta, c.ruta);
        EXPECT_EQ(r->motivo, c.motivo) << c.ruta;
    }
    struct stat info {};
    ASSERT_EQ(::stat((carpeta / "carpeta").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(LeerBytes(carpeta / "carpeta/dentro.txt"), kAntiguo);
    EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"carpeta", "tuberia"}));
}

// The reason a report save gives on a disk that fills up past `limite`
// bytes: "" when the save succeeded, "fallo del proceso" when the child failed.
std::string GuardarConLimite(const std::string& ruta, rlim_t limite) {
    const auto motivo = prueba::EnDiscoLleno(limite, [&] {
        const ResultadoEscritura r = EscribirInforme(ruta, Larga(), {}, {});
        return r ? r->motivo : std::string();
    });
    return motivo.value_or("fallo del proceso");
}

// A file-size limit stops the save part-way as a full disk would; the
// reason says which of the two it is.
constexpr const char* kMotivoLimite = "supera el tamaño máximo de archivo permitido a este programa";

TEST(ArchivoSeguro, UnDiscoLlenoAMitadDejaElArchivoAnteriorIntacto) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "informe.txt";
    EscribirBytes(ruta, kAntiguo);
    ASSERT_EQ(::chmod(ruta.c_str(), 0640), 0);
    ASSERT_GT(ContenidoInforme(Larga(), {}, {}).size(), 4096u);

    EXPECT_EQ(GuardarConLimite(ruta, 4096), kMotivoLimite);
    EXPECT_EQ(LeerBytes(ruta), kAntiguo);
    EXPECT_EQ(Permisos(ruta), 0640u);
    EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{"informe.txt"});

    // With room enough the same save goes through and replaces the file.
    EXPECT_EQ(GuardarConLimite(ruta, 1 << 20), "");
    EXPECT_EQ(LeerBytes(ruta), ContenidoInforme(Larga(), {}, {}));
    EXPECT_EQ(Permisos(ruta), 0640u);
    EXPECT_EQ(carpeta.Nombres(), std::set<std::string>{"informe.txt"});
}

TEST(ArchivoSeguro, UnDiscoLlenoAMitadNoDejaUnArchivoNuevoAMedias) {
    CarpetaTemporal carpeta;
    EXPECT_EQ(GuardarConLimite(carpeta / "informe.txt", 4096), kMotivoLimite);
    EXPECT_TRUE(carpeta.Nombres().empty());
}

// A file with no write bit for anyone is protected even for root, who runs
// these tests and whom the system lets write anything: its bits are the only
// protection a test as root can see. A file with some write bit is saved as before.
TEST(ArchivoSeguro, UnArchivoSinPermisoDeEscrituraNoSeSustituye) {
    CarpetaTemporal carpeta;
    const struct {
        mode_t permisos;
        bool protegido;
    } casos[] = {{0444, true}, {0400, true}, {0555, true}, {0644, false}, {0464, false}, {0602, false}};
    for (const auto& c : casos) {
        const std::string ruta = carpeta / ("f" + std::to_string(c.permisos));
        EscribirBytes(ruta, kAntiguo);
        ASSERT_EQ(::chmod(ruta.c_str(), c.permisos), 0);
        const ResultadoEscritura r = EscribirArchivoCompleto(ruta, "nuevo\r\n");
        if (c.protegido) {
            ASSERT_TRUE(r.has_value()) << ruta;
            EXPECT_EQ(r->Mensaje(), "No se pudo guardar el archivo " + ruta + ": es de solo lectura");
            EXPECT_EQ(LeerBytes(ruta), kAntiguo) << ruta;
        } else {
            EXPECT_FALSE(r.has_value()) << r->Mensaje();
            EXPECT_EQ(LeerBytes(ruta), "nuevo\r\n") << ruta;
        }
        EXPECT_EQ(Permisos(ruta), c.permisos) << ruta;
    }
    EXPECT_EQ(carpeta.Nombres().size(), std::size(casos));   // no temporary file
}

// Runs `trabajo` as the user "nobody" in a child process; its text, or
// nothing when the child could not become nobody.
std::optional<std::string> ComoNadie(const prueba::Usuario& nadie, const std::function<std::string()>& trabajo) {
    return prueba::EnProcesoHijo(
        [&nadie] { return ::setgroups(0, nullptr) == 0 && ::setgid(nadie.gid) == 0 && ::setuid(nadie.uid) == 0; },
        trabajo);
}

// Another user's file in a folder everybody may write: the folder would let
// the save replace it, but the user may not write the file itself.
TEST(ArchivoSeguro, ElArchivoDeOtroUsuarioQueNoPuedeEscribirNoSeSustituye) {
    const auto nadie = prueba::OtroUsuario();
    if (!nadie) GTEST_SKIP() << prueba::kSinOtroUsuario;
    CarpetaTemporal carpeta;
    ASSERT_EQ(::chmod(carpeta.Ruta().c_str(), 0777), 0);
    const std::string ajeno = carpeta / "de-root.dat", propio = carpeta / "de-nobody.dat";
    for (const std::string& ruta : {ajeno, propio}) {
        EscribirBytes(ruta, kAntiguo);
        ASSERT_EQ(::chmod(ruta.c_str(), 0644), 0);
    }
    ASSERT_EQ(::chown(propio.c_str(), nadie->uid, nadie->gid), 0);

    const auto motivos = ComoNadie(*nadie, [&] {
        std::string texto;
        for (const std::string& ruta : {ajeno, propio}) {
            const ResultadoEscritura r = EscribirArchivoCompleto(ruta, "nuevo\r\n");
            texto += (r ? r->motivo : std::string("bien")) + "\n";
        }
        return texto;
    });
    if (!motivos) GTEST_SKIP() << "the user cannot be changed to nobody here";
    EXPECT_EQ(*motivos, "es de solo lectura\nbien\n");
    EXPECT_EQ(LeerBytes(ajeno), kAntiguo);
    EXPECT_EQ(prueba::DuenoDe(ajeno), 0u);
    EXPECT_EQ(LeerBytes(propio), "nuevo\r\n");
    EXPECT_EQ(prueba::DuenoDe(propio), nadie->uid);
    EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"de-root.dat", "de-nobody.dat"}));
}

// Files saved together: either every one takes its new bytes, or none
// changes; no temporary file stays either way.
TEST(GuardadoConjunto, TodosOSeQuedanTodosComoEstaban) {
    enum Fallo { Ninguno, EsCarpeta, Protegido, CarpetaPuestaAlFinal, SinConfirmar };
    const struct {
        const char* nombre;
        Fallo fallo;
        const char* motivo;   // of the failure, at the third file
    } casos[] = {
        {"bien", Ninguno, ""},
        {"carpeta", EsCarpeta, "es una carpeta"},
        {"protegido", Protegido, "es de solo lectura"},
        // Found only when the files take their names: those already in place go back.
        {"carpeta_al_final", CarpetaPuestaAlFinal, "es una carpeta"},
        {"sin_confirmar", SinConfirmar, ""},
    };
    for (const auto& c : casos) {
        CarpetaTemporal carpeta;
        const std::string a = carpeta / "a.txt", b = carpeta / "b.dat", t = carpeta / "t.inp";
        EscribirBytes(a, "viejo a");
        ASSERT_EQ(::chmod(a.c_str(), 0640), 0);
        if (c.fallo == EsCarpeta) {
            ASSERT_EQ(::mkdir(t.c_str(), 0755), 0);
        } else {
            EscribirBytes(t, "viejo t");
            ASSERT_EQ(::chmod(t.c_str(), c.fallo == Protegido ? 0444 : 0604), 0);
        }

        std::optional<ErrorArchivo> error;
        {
            GuardadoConjunto guardado;
            const std::pair<std::string, std::string> archivos[] = {{a, "nuevo a"}, {b, "nuevo b"}, {t, "nuevo t"}};
            for (const auto& [ruta, bytes] : archivos) {
                if (!error) error = guardado.Anadir(ruta, bytes);
            }
            if (c.fallo == CarpetaPuestaAlFinal) {
                ASSERT_EQ(::unlink(t.c_str()), 0);
                ASSERT_EQ(::mkdir(t.c_str(), 0755), 0);
            }
            if (!error && c.fallo != SinConfirmar) error = guardado.Confirmar();
        }

        if (c.fallo == Ninguno) {
            EXPECT_FALSE(error.has_value()) << error->Mensaje();
            EXPECT_EQ(LeerBytes(a), "nuevo a");
            EXPECT_EQ(LeerBytes(b), "nuevo b");
            EXPECT_EQ(LeerBytes(t), "nuevo t");
            EXPECT_EQ(Permisos(t), 0604u);
            EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"a.txt", "b.dat", "t.inp"}));
            continue;
        }
        if (c.fallo == SinConfirmar) {
            EXPECT_FALSE(error.has_value()) << error->Mensaje();
        } else {
            ASSERT_TRUE(error.has_value()) << c.nombre;
            EXPECT_EQ(error->ruta, t) << c.nombre;
            EXPECT_EQ(error->motivo, c.motivo) << c.nombre;
        }
        EXPECT_EQ(LeerBytes(a), "viejo a") << c.nombre;
        EXPECT_EQ(Permisos(a), 0640u) << c.nombre;
        if (c.fallo == Protegido || c.fallo == SinConfirmar) {
            EXPECT_EQ(LeerBytes(t), "viejo t") << c.nombre;
        }
        EXPECT_EQ(carpeta.Nombres(), (std::set<std::string>{"a.txt", "t.inp"})) << c.nombre;
    }
}

}  // namespace
}  // namespace pluvenco
