// The report, the SWMM series and the .inp sections in UTF-8 for models kept
// in UTF-8 (Windows-1252 stays the default); the outputs' decimal separator
// set apart from the input's; the one-row-per-storm summary of a batch.

#include <gtest/gtest.h>

#include <string>

#include "aceptada.h"
#include "calculo.h"
#include "codificacion.h"
#include "informe.h"
#include "lineas.h"
#include "resultado_calculo.h"
#include "resumen_lote.h"
#include "salida_tormenta.h"
#include "textos_aviso.h"

namespace pluvenco {
namespace {

// The typical equation with a chosen peak, as typed under a decimal comma.
TormentaAceptada Ejemplo(const ConfiguracionRegional& regional, Curva curva = Curva::Idf) {
    ParametrosTormenta p;
    p.curva = curva;
    p.duracion = 60;
    p.paso = 10;
    p.p24 = 95.4, p.fr = 9.5;
    p.a = 0.75, p.b = 12.5, p.c = 1500.5, p.d = 0.85;
    p.forma = {Orden::Chicago, 0.375};
    static ResultadoCalculo resultado;
    resultado = CalcularTormenta(p);
    TormentaAceptada a = AceptadaDe(prueba::Aceptada(resultado), regional, "10");
    a.entrada = p;
    return a;
}

TEST(CodificacionSalida, LosNombresQueSeAdmitenYLosQueNo) {
    const struct {
        const char* nombre;
        std::optional<Codificacion> leida;
    } casos[] = {
        {"cp1252", Codificacion::Windows1252}, {"Windows-1252", Codificacion::Windows1252},
        {"utf-8", Codificacion::Utf8},         {"UTF8", Codificacion::Utf8},
        {"latin1", std::nullopt},              {"", std::nullopt},
        {"utf-16", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(CodificacionDeNombre(c.nombre), c.leida) << c.nombre;
}

// UTF-8 bytes are the Windows-1252 ones read back into UTF-8: the same
// characters in the same columns, only the accents take two bytes; and a
// name Windows-1252 cannot hold keeps its letters instead of '?'.
TEST(CodificacionSalida, EnUtf8LosMismosTextosYLasMismasColumnas) {
    const ConfiguracionRegional regional{",", "."};
    const TormentaAceptada a = Ejemplo(regional);
    for (const Salida salida : {Salida::Informe, Salida::Swmm, Salida::EntradaSwmm}) {
        OpcionesSalida cp;
        cp.regional = regional;
        cp.nombre = "Logroño_T10";
        OpcionesSalida utf = cp;
        utf.codificacion = Codificacion::Utf8;
        const std::string en1252 = *BytesSalida(salida, a, cp);
        const std::string enUtf8 = *BytesSalida(salida, a, utf);
        EXPECT_NE(en1252, enUtf8);
        EXPECT_TRUE(EsUtf8Valido(enUtf8));
        EXPECT_EQ(TextoEnUtf8(en1252), enUtf8) << static_cast<int>(salida);
    }
    OpcionesSalida griego;
    griego.nombre = "Αθήνα";
    griego.codificacion = Codificacion::Utf8;
    EXPECT_NE(BytesSalida(Salida::EntradaSwmm, a, griego)->find("Αθήνα VOLUME"), std::string::npos);
    griego.codificacion = Codificacion::Windows1252;
    EXPECT_NE(BytesSalida(Salida::EntradaSwmm, a, griego)->find("????? VOLUME"), std::string::npos);
}

// U+066B has no Windows-1252 byte: the report in UTF-8 keeps it, with no warning.
TEST(CodificacionSalida, EnUtf8ElInformeConservaCualquierSeparador) {
    const ConfiguracionRegional arabe{"\u066B", "\u066C"};
    EXPECT_EQ(SeparadorDecimalInforme(arabe, Codificacion::Utf8), "\u066B");
    EXPECT_FALSE(AvisoSeparadorInforme(arabe, Codificacion::Utf8));
    EXPECT_TRUE(AvisoSeparadorInforme(arabe));
}

// Typed under a decimal comma ("0,75"), written with a full stop: the
// report reads its texts with the input's settings and writes the figures
// with the outputs'; the CSV takes the full stop and commas.
TEST(SeparadorSalida, SeLeeConElDeEntradaYSeEscribeConElDeSalida) {
    const ConfiguracionRegional coma{",", "."};
    const ConfiguracionRegional punto{".", ","};
    TormentaAceptada a = Ejemplo(coma);
    a.textos = {"0,75", "12,5", "1500,5", "0,85"};
    OpcionesSalida opciones;
    opciones.regional = punto;
    opciones.regionalEntrada = coma;
    const std::string informe = *BytesSalida(Salida::Informe, a, opciones);
    EXPECT_NE(informe.find("0.75"), std::string::npos) << informe;
    EXPECT_NE(informe.find("1500.5"), std::string::npos) << informe;
    EXPECT_EQ(informe.find("0,75"), std::string::npos) << informe;
    // Read with the outputs' settings instead, "0,75" would be 0.
    opciones.regionalEntrada.reset();
    EXPECT_NE(*BytesSalida(Salida::Informe, a, opciones), informe);
    EXPECT_EQ(BytesSalida(Salida::Csv, a, opciones)->substr(0, 45),
              "block,start_min,end_min,depth_mm,intensity_mm");
}

TEST(ResumenLote, UnaFilaPorTormentaConSusEntradasYResultados) {
    const ConfiguracionRegional punto{".", ","};
    const ConfiguracionRegional coma{",", "."};
    EXPECT_EQ(CabeceraResumen(punto),
              "name,curve,order,duration,step,p24,fr,a,b,c,d,peak,area,factor,total_mm,"
              "peak_intensity_mm_h,time_to_peak_min,block_count\n");
    EXPECT_EQ(CabeceraResumen(coma).substr(0, 16), "name;curve;order");

    TormentaAceptada a = Ejemplo(punto);
    const TormentaCalculada& t = a.tormenta;
    ASSERT_EQ(t.Bloques(), 6);
    std::size_t pico = 0;
    double total = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        total += t.calculados[k];
        if (t.hietograma[k] > t.hietograma[pico]) pico = k;
    }
    const std::string resultados = NumeroJson(total) + "," + NumeroJson(t.hietograma[pico] * 60 / 10) + "," +
                                   NumeroJson(static_cast<double>(pico) * 10.0) + ",6\n";
    EXPECT_EQ(FilaResumen("Logroño, centro", a, punto),
              "\"Logroño, centro\",idf,chicago,60,10,,,0.75,12.5,1500.5,0.85,0.375,,," + resultados);
    a.entrada->curva = Curva::Dgc;
    a.entrada->forma.area = 12.5;
    std::string conComa = resultados;
    for (char& c : conComa) c = c == ',' ? ';' : c == '.' ? ',' : c;
    EXPECT_EQ(FilaResumen("T\"10\"", a, coma),
              "\"T\"\"10\"\"\";dgc;chicago;60;10;95,4;9,5;;;;;0,375;12,5;;" + conComa);
}

}  // namespace
}  // namespace pluvenco
