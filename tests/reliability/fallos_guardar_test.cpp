// Saves from the window (the report, SWMM and HEC-RAS) that cannot be
// completed: a folder that does not
// exist, a target that is a folder, a disk that fills up part-way and a file
// the user protected against writing. Each
// shows exactly one message naming the path and the reason, leaves the file
// already there byte for byte as it was, and leaves nothing else behind; the
// storm is still there for the next save that works. Tests run as root, so
// the only permission bits that stop a save are a file's with no write bit.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "apoyo_ventana.h"
#include "carpeta_temporal.h"
#include "disco_lleno.h"
#include "informe.h"
#include "salida_tormenta.h"
#include "serie_swmm.h"

namespace pluvenco::prueba {
namespace {

const std::string kAntiguo = "contenido anterior\r\n";

// The disk that fills up part-way is a file-size limit here, and its reason says so.
constexpr const char* kMotivoLimite = "supera el tamaño máximo de archivo permitido a este programa";

enum class Fallo { CarpetaInexistente, EsCarpeta, DiscoLleno, Protegido };

struct Caso {
    const char* orden;  // "Guardar", "SWMM" or "HecRas"
    Fallo fallo;
    const char* motivo;
};

void PrintTo(const Caso& c, std::ostream* os) {
    static const char* const fallos[] = {"CarpetaInexistente", "EsCarpeta", "DiscoLleno", "Protegido"};
    *os << c.orden << "/" << fallos[static_cast<int>(c.fallo)];
}

class GuardarQueFalla : public VentanaPrueba {
protected:
    // A storm of 150 blocks: both files are several kilobytes long.
    void TormentaLarga() {
        Pulsar("TipoFR");
        Escribir("PDd", "100");
        Escribir("FRd", "10");
        Escribir("DTd", "1500");
        Escribir("ATd", "10");
        Pulsar("Option1");
        ASSERT_TRUE(caja_->mensajes.empty());
        ASSERT_EQ(ventana_->UltimaAceptada().tormenta.Bloques(), 150);
    }

    std::string Esperado(const std::string& orden) const {
        const TormentaAceptada& t = ventana_->UltimaAceptada();
        if (orden == "HecRas") return *BytesSalida(Salida::HecRas, t, {});
        return orden == "SWMM" ? ContenidoSerieSWMM(t.tormenta)
                               : ContenidoInforme(t.tormenta, t.textos, ventana_->Regional());
    }

    // A disk that fills up before the file is whole: the HEC-RAS block of
    // 150 blocks is some 1300 bytes, the other files several kilobytes.
    static rlim_t Limite(const std::string& orden) { return orden == "HecRas" ? 512 : 4096; }

    void Ordenar(const char* orden, const std::string& ruta) {
        dialogo_->respuestas.push_back(QString::fromStdString(ruta));
        Accion(orden)->trigger();
    }

    // Runs the save on a disk that fills up past `limite` bytes. Gives the
    // messages the child's window showed, or nothing when the child failed.
    std::optional<std::vector<std::string>> OrdenarConLimite(const char* orden, const std::string& ruta,
                                                             rlim_t limite) {
        const auto salida = EnDiscoLleno(limite, [&] {
            Ordenar(orden, ruta);
            std::string texto;
            for (const QString& m : caja_->mensajes) texto += m.toStdString() + '\n';
            return texto;
        });
        if (!salida) return std::nullopt;
        std::vector<std::string> mensajes;
        for (std::size_t inicio = 0, fin; (fin = salida->find('\n', inicio)) != std::string::npos;
             inicio = fin + 1)
            mensajes.push_back(salida->substr(inicio, fin - inicio));
        return mensajes;
    }

    CarpetaTemporal carpeta_;
};

class FallosGuardar : public GuardarQueFalla, public ::testing::WithParamInterface<Caso> {};

TEST_P(FallosGuardar, UnMensajeConRutaYMotivoYElArchivoAnteriorIntacto) {
    const Caso& c = GetParam();
    TormentaLarga();
    ASSERT_GT(Esperado(c.orden).size(), Limite(c.orden));

    // A file saved before, which no failed save may touch.
    const std::string anterior = carpeta_ / "anterior.txt";
    EscribirBytes(anterior, kAntiguo);
    ASSERT_EQ(::chmod(anterior.c_str(), 0640), 0);
    ASSERT_EQ(::mkdir((carpeta_ / "carpeta").c_str(), 0755), 0);
    EscribirBytes(carpeta_ / "carpeta/dentro.txt", kAntiguo);
    const std::set<std::string> nombres{"anterior.txt", "carpeta"};

    std::string ruta;
    std::vector<std::string> mensajes;
    switch (c.fallo) {
        case Fallo::CarpetaInexistente:
            ruta = carpeta_ / "no-existe/tormenta.txt";
            Ordenar(c.orden, ruta);
            for (const QString& m : caja_->mensajes) mensajes.push_back(m.toStdString());
            break;
        case Fallo::EsCarpeta:
            ruta = carpeta_ / "carpeta";
            Ordenar(c.orden, ruta);
            for (const QString& m : caja_->mensajes) mensajes.push_back(m.toStdString());
            break;
        case Fallo::DiscoLleno: {
            ruta = anterior;
            auto hijo = OrdenarConLimite(c.orden, ruta, Limite(c.orden));
            ASSERT_TRUE(hijo.has_value()) << "the child process failed";
            mensajes = *hijo;
            break;
        }
        case Fallo::Protegido:
            // No write bit for anyone: protected even from root, who runs the tests.
            ruta = anterior;
            ASSERT_EQ(::chmod(anterior.c_str(), 0444), 0);
            Ordenar(c.orden, ruta);
            for (const QString& m : caja_->mensajes) mensajes.push_back(m.toStdString());
            EXPECT_EQ(Permisos(anterior), 0444u);
            ASSERT_EQ(::chmod(anterior.c_str(), 0640), 0);
            break;
    }

    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], "No se pudo guardar el archivo " + ruta + ": " + c.motivo);
    EXPECT_EQ(LeerBytes(anterior), kAntiguo);
    EXPECT_EQ(Permisos(anterior), 0640u);
    EXPECT_EQ(LeerBytes(carpeta_ / "carpeta/dentro.txt"), kAntiguo);
    EXPECT_EQ(carpeta_.Nombres(), nombres);

    // The storm is still there: the same save to a sound target writes it whole.
    caja_->mensajes.clear();
    Ordenar(c.orden, anterior);
    EXPECT_TRUE(caja_->mensajes.empty());
    EXPECT_EQ(LeerBytes(anterior), Esperado(c.orden));
    EXPECT_EQ(Permisos(anterior), 0640u);
    EXPECT_EQ(carpeta_.Nombres(), nombres);
}

std::string NombreCaso(const ::testing::TestParamInfo<Caso>& info) {
    static const char* const fallos[] = {"CarpetaInexistente", "EsCarpeta", "DiscoLleno", "Protegido"};
    return std::string(info.param.orden) + "_" + fallos[static_cast<int>(info.param.fallo)];
}

INSTANTIATE_TEST_SUITE_P(
    DesdeLaVentana, FallosGuardar,
    ::testing::Values(Caso{"Guardar", Fallo::CarpetaInexistente, "la carpeta no existe"},
                      Caso{"SWMM", Fallo::CarpetaInexistente, "la carpeta no existe"},
                      Caso{"Guardar", Fallo::EsCarpeta, "es una carpeta"},
                      Caso{"SWMM", Fallo::EsCarpeta, "es una carpeta"},
                      Caso{"Guardar", Fallo::DiscoLleno, kMotivoLimite},
                      Caso{"SWMM", Fallo::DiscoLleno, kMotivoLimite},
                      Caso{"Guardar", Fallo::Protegido, "es de solo lectura"},
                      Caso{"SWMM", Fallo::Protegido, "es de solo lectura"},
                      Caso{"HecRas", Fallo::CarpetaInexistente, "la carpeta no existe"},
                      Caso{"HecRas", Fallo::EsCarpeta, "es una carpeta"},
                      Caso{"HecRas", Fallo::DiscoLleno, kMotivoLimite},
                      Caso{"HecRas", Fallo::Protegido, "es de solo lectura"}),
    NombreCaso);

// A part-way failure of a file that did not exist leaves no file at all.
TEST_F(GuardarQueFalla, UnDiscoLlenoAMitadNoDejaUnArchivoNuevoAMedias) {
    TormentaLarga();
    for (const char* orden : {"Guardar", "SWMM", "HecRas"}) {
        const std::string ruta = carpeta_ / "nuevo.dat";
        const auto mensajes = OrdenarConLimite(orden, ruta, Limite(orden));
        ASSERT_TRUE(mensajes.has_value()) << orden;
        ASSERT_EQ(mensajes->size(), 1u) << orden;
        EXPECT_EQ((*mensajes)[0], "No se pudo guardar el archivo " + ruta + ": " + kMotivoLimite);
        EXPECT_TRUE(carpeta_.Nombres().empty()) << orden;
    }
}

}  // namespace
}  // namespace pluvenco::prueba
