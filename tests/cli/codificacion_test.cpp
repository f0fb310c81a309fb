// The storms file read in UTF-8 whatever it came in: the decoding on its own
// (whole and in pieces cut anywhere) and through a source, read once and again.

#include <gtest/gtest.h>

#include <string>

#include "codificacion.h"
#include "lineas.h"
#include "lector_csv.h"

namespace pluvenco {
namespace {

struct CasoTexto {
    const char* nombre;
    std::string bytes;
    std::string utf8;
    Codificacion codificacion;
};

const CasoTexto kTextos[] = {
    {"UTF-8", "A Coruña;Ávila €", "A Coruña;Ávila €", Codificacion::Utf8},
    {"UTF-8 con marca", "\xEF\xBB\xBF" "Logroño", "Logroño", Codificacion::Utf8},
    {"vacío", "", "", Codificacion::Utf8},
    {"Windows-1252", "A Coru\xF1" "a T10;\xC1vila", "A Coruña T10;Ávila", Codificacion::Windows1252},
    // 80..9F are the code page's characters, not C1 controls; 81 holds none.
    {"Windows-1252 de 80 a 9F", "\x80\x82\x83\x85\x8A\x8C\x93\x94\x96\x99\x9F\x81",
     "€‚ƒ…ŠŒ“”–™Ÿ\xC2\x81", Codificacion::Windows1252},
    // One byte that is not UTF-8 makes the whole file Windows-1252, what
    // looked like UTF-8 included.
    {"UTF-8 con un byte suelto", "Logro\xC3\xB1o;Coru\xF1" "a", "LogroÃ±o;Coruña", Codificacion::Windows1252},
    {"UTF-8 cortado al final", "ab\xC3", "abÃ", Codificacion::Windows1252},
    {"UTF-16 LE", std::string("\xFF\xFE" "C\0o\0r\0u\0\xF1\0a\0;\0\xAC\x20", 18), "Coruña;€", Codificacion::Utf16LE},
    {"UTF-16 BE", std::string("\xFE\xFF\0A\0\xF1\x04\x1C", 8), "AñМ", Codificacion::Utf16BE},
    {"UTF-16 con un par sustituto", std::string("\xFF\xFE\x3D\xD8\x27\xDE", 6), "\xF0\x9F\x98\xA7", Codificacion::Utf16LE},
    {"UTF-16 con un sustituto solo", std::string("\xFF\xFE\x3D\xD8" "a\0", 6), "\xEF\xBF\xBD" "a", Codificacion::Utf16LE},
    {"UTF-16 con un byte de más", std::string("\xFE\xFF\0a\0", 5), "a\xEF\xBF\xBD", Codificacion::Utf16BE},
};

TEST(Codificacion, CadaTextoEnteroYEnDosTrozos) {
    for (const CasoTexto& caso : kTextos) {
        Codificacion usada = Codificacion::Utf8;
        EXPECT_EQ(TextoEnUtf8(caso.bytes, &usada), caso.utf8) << caso.nombre;
        EXPECT_EQ(usada, caso.codificacion) << caso.nombre;
        EXPECT_TRUE(EsUtf8Valido(caso.utf8)) << caso.nombre;
        // Cut at every byte: a character split between two pieces is read whole.
        const std::size_t marca = LeerMarcaOrden(caso.bytes).largo;
        const std::string cuerpo = caso.bytes.substr(marca);
        for (std::size_t corte = 0; corte <= cuerpo.size(); ++corte) {
            DecodificadorTexto decodificador(caso.codificacion);
            std::string utf8;
            decodificador.Decodificar(cuerpo.substr(0, corte), utf8);
            decodificador.Decodificar(cuerpo.substr(corte), utf8);
            decodificador.Terminar(utf8);
            EXPECT_EQ(utf8, caso.utf8) << caso.nombre << ", cortado en " << corte;
        }
    }
}

TEST(Codificacion, CadaByteDeWindows1252VuelveASuByte) {
    // What the batch reads as Windows-1252 the result files write back the
    // same: the decoder and the encoder share the one table.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        DecodificadorTexto decodificador(Codificacion::Windows1252);
        std::string utf8;
        decodificador.Decodificar(byte, utf8);
        EXPECT_EQ(ACodigo1252(utf8), byte) << b;
    }
}

TEST(Codificacion, NombresEnLosAvisos) {
    EXPECT_EQ(NombreCodificacion(Codificacion::Windows1252), "Windows-1252");
    EXPECT_EQ(NombreCodificacion(Codificacion::Utf16LE), "UTF-16");
    EXPECT_EQ(NombreCodificacion(Codificacion::Utf16BE), "UTF-16");
}

// Hands over one byte per read; it may or may not start again, as a file or a pipe.
class FuenteAGotas : public FuenteCsv {
public:
    FuenteAGotas(std::string texto, bool rebobinable) : texto_(std::move(texto)), rebobinable_(rebobinable) {}
    long Leer(char* destino, std::size_t n) override {
        if (posicion_ == texto_.size() || n == 0) return 0;
        *destino = texto_[posicion_++];
        return 1;
    }
    bool Rebobinar() override {
        if (!rebobinable_) return false;
        posicion_ = 0;
        return true;
    }

private:
    std::string texto_;
    bool rebobinable_;
    std::size_t posicion_ = 0;
};

std::string LeerEntera(FuenteCsv& fuente) {
    std::string r;
    char bufer[7];
    for (long n; (n = fuente.Leer(bufer, sizeof bufer)) > 0;) r.append(bufer, static_cast<std::size_t>(n));
    return r;
}

TEST(FuenteUtf8, ArchivoLeidoDosVecesYTuberia) {
    for (const CasoTexto& caso : kTextos) {
        FuenteTexto entera(caso.bytes);
        FuenteAGotas gotas(caso.bytes, true);
        for (FuenteCsv* origen : {static_cast<FuenteCsv*>(&entera), static_cast<FuenteCsv*>(&gotas)}) {
            FuenteUtf8 fuente(*origen);
            EXPECT_EQ(LeerEntera(fuente), caso.utf8) << caso.nombre;
            EXPECT_EQ(fuente.Encontrada(), caso.codificacion) << caso.nombre;
            // Read again from the start: the byte order mark is left out again.
            ASSERT_TRUE(fuente.Rebobinar());
            EXPECT_EQ(LeerEntera(fuente), caso.utf8) << caso.nombre << ", otra vez";
        }
    }
    // Past the first read of a file: a byte that is not UTF-8 at its end, and
    // a character across the first 64 KiB.
    const struct {
        std::string bytes, utf8;
        Codificacion codificacion;
    } largos[] = {
        {std::string(100000, 'a') + "\xF1", std::string(100000, 'a') + "ñ", Codificacion::Windows1252},
        {std::string(65535, 'a') + "ñ", std::string(65535, 'a') + "ñ", Codificacion::Utf8},
    };
    for (const auto& largo : largos) {
        FuenteTexto origen(largo.bytes);
        FuenteUtf8 fuente(origen);
        EXPECT_TRUE(LeerEntera(fuente) == largo.utf8) << largo.bytes.size() << " bytes";
        EXPECT_EQ(fuente.Encontrada(), largo.codificacion);
    }
    // A pipe is judged by its first bytes; a later byte that is not UTF-8 is
    // still read as Windows-1252, and nothing is lost.
    FuenteAGotas tuberia("name\nA Coru\xF1" "a\n", false);
    FuenteUtf8 fuente(tuberia);
    EXPECT_EQ(LeerEntera(fuente), "name\nA Coruña\n");
    EXPECT_EQ(fuente.Encontrada(), Codificacion::Utf8);
    EXPECT_FALSE(fuente.Rebobinar());
}

}  // namespace
}  // namespace pluvenco
