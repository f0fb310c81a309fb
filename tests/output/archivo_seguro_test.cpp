// Saving never leaves a half file: a failed save leaves no temporary file
// and the existing target exactly as it was. Tests run as root, so the
// failures are real ones (a missing folder, a folder as target, a file-size
// limit), never permission bits.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "archivo_seguro.h"
#include "carpeta_temporal.h"
#include "disco_lleno.h"
#include "informe.h"
#include "serie_swmm.h"

namespace pluvenco {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribirBytes;
using prueba::LeerBytes;
using prueba::Permisos;

// A storm of 150 blocks: a report of several kilobytes.
Tormenta Larga() {
    Tormenta t;
    t.Duracion = 1500;
    t.DeltaT = 10;
    t.NumIntervalos = 150;
    for (int k = 1; k <= 150; ++k) t.Hietograma[static_cast<std::size_t>(k)] = k * 0.25;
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
        {carpeta / "tuberia", "no es un archivo normal"},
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

TEST(ArchivoSeguro, UnDiscoLlenoAMitadDejaElArchivoAnteriorIntacto) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "informe.txt";
    EscribirBytes(ruta, kAntiguo);
    ASSERT_EQ(::chmod(ruta.c_str(), 0640), 0);
    ASSERT_GT(ContenidoInforme(Larga(), {}, {}).size(), 4096u);

    EXPECT_EQ(GuardarConLimite(ruta, 4096), "no queda espacio en el disco");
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
    EXPECT_EQ(GuardarConLimite(carpeta / "informe.txt", 4096), "no queda espacio en el disco");
    EXPECT_TRUE(carpeta.Nombres().empty());
}

}  // namespace
}  // namespace pluvenco
