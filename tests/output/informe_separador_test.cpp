// The report is Windows-1252: a decimal separator that code page has not
// (U+066B, the Arabic one) would come out as '?'. The report then takes a
// full stop, or a comma where the full stop groups thousands, and says so.

#include <gtest/gtest.h>

#include <string>

#include "aceptada.h"
#include "calculo.h"
#include "informe.h"
#include "resultado_calculo.h"
#include "textos_aviso.h"

namespace pluvenco {
namespace {

struct Caso {
    ConfiguracionRegional regional;
    const char* usado;   // the separator the report writes
};

TEST(InformeSeparador, UnSeparadorQueWindows1252NoTieneSeCambiaYSeDice) {
    const Caso casos[] = {
        {{"\u066B", "\u066C"}, "."},
        {{"\u066B", "."}, ","},
        {{"\u066B", ""}, "."},
        {{",", "."}, ","},
        {{".", ","}, "."},
        // The middle dot is in Windows-1252 (B7): kept.
        {{"\u00B7", ""}, "\u00B7"},
    };
    // The typical equation with a chosen peak: figures in the parameters,
    // the table and the shape's line.
    ParametrosTormenta p;
    p.duracion = 60;
    p.paso = 10;
    p.a = 0.75, p.b = 12.5, p.c = 1500.5, p.d = 0.85;
    p.forma = {Orden::Chicago, 0.375};
    const ResultadoCalculo resultado = CalcularTormenta(p);
    const TormentaCalculada& calculada = prueba::Aceptada(resultado);
    for (const auto& caso : casos) {
        const std::string usado = caso.usado;
        const TormentaAceptada a = AceptadaDe(calculada, caso.regional, "10");
        const std::string informe = ContenidoInforme(a.tormenta, a.textos, caso.regional, a.tormenta.forma);
        EXPECT_EQ(SeparadorDecimalInforme(caso.regional), usado);
        // The same bytes as a report made with the separator it used.
        ConfiguracionRegional comoUsado = caso.regional;
        comoUsado.separadorDecimal = usado;
        const TormentaAceptada b = AceptadaDe(calculada, comoUsado, "10");
        EXPECT_EQ(informe, ContenidoInforme(b.tormenta, b.textos, comoUsado, b.tormenta.forma)) << usado;
        EXPECT_EQ(informe.find('?'), std::string::npos) << informe;
        const auto aviso = AvisoSeparadorInforme(caso.regional);
        if (usado == caso.regional.separadorDecimal) {
            EXPECT_FALSE(aviso) << *aviso;
        } else {
            ASSERT_TRUE(aviso) << usado;
            EXPECT_EQ(*aviso, "el separador decimal '" + caso.regional.separadorDecimal +
                                  "' no existe en Windows-1252, la codificación del informe: el "
                                  "informe lleva los decimales con '" + usado + "'");
        }
    }
}

}  // namespace
}  // namespace pluvenco
