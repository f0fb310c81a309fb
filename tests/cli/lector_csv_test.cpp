// The storms file reader on its own: quoting, separators, line ends, the
// byte order mark, empty rows and the file line of each record, read whole
// and a byte at a time.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "lector_csv.h"

namespace pluvenco::cli {
namespace {

using Registros = std::vector<std::vector<std::string>>;

// Hands over one byte per read, so that every record, quote and line end
// falls across the reader's buffer loads.
class FuenteAGotas : public FuenteCsv {
public:
    explicit FuenteAGotas(std::string texto) : texto_(std::move(texto)) {}
    // Hands over at most one byte whatever n is, and returns 0 once every byte is out or when n is
    // 0, so the reader has to keep calling after short reads.
    long Leer(char* destino, std::size_t n) override {
        if (posicion_ == texto_.size() || n == 0) return 0;
        *destino = texto_[posicion_++];
        return 1;
    }
    // Always succeeds and restarts from the first byte, so a second pass over the source gets the
    // same bytes as the first.
    bool Rebobinar() override {
        posicion_ = 0;
        return true;
    }

private:
    std::string texto_;
    std::size_t posicion_ = 0;
};

struct Lectura {
    Registros registros;
    std::vector<int> lineas;
    char separador = 0;
};

// Reads records until Siguiente returns false and takes Linea() right after each one, so lineas[i]
// is the starting line of registros[i]. The separator is read from a fresh reader, before any
// record is fetched. A read error fails the test through EXPECT_FALSE, but the records read so far
// are still returned.
Lectura LeerTodo(FuenteCsv& fuente) {
    LectorCsv lector(fuente);
    Lectura r;
    r.separador = lector.Separador();
    // The same vector is reused for every call; the test on a shorter record below checks that
    // nothing is left over from the previous one.
    std::vector<std::string> registro;
    while (lector.Siguiente(registro)) {
        r.registros.push_back(registro);
        r.lineas.push_back(lector.Linea());
    }
    EXPECT_FALSE(lector.ErrorDeLectura());
    return r;
}

struct Caso {
    const char* nombre;
    std::string texto;
    Registros registros;
    std::vector<int> lineas;   // the file line each record begins on
};

const Caso kCasos[] = {
    {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"CR solo, de un Mac antiguo", "step,a\r5,1\r10,2\r", {{"step", "a"}, {"5", "1"}, {"10", "2"}}, {1, 2, 3}},
    {"finales mezclados y líneas vacías", "a\r\n\rb\n\nc\r\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 3, 5, 7}},
    {"sin final de línea", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"CR al final del archivo", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"comillas dobladas", "nombre\n\"Logroño \"\"centro\"\"\"\n", {{"nombre"}, {"Logroño \"centro\""}}, {1, 2}},
    {"solo una comilla doblada", "x\n\"\"\"\"\n", {{"x"}, {"\""}}, {1, 2}},
    {"campo entre comillas vacío", "x,y\n\"\",b\n", {{"x", "y"}, {"", "b"}}, {1, 2}},
    {"separador entre comillas", "p24,fr\n\"105,4\",\"9,5\"\n", {{"p24", "fr"}, {"105,4", "9,5"}}, {1, 2}},
    {"CR LF entre comillas es texto", "n,c\n\"a\r\nb\",c\nd,e\n", {{"n", "c"}, {"a\r\nb", "c"}, {"d", "e"}}, {1, 2, 4}},
    {"CR solo entre comillas es texto", "n,c\r\"a\rb\",c\rd,e\r", {{"n", "c"}, {"a\rb", "c"}, {"d", "e"}}, {1, 2, 4}},
    {"texto tras la comilla de cierre", "\"a\"b,c\n", {{"ab", "c"}}, {1}},
    {"comilla sin cerrar al final", "x\n\"abc", {{"x"}, {"abc"}}, {1, 2}},
    {"punto y coma en la cabecera", "a;b\n1,5;2\n", {{"a", "b"}, {"1,5", "2"}}, {1, 2}},
    {"coma en la cabecera y punto y coma después", "a,b\nx;y,z\n", {{"a", "b"}, {"x;y", "z"}}, {1, 2}},
    {"la cabecera termina en un CR solo", "a,b\rx;y,z\r", {{"a", "b"}, {"x;y", "z"}}, {1, 2}},
    {"marca de orden de bytes", "\xEF\xBB\xBF" "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"filas vacías de una hoja de cálculo", "a;b;\r\n;;\r\n ; \t\r\n1;2;\r\n;;\r\n", {{"a", "b", ""}, {"1", "2", ""}}, {1, 4}},
    {"blancos alrededor se conservan", " a , b \n", {{" a ", " b "}}, {1}},
    {"bytes de Windows-1252 tal cual", "Duraci\xF3n;Intervalo\r60;10\r", {{"Duraci\xF3n", "Intervalo"}, {"60", "10"}}, {1, 2}},
    {"archivo vacío", "", {}, {}},
    {"solo líneas vacías", "\r\n\n\r", {}, {}},
};

// Each case is read from the whole string and again one byte at a time; both must give the same
// records and lines, so nothing may depend on where the reader's buffer loads split the text.
TEST(LectorCsv, CadaCasoLeidoEnteroYByteAByte) {
    for (const Caso& caso : kCasos) {
        FuenteTexto entera(caso.texto);
        FuenteAGotas gotas(caso.texto);
        for (FuenteCsv* fuente : {static_cast<FuenteCsv*>(&entera), static_cast<FuenteCsv*>(&gotas)}) {
            const Lectura leida = LeerTodo(*fuente);
            EXPECT_EQ(leida.registros, caso.registros) << caso.nombre;
            EXPECT_EQ(leida.lineas, caso.lineas) << caso.nombre;
        }
    }
}

// The first line alone picks the separator: ';' if it holds a semicolon, ',' if it holds a comma,
// whatever the later lines hold. An empty file gives ','. A byte order mark does not hide the
// header, and a lone CR ends the first line.
TEST(LectorCsv, ElSeparadorLoDecideLaPrimeraLinea) {
    const struct {
        std::string texto;
        char separador;
    } casos[] = {
        {"a;b\n1,2\n", ';'},
        {"a,b\n1;2\n", ','},
        {"a,b\r1;2\r", ','},
        {"a,b\r\n1;2\r\n", ','},
        {"\xEF\xBB\xBF" "a;b", ';'},
        {"", ','},
    };
    for (const auto& c : casos) {
        FuenteTexto entera(c.texto);
        FuenteAGotas gotas(c.texto);
        EXPECT_EQ(LectorCsv(entera).Separador(), c.separador) << c.texto;
        EXPECT_EQ(LectorCsv(gotas).Separador(), c.separador) << c.texto;
    }
}

TEST(LectorCsv, SaltarNoGuardaCamposYCuentaLasLineas) {
    FuenteTexto fuente("cabecera\r\"a\r\nb\"\r\rc\r");
    LectorCsv lector(fuente);
    EXPECT_TRUE(lector.Saltar());
    EXPECT_EQ(lector.Linea(), 1);
    EXPECT_TRUE(lector.Saltar());
    EXPECT_EQ(lector.Linea(), 2);
    std::vector<std::string> registro;
    EXPECT_TRUE(lector.Siguiente(registro));
    EXPECT_EQ(registro, std::vector<std::string>{"c"});
    EXPECT_EQ(lector.Linea(), 5);
    EXPECT_FALSE(lector.Saltar());
}

// After the three fields of "a,b,c", the one-field record "x" must come back alone, so Siguiente
// has to replace the whole vector.
TEST(LectorCsv, UnRegistroMasCortoNoArrastraCamposDelAnterior) {
    FuenteTexto fuente("a,b,c\nx\n");
    LectorCsv lector(fuente);
    std::vector<std::string> registro;
    ASSERT_TRUE(lector.Siguiente(registro));
    ASSERT_TRUE(lector.Siguiente(registro));
    EXPECT_EQ(registro, std::vector<std::string>{"x"});
}

// A source that fails after its first bytes.
class FuenteRota : public FuenteCsv {
public:
    // The first call gives one 'a'; every later call fails with -1 and errno set to EIO.
    long Leer(char* destino, std::size_t) override {
        if (leida_) {
            errno = EIO;
            return -1;
        }
        leida_ = true;
        *destino = 'a';
        return 1;
    }
    bool Rebobinar() override { return false; }

private:
    bool leida_ = false;
};

// The byte read before the failure still forms a record. ErrorDeLectura then tells this stop apart
// from a plain end of file, and Errno keeps the code that the source set.
TEST(LectorCsv, UnErrorDeLecturaSeDiceConSuCodigo) {
    FuenteRota fuente;
    LectorCsv lector(fuente);
    std::vector<std::string> registro;
    // What came before the error is a record; then the reading stops.
    EXPECT_TRUE(lector.Siguiente(registro));
    EXPECT_FALSE(lector.Siguiente(registro));
    EXPECT_TRUE(lector.ErrorDeLectura());
    EXPECT_EQ(lector.Errno(), EIO);
}

}  // namespace
}  // namespace pluvenco::cli
