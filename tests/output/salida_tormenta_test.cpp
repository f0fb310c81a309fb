// The tool's own text formats: the number texts, the JSON object with its
// escapes, and the CSV table under either decimal separator.

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "salida_tormenta.h"

namespace pluvenco {
namespace {

// NumeroJson is checked twice: against fixed texts, where NaN and both infinities give "null" and
// exponents keep two digits, and on random doubles that must read back to the very same bits.
TEST(NumeroJson, ElTextoMasCortoQueSeLeeComoElMismoDouble) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {0, "0"},
        {-0.0, "-0"},
        {120, "120"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {125.0 / 3, "41.666666666666664"},
        {-3.5, "-3.5"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-07"},
        {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroJson(c.valor), c.texto) << c.texto;

    // The fixed seed makes the same 10000 bit patterns every run; since any 64-bit pattern can
    // come up, subnormals, negatives and huge exponents are all tried.
    std::mt19937_64 azar(23);
    for (int i = 0; i < 10000; ++i) {
        double valor;
        const std::uint64_t bits = azar();
        std::memcpy(&valor, &bits, sizeof valor);
        // Non-finite patterns are skipped, as NumeroJson writes them as null, which from_chars
        // cannot read back.
        if (!std::isfinite(valor)) continue;
        const std::string texto = NumeroJson(valor);
        double leido = 0;
        std::from_chars(texto.data(), texto.data() + texto.size(), leido);
        // Comparing bytes instead of values also catches -0 read back as 0, which compare equal as
        // doubles.
        ASSERT_EQ(std::memcmp(&leido, &valor, sizeof valor), 0) << texto;
    }
}

// Three blocks of 10 minutes under a chart top of 8 mm (48 mm/h).
TormentaAceptada Ejemplo(Forma forma) {
    // calculados keeps the depths in computed order and hietograma the same three arranged with
    // the peak in the middle; the total is 10.875 mm, and the peak block of 7.25 mm in 10 min
    // gives the 43.5 mm/h expected below.
    TormentaAceptada a;
    TormentaCalculada& t = a.tormenta;
    t.duracion = 30;
    t.relacion.dgc = true;
    t.paso = 10;
    t.calculados = {7.25, 2.5, 1.125};
    t.hietograma = {1.125, 7.25, 2.5};
    t.topeProfundidad = 8;
    // 8 mm per 10 min block is 8 × 60 / 10 = 48 mm/h.
    t.topeIntensidad = 48;
    t.forma = forma;
    a.textoPaso = "10 min";
    return a;
}

TEST(TextoJson, UnaLineaConCadaClaveEnSuOrdenYElNombreEscapado) {
    // Only two labels are given, yet the expected object lists all ten label keys, the rest as
    // empty strings.
    const EtiquetasGrafico etiquetas{{Etiqueta::duracion, "30"}, {Etiqueta::topeProfundidad, "8"}};
    // Quote, backslash, byte 0x01, tab, CR and LF must come out escaped; the UTF-8 ñ passes
    // through as is.
    const std::string nombre = "Logroño \"centro\"\\\x01\t\r\n";
    EXPECT_EQ(TextoJson(Ejemplo({Orden::General, 0.375}), etiquetas, &nombre),
              "{\"name\":\"Logroño \\\"centro\\\"\\\\\\u0001\\t\\r\\n\",\"curve\":\"dgc\","
              "\"order\":\"general\",\"peak\":0.375,\"duration_min\":30,\"step_min\":10,"
              "\"step_text\":\"10 min\",\"blocks\":3,\"block_count\":3,\"increments_mm\":[7.25,2.5,1.125],"
              "\"hyetograph_mm\":[1.125,7.25,2.5],\"total_mm\":10.875,\"depth_top_mm\":8,"
              "\"intensity_top_mm_h\":48,\"peak_intensity_mm_h\":43.5,\"labels\":{\"xx\":\"30\",\"yy\":\"8\","
              "\"y1\":\"\","
              "\"y2\":\"\",\"y3\":\"\",\"yint\":\"\",\"y1i\":\"\",\"y2i\":\"\",\"y3i\":\"\"}}\n");
}

// What made the storm closes the object: the parameters of its curve only,
// the peak, area and factor as given or null.
TEST(TextoJson, LasEntradasDeLaTormentaAlFinal) {
    struct Caso {
        ParametrosTormenta entrada;
        std::string esperado;
    };
    ParametrosTormenta dgc;
    dgc.curva = Curva::Dgc;
    // a is set on a dgc curve but is absent from the expected inputs, which carry only that
    // curve's own parameters.
    dgc.duracion = 30.4, dgc.paso = 10, dgc.p24 = 85, dgc.fr = 9.5, dgc.a = 7;
    dgc.forma = {Orden::General, 0.375};
    ParametrosTormenta idf;
    idf.duracion = 1440, idf.paso = 15, idf.p24 = 3;
    // d with nineteen digits comes out as 0.12345678901234568, its shortest round-trip text.
    idf.a = 0.75, idf.b = 12, idf.c = 1500, idf.d = 0.1234567890123456789;
    idf.forma = {Orden::ScsIA, std::nullopt, 250, 1.2};
    for (const Caso& c : {Caso{dgc, "\"inputs\":{\"curve\":\"dgc\",\"order\":\"general\",\"duration\":30.4,"
                                    "\"step\":10,\"p24\":85,\"fr\":9.5,\"peak\":0.375,\"area\":null,"
                                    "\"factor\":null}}\n"},
                          Caso{idf, "\"inputs\":{\"curve\":\"idf\",\"order\":\"scs-ia\",\"duration\":1440,"
                                    "\"step\":15,\"a\":0.75,\"b\":12,\"c\":1500,\"d\":0.12345678901234568,"
                                    "\"peak\":null,\"area\":250,\"factor\":1.2}}\n"}}) {
        TormentaAceptada a = Ejemplo({});
        a.entrada = c.entrada;
        const std::string json = TextoJson(a, {});
        // Keeps substr below from starting past the end on a shorter text.
        ASSERT_GE(json.size(), c.esperado.size());
        EXPECT_EQ(json.substr(json.size() - c.esperado.size()), c.esperado);
        // The inputs object must follow right after the last label key.
        EXPECT_NE(json.find("\"y3i\":\"\"},\"inputs\""), std::string::npos) << json;
    }
    // With entrada as Ejemplo leaves it, no inputs key is written.
    EXPECT_EQ(TextoJson(Ejemplo({}), {}).find("inputs"), std::string::npos);
}

TEST(TextoJson, SinNombreSinPicoYUnBloqueQueNoEsNumero) {
    TormentaAceptada a = Ejemplo({Orden::Centrada, std::nullopt});
    // With dgc off, the curve is written as "idf".
    a.tormenta.relacion.dgc = false;
    a.tormenta.hietograma[1] = std::numeric_limits<double>::quiet_NaN();
    a.textoPaso = "tab\there";
    const std::string json = TextoJson(a, {});
    // rfind at position 0 tests a prefix: with no name given, the object opens with the curve.
    EXPECT_EQ(json.rfind("{\"curve\":\"idf\",\"order\":\"centrada\",\"peak\":null,", 0), 0u) << json;
    EXPECT_NE(json.find("\"step_text\":\"tab\\there\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"hyetograph_mm\":[1.125,null,2.5]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"labels\":{\"xx\":\"\","), std::string::npos) << json;
}

TEST(TextoCsv, PuntoYComasOComaDecimalYPuntoYComa) {
    TormentaAceptada a = Ejemplo({});
    TormentaCalculada& t = a.tormenta;
    t.paso = 2.5;
    // Intensity is depth × 60 / paso: 0.5 gives 12 and 1.25 gives 30 mm/h; the NaN block leaves
    // both its depth and intensity fields empty.
    t.hietograma = {0.5, 1.25, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(TextoCsv(a, ConfiguracionRegional{}),
              "block,start_min,end_min,depth_mm,intensity_mm_h\n"
              "1,0,2.5,0.5,12\n"
              "2,2.5,5,1.25,30\n"
              "3,5,7.5,,\n");
    // A comma decimal separator switches the field separator to a semicolon, so 2,5 stays one
    // field.
    EXPECT_EQ(TextoCsv(a, ConfiguracionRegional{",", "."}),
              "block;start_min;end_min;depth_mm;intensity_mm_h\n"
              "1;0;2,5;0,5;12\n"
              "2;2,5;5;1,25;30\n"
              "3;5;7,5;;\n");
}

}  // namespace
}  // namespace pluvenco
