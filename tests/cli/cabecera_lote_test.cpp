// How a batch recognises its header cells (English and Spanish names, any
// letter case, accents in UTF-8 or in Windows-1252), and the batch run from a
// text in memory as a spreadsheet may save it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lote.h"

namespace pluvenco::cli {
namespace {

TEST(NormalizarCabecera, AcentosEnUtf8YEnWindows1252) {
    const struct {
        std::string celda;
        const char* esperado;
    } casos[] = {
        {"Duración", "duracion"},
        {"DURACIÓN", "duracion"},
        {"Duraci\xF3n", "duracion"},      // Windows-1252 ó
        {"DURACI\xD3N", "duracion"},      // Windows-1252 Ó
        {" \tPaso ", "paso"},
        {"\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA", "aeiouaeiou"},
        {"áéíóúÁÉÍÓÚ", "aeiouaeiou"},
        {"Año", "año"},                   // only the vowels lose their accent
        {"a\xC3", "a\xC3"},               // a cut UTF-8 sequence stays as it is
        {"", ""},
        {"AÑO", "año"},                   // letter case in every alphabet
        {"ΣΤΑΘΜΟΣ", "σταθμοσ"},
    };
    for (const auto& c : casos) EXPECT_EQ(NormalizarCabecera(c.celda), c.esperado) << c.celda;
}

TEST(NormalizarCabecera, LaUnidadEntreParentesisOCorchetesNoCuenta) {
    const struct {
        const char* celda;
        const char* esperado;
    } casos[] = {
        {"Duración (min)", "Duración"},
        {"P24 (mm)", "P24"},
        {" Paso [min] ", "Paso"},
        {"Intervalo(min)", "Intervalo"},
        {"T (años)", "T"},
        {"(min)", "(min)"},          // nothing but a unit: the cell stays
        {"a (b", "a (b"},
        {"x)", "x)"},
        {"Paso [min)", "Paso [min)"},
        {"fr", "fr"},
    };
    for (const auto& c : casos) EXPECT_EQ(SinUnidad(c.celda), c.esperado) << c.celda;
}

TEST(ProblemaDeNombre, NombresQueNoPuedenNombrarArchivos) {
    const struct {
        std::string nombre;
        const char* problema;   // nullptr: the name is fine
    } casos[] = {
        {"A Coruña T10", nullptr},
        {"ΑΘΗΝΑ €", nullptr},
        {"", "el nombre está vacío"},
        {"a/b", "separador de carpetas"},
        {"a\\b", "separador de carpetas"},
        {"..x", "lleva '..'"},
        {"a\tb", "caracteres de control"},
        {"a\x7F", "caracteres de control"},
        {"a\xC2\x81", "caracteres de control"},   // Windows-1252 81, a C1 control
        {"a\xC2\x9F", "caracteres de control"},
        {"a\xC2\xA0" "b", nullptr},                // a no-break space is text
    };
    for (const auto& c : casos) {
        const auto problema = ProblemaDeNombre(c.nombre);
        if (c.problema == nullptr) {
            EXPECT_FALSE(problema) << c.nombre << ": " << *problema;
        } else {
            ASSERT_TRUE(problema) << c.nombre;
            EXPECT_NE(problema->find(c.problema), std::string::npos) << *problema;
        }
    }
}

TEST(PlantillaNombre, PiezasYPlantillasQueNoValen) {
    const auto piezas = LeerPlantillaNombre("{municipio}_T{ t }");
    ASSERT_TRUE(std::holds_alternative<std::vector<PiezaPlantilla>>(piezas));
    const auto& p = std::get<std::vector<PiezaPlantilla>>(piezas);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(p[0].columna);
    EXPECT_EQ(p[0].texto, "municipio");
    EXPECT_FALSE(p[1].columna);
    EXPECT_EQ(p[1].texto, "_T");
    EXPECT_TRUE(p[2].columna);
    EXPECT_EQ(p[2].texto, "t");

    const struct {
        const char* plantilla;
        const char* motivo;
    } malas[] = {
        {"{municipio", "una '{' sin cerrar"},
        {"{a{b}", "una '{' sin cerrar"},
        {"T{}", "un '{}' sin columna"},
        {"{ }", "un '{}' sin columna"},
        {"lluvia/{a}", "un separador de carpetas"},
        {"{a}\\x", "un separador de carpetas"},
        {"tormenta", "no nombra ninguna columna"},
        {"", "no nombra ninguna columna"},
    };
    for (const auto& m : malas) {
        const auto leida = LeerPlantillaNombre(m.plantilla);
        ASSERT_TRUE(std::holds_alternative<std::string>(leida)) << m.plantilla;
        EXPECT_NE(std::get<std::string>(leida).find(m.motivo), std::string::npos)
            << m.plantilla << ": " << std::get<std::string>(leida);
    }
}

struct LoteEnMemoria {
    bool aceptado = false;
    ResumenLote resumen;
    std::string salida;
    std::string errores;
};

// A text that cannot be read again, as a pipe.
class FuenteTuberia : public FuenteCsv {
public:
    explicit FuenteTuberia(std::string_view texto) : texto_(texto) {}
    long Leer(char* destino, std::size_t n) override { return texto_.Leer(destino, n); }
    bool Rebobinar() override { return false; }

private:
    FuenteTexto texto_;
};

// A file rewritten while the batch runs: the first `lecturas` readings from
// the start give `antes`, the later ones `despues`.
class FuenteCambiante : public FuenteCsv {
public:
    FuenteCambiante(std::string antes, std::string despues, int lecturas)
        : antes_(std::move(antes)), despues_(std::move(despues)), lecturas_(lecturas) {}
    long Leer(char* destino, std::size_t n) override { return Actual().Leer(destino, n); }
    bool Rebobinar() override {
        ++rebobinados_;
        texto_.emplace(rebobinados_ < lecturas_ ? antes_ : despues_);
        return true;
    }

private:
    FuenteTexto& Actual() {
        if (!texto_) texto_.emplace(antes_);
        return *texto_;
    }
    std::string antes_, despues_;
    int lecturas_;
    int rebobinados_ = 0;
    std::optional<FuenteTexto> texto_;
};

LoteEnMemoria EjecutarDe(FuenteCsv& fuente, std::optional<std::string> plantilla = std::nullopt);

// Runs a batch of JSON lines from the text, with no files; from a pipe when asked.
LoteEnMemoria Ejecutar(const std::string& csv, bool tuberia = false,
                       std::optional<std::string> plantilla = std::nullopt) {
    FuenteTexto texto(csv);
    FuenteTuberia deTuberia(csv);
    return EjecutarDe(tuberia ? static_cast<FuenteCsv&>(deTuberia) : static_cast<FuenteCsv&>(texto),
                      std::move(plantilla));
}

LoteEnMemoria EjecutarDe(FuenteCsv& fuente, std::optional<std::string> plantilla) {
    LoteEnMemoria r;
    char* datosSalida = nullptr;
    char* datosErrores = nullptr;
    std::size_t largoSalida = 0, largoErrores = 0;
    std::FILE* salida = ::open_memstream(&datosSalida, &largoSalida);
    std::FILE* errores = ::open_memstream(&datosErrores, &largoErrores);
    ConfigLote config;
    config.jsonLineas = true;
    config.salida = salida;
    config.errores = errores;
    config.plantillaNombre = std::move(plantilla);
    const auto resultado = EjecutarLote(config, fuente);
    if (const auto* resumen = std::get_if<ResumenLote>(&resultado)) {
        r.aceptado = true;
        r.resumen = *resumen;
    } else {
        std::fprintf(errores, "%s\n", std::get<ErrorLote>(resultado).mensaje.c_str());
    }
    std::fclose(salida);
    std::fclose(errores);
    r.salida.assign(datosSalida, largoSalida);
    r.errores.assign(datosErrores, largoErrores);
    std::free(datosSalida);
    std::free(datosErrores);
    return r;
}

TEST(LoteEnMemoria, CabeceraEnWindows1252ConFinalesCrSolos) {
    // A spreadsheet of an old Mac: ';', decimal comma, Windows-1252, lone CR.
    const auto lote = Ejecutar("Nombre;Curva;P24;FR;Duraci\xF3n;Intervalo\r"
                               "A;dgc;100;10;60;10\r"
                               "B;dgc;105,4;9,5;120;10\r"
                               "C;dgc;100;10;10;10\r");
    ASSERT_TRUE(lote.aceptado) << lote.errores;
    EXPECT_EQ(lote.resumen.filas, 3);
    EXPECT_EQ(lote.resumen.rechazadas, 1);
    EXPECT_EQ(lote.salida.rfind("{\"name\":\"A\",\"curve\":\"dgc\"", 0), 0u) << lote.salida;
    EXPECT_NE(lote.salida.find("\n{\"name\":\"B\","), std::string::npos) << lote.salida;
    // Row C is the file's fourth line.
    EXPECT_EQ(lote.errores, "aviso: (archivo de tormentas) se lee como Windows-1252\n"
                            "línea 4: !La Duración de la Lluvia debe ser mayor al Delta de Tiempo¡\n");
}

TEST(LoteEnMemoria, ElNombreConComillasDobladasLlegaEnteroAlJson) {
    const auto lote = Ejecutar("name,curve,p24,fr,duration,step\n"
                               "\"Logroño \"\"centro\"\"\",dgc,100,10,60,10\n");
    ASSERT_TRUE(lote.aceptado) << lote.errores;
    EXPECT_EQ(lote.errores, "");
    EXPECT_EQ(lote.salida.rfind("{\"name\":\"Logroño \\\"centro\\\"\",\"curve\"", 0), 0u) << lote.salida;
}

// The rows of a spreadsheet with columns of its own and units in the header.
constexpr const char* kConMunicipios =
    "Municipio;T;Curva;P24 (mm);FR;Duración (min);Paso [min];Observaciones\r\n"
    "Alcalá/Henares;10;dgc;100;10;60;10;\r\n"
    "Ávila;25;dgc;90;9;60;10;ver plano\r\n";

TEST(LoteEnMemoria, ColumnasQueNoSeUsanSeDicenUnaVez) {
    const auto lote = Ejecutar(kConMunicipios);
    ASSERT_TRUE(lote.aceptado) << lote.errores;
    EXPECT_EQ(lote.resumen.filas, 2);
    EXPECT_EQ(lote.resumen.rechazadas, 0);
    EXPECT_EQ(lote.errores, "aviso: columnas que no se usan: Municipio, T, Observaciones\n");
    // Without a name column the rows are named by their number.
    EXPECT_EQ(lote.salida.rfind("{\"name\":\"1\",\"curve\":\"dgc\"", 0), 0u) << lote.salida;
}

TEST(LoteEnMemoria, NombresDeLaPlantillaConLasColumnasDelArchivo) {
    for (const bool tuberia : {false, true}) {
        // Placeholders without case or accents; the used columns are not said.
        const auto lote = Ejecutar(kConMunicipios, tuberia, "{MUNICIPIO}_T{t}_{duracion}");
        ASSERT_TRUE(lote.aceptado) << lote.errores;
        EXPECT_EQ(lote.errores, "aviso: columnas que no se usan: Observaciones\n");
        EXPECT_EQ(lote.salida.rfind("{\"name\":\"Alcalá-Henares_T10_60\",", 0), 0u) << lote.salida;
        EXPECT_NE(lote.salida.find("\n{\"name\":\"Ávila_T25_60\","), std::string::npos) << lote.salida;
    }
    // A placeholder that names no column stops the batch before any row.
    const auto mala = Ejecutar(kConMunicipios, false, "{provincia}_T{t}");
    EXPECT_FALSE(mala.aceptado);
    EXPECT_EQ(mala.salida, "");
    EXPECT_NE(mala.errores.find("--name-template: {provincia} no es ninguna columna del archivo"),
              std::string::npos)
        << mala.errores;
    // The usual refusals apply to the name made: an empty cell gives an empty one.
    const auto vacio = Ejecutar("municipio,p24,fr,duration,step,curve\n,100,10,60,10,dgc\n", false, "{municipio}");
    ASSERT_TRUE(vacio.aceptado);
    EXPECT_EQ(vacio.errores, "línea 2: el nombre está vacío\n");
}

TEST(LoteEnMemoria, NombresRepetidosSinMayusculasEnCadaAlfabeto) {
    std::string csv = "name,curve,p24,fr,duration,step\n";
    for (const char* nombre : {"Logroño", "ávila", "αθηνα", "москва", "LOGROÑO", "Ávila", "ΑΘΗΝΑ", "МОСКВА",
                               "Logrono", "ATHINA"}) {
        csv += std::string(nombre) + ",dgc,100,10,60,10\n";
    }
    for (const bool tuberia : {false, true}) {
        const auto lote = Ejecutar(csv, tuberia);
        ASSERT_TRUE(lote.aceptado) << lote.errores;
        EXPECT_EQ(lote.errores,
                  "línea 6: el nombre 'LOGROÑO' ya lo usa otra fila\n"
                  "línea 7: el nombre 'Ávila' ya lo usa otra fila\n"
                  "línea 8: el nombre 'ΑΘΗΝΑ' ya lo usa otra fila\n"
                  "línea 9: el nombre 'МОСКВА' ya lo usa otra fila\n")
            << (tuberia ? "tubería" : "archivo");
    }
}

// The file is read again to run its rows after the names were checked: a
// row rewritten meanwhile with an earlier row's name is not run.
TEST(LoteEnMemoria, UnaFilaReescritaMientrasCorreElLoteNoRepiteUnNombre) {
    const std::string cabecera = "name,curve,p24,fr,duration,step\n";
    const std::string antes = cabecera + "A,dgc,100,10,60,10\nB,dgc,100,10,60,10\nC,dgc,100,10,60,10\n";
    const std::string despues = cabecera + "A,dgc,100,10,60,10\nA,dgc,90,10,60,10\nC,dgc,100,10,60,10\n";
    // Whatever reading the change lands on, no name is written twice.
    for (int lecturas = 1; lecturas <= 6; ++lecturas) {
        FuenteCambiante fuente(antes, despues, lecturas);
        const auto lote = EjecutarDe(fuente);
        ASSERT_TRUE(lote.aceptado) << lote.errores;
        std::map<std::string, int> veces;
        for (std::size_t i = 0; (i = lote.salida.find("{\"name\":\"", i)) != std::string::npos; ++i) {
            ++veces[lote.salida.substr(i + 9, 1)];
        }
        for (const auto& [nombre, n] : veces) EXPECT_EQ(n, 1) << nombre << " (lecturas " << lecturas << ")";
        EXPECT_EQ(veces.count("C"), 1u) << lecturas;
    }
    // Read to run after the check: the rewritten row is refused, the others run.
    FuenteCambiante fuente(antes, despues, 5);
    const auto lote = EjecutarDe(fuente);
    EXPECT_EQ(lote.errores, "línea 3: la fila ha cambiado en el archivo de tormentas desde que se leyó para "
                            "buscar nombres repetidos: no se calcula\n");
    EXPECT_EQ(lote.resumen.rechazadas, 1);
}

TEST(LoteEnMemoria, ArchivoEnUtf16) {
    const std::string texto = "name;curve;p24;fr;duration;step\r\nA Coruña;dgc;100;10;60;10\r\n";
    // The same text in UTF-16 LE with its mark (every character here is below U+0100).
    std::string utf16 = "\xFF\xFE";
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        char32_t c = b;
        if (b == 0xC3) c = 0xC0 | (static_cast<unsigned char>(texto[++i]) & 0x3F);
        utf16 += static_cast<char>(c);
        utf16 += '\0';
    }
    const auto lote = Ejecutar(utf16);
    ASSERT_TRUE(lote.aceptado) << lote.errores;
    EXPECT_EQ(lote.errores, "aviso: (archivo de tormentas) se lee como UTF-16\n");
    EXPECT_EQ(lote.salida.rfind("{\"name\":\"A Coruña\",\"curve\":\"dgc\"", 0), 0u) << lote.salida;
}

}  // namespace
}  // namespace pluvenco::cli
