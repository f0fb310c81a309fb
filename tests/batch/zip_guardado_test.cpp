// The stored .zip of a batch: the CRC-32, the exact bytes of a one-file
// archive, an archive that unzip reads back byte for byte, and the refusal
// of an archive the format without ZIP64 cannot hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "salida_orden.h"
#include "zip_guardado.h"

namespace pluvenco {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(Crc32, ValoresConocidos) {
    const std::pair<std::string, std::uint32_t> casos[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"\x00\x00\x00\x00"s, 0x2144DF1Cu},
        {"\xFF\xFF\xFF\xFF"s, 0xFFFFFFFFu},
    };
    for (const auto& [bytes, crc] : casos) EXPECT_EQ(Crc32(bytes), crc) << bytes;
    // Continued piece by piece, as a file handed over in pieces.
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
}

std::string Archivo(ZipGuardado& zip, const std::vector<std::pair<std::string, std::string>>& archivos) {
    std::string bytes, pieza;
    for (const auto& [nombre, contenido] : archivos) {
        const auto error = zip.Anadir(nombre, contenido, pieza);
        EXPECT_FALSE(error) << *error;
        bytes += pieza;
    }
    return bytes + zip.Cerrar();
}

TEST(ZipGuardado, UnArchivoByteAByte) {
    ZipGuardado zip(FechaZip{2026, 12, 13, 10, 30, 20});
    const std::string esperado =
        // local header: signature, version 2.0, flags (UTF-8 name), stored,
        // time 10:30:20, date 2026-12-13, CRC, sizes, name's length, no extra
        "PK\x03\x04" "\x14\x00" "\x00\x08" "\x00\x00" "\xca\x53" "\x8d\x5d"
        "\xf7\xb2\x99\x23" "\x06\x00\x00\x00" "\x06\x00\x00\x00" "\x08\x00" "\x00\x00"
        "a\xc3\xb1o.txt" "hola\r\n"
        // central directory: made by Unix 2.0, then the same fields, no
        // comment, disk 0, a plain file 0644, the local header at 0, the name
        "PK\x01\x02" "\x14\x03" "\x14\x00" "\x00\x08" "\x00\x00" "\xca\x53" "\x8d\x5d"
        "\xf7\xb2\x99\x23" "\x06\x00\x00\x00" "\x06\x00\x00\x00" "\x08\x00" "\x00\x00"
        "\x00\x00" "\x00\x00" "\x00\x00" "\x00\x00\xa4\x81" "\x00\x00\x00\x00"
        "a\xc3\xb1o.txt"
        // end: disks 0, one file on this disk and in all, the directory's
        // size (54) and offset (44), no comment
        "PK\x05\x06" "\x00\x00" "\x00\x00" "\x01\x00" "\x01\x00" "\x36\x00\x00\x00"
        "\x2c\x00\x00\x00" "\x00\x00"s;
    EXPECT_EQ(Archivo(zip, {{"año.txt", "hola\r\n"}}), esperado);
    EXPECT_EQ(zip.Escritos(), esperado.size());
}

TEST(ZipGuardado, SinArchivosEsUnZipVacio) {
    ZipGuardado zip;
    EXPECT_EQ(zip.Cerrar(), "PK\x05\x06" + std::string(18, '\0'));
}

class ZipConUnzip : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta_ = fs::temp_directory_path() / ("pluvenco-zip-" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    fs::path Guardar(const std::string& bytes) {
        const fs::path ruta = carpeta_ / "lote.zip";
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta;
    }

    fs::path carpeta_;
};

TEST_F(ZipConUnzip, UnzipLoPruebaYDevuelveCadaArchivoIgual) {
    std::string binario;
    for (int i = 0; i < 70000; ++i) binario += static_cast<char>((i * 7919) & 0xFF);
    const std::vector<std::pair<std::string, std::string>> archivos = {
        {"T10.json", "{\"total_mm\":52.31}\n"},
        {"Logroño_T10.dat", "Pluvenco\r\n;0:10 3.57\r\n"},
        {"vacío.csv", ""},
        {"T10.png", binario},
    };
    ZipGuardado zip(FechaZip{2026, 12, 13, 21, 5, 0});
    const fs::path ruta = Guardar(Archivo(zip, archivos));

    const auto [prueba, estado] = prueba::SalidaDeOrden("unzip -t '" + ruta.string() + "' 2>&1");
    EXPECT_EQ(estado, 0) << prueba;
    EXPECT_NE(prueba.find("No errors detected"), std::string::npos) << prueba;
    for (const auto& [nombre, contenido] : archivos) {
        const auto [extraido, codigo] = prueba::SalidaDeOrden("unzip -p '" + ruta.string() + "' '" + nombre + "'");
        EXPECT_EQ(codigo, 0) << nombre;
        EXPECT_EQ(extraido, contenido) << nombre;
    }
}

// A batch that would pass the format's limit stops at the file that does
// not fit; what was added before still closes into a sound archive.
TEST_F(ZipConUnzip, PasarElLimiteSeRechazaYLoAnteriorQuedaSano) {
    ZipGuardado zip({}, 300);
    std::string bytes, pieza;
    ASSERT_FALSE(zip.Anadir("a.json", std::string(100, 'a'), pieza));
    bytes += pieza;
    const auto error = zip.Anadir("b.json", std::string(100, 'b'), pieza);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "el archivo .zip superaría 300 bytes, lo más que puede guardar: 'b.json' y los "
                      "siguientes no caben; divida el lote en varios archivos de tormentas");
    EXPECT_TRUE(pieza.empty());
    EXPECT_EQ(zip.Archivos(), 1u);
    bytes += zip.Cerrar();
    EXPECT_LE(bytes.size(), 300u);
    const auto [prueba, estado] = prueba::SalidaDeOrden("unzip -t '" + Guardar(bytes).string() + "' 2>&1");
    EXPECT_EQ(estado, 0) << prueba;
}

TEST(ZipGuardado, ElLimiteDeCuatroGibSeDiceEnGib) {
    ZipGuardado zip;
    std::string pieza;
    ASSERT_FALSE(zip.Anadir("a", "x", pieza));
    // A file of 4 GiB cannot be made in a test: its size is asked about.
    EXPECT_FALSE(zip.SinSitio("grande.png", 3'000'000'000u));
    const auto error = zip.SinSitio("grande.png", 4'294'967'296u);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("superaría 4 GiB"), std::string::npos) << *error;
}

TEST(ZipGuardado, NoMasArchivosDeLosQueCuentaElFormato) {
    ZipGuardado zip;
    std::string pieza;
    for (std::uint64_t i = 0; i < ZipGuardado::kMaxArchivos; ++i) {
        ASSERT_FALSE(zip.Anadir(std::to_string(i), "", pieza)) << i;
    }
    const auto error = zip.Anadir("ultimo", "", pieza);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "el archivo .zip no puede guardar más de 65534 archivos: 'ultimo' y los siguientes no caben");
}

}  // namespace
}  // namespace pluvenco
