// The report states a shape that the window's three order buttons do not
// make, and the storm's total depth, right after the time step; the three
// orders add no line.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "aceptada.h"
#include "calculo.h"
#include "informe.h"
#include "formato_numero.h"
#include "texto_forma.h"

namespace pluvenco {
namespace {

struct Caso {
    Forma forma;
    ConfiguracionRegional regional;
    const char* linea;   // nullptr: no line
};

TEST(InformeForma, LaFormaSeDiceSoloCuandoNoEsUnOrdenDeLaVentana) {
    const ConfiguracionRegional punto;
    const ConfiguracionRegional coma{",", "."};
    const Caso casos[] = {
        {{Orden::General, {}}, coma, nullptr},
        {{Orden::Centrada, {}}, coma, nullptr},
        {{Orden::GeneralMedia, {}}, punto, nullptr},
        // Without a peak, the core's kPicoChicago.
        {{Orden::Chicago, {}}, coma, "     Forma de la tormenta = Tormenta de Chicago, pico en 0,375"},
        {{Orden::Chicago, 0.5}, coma, "     Forma de la tormenta = Tormenta de Chicago, pico en 0,5"},
        {{Orden::Chicago, 0.375}, punto, "     Forma de la tormenta = Tormenta de Chicago, pico en 0.375"},
        {{Orden::General, 0.375}, coma,
         "     Forma de la tormenta = Bloques alternados con el pico en 0,375"},
        {{Orden::General, 1.0 / 3}, punto,
         "     Forma de la tormenta = Bloques alternados con el pico en 0.333333333333333"},
    };
    ParametrosTormenta p;
    p.curva = Curva::Dgc;
    p.duracion = 60;
    p.paso = 10;
    p.p24 = 100;
    p.fr = 10;
    for (const auto& caso : casos) {
        p.forma = caso.forma;
        const auto r = CalcularTormenta(p);
        ASSERT_TRUE(std::holds_alternative<TormentaCalculada>(r));
        const TormentaAceptada a = AceptadaDe(std::get<TormentaCalculada>(r), caso.regional, "10");
        const std::string informe = ContenidoInforme(a.tormenta, a.textos, caso.regional, a.tormenta.forma);
        const std::string sinForma = ContenidoInforme(a.tormenta, a.textos, caso.regional);
        const std::string paso = "      Intervalo de tiempo = 10 min\r\n";
        const auto despues = informe.find(paso);
        ASSERT_NE(despues, std::string::npos) << informe;
        if (caso.linea == nullptr) {
            EXPECT_EQ(informe, sinForma);
        } else {
            // The two extra lines, in Windows-1252 with CR LF, after the step:
            // the shape and the total, the depth of 60 min of the relation.
            const double total = std::get<TormentaCalculada>(r).Total();
            const std::string linea = std::string(caso.linea) + "\r\n" + "             Lluvia total = " +
                                      FormatoDecimales(total, 2, caso.regional.separadorDecimal) +
                                      " mm\r\n";
            EXPECT_GT(total, 40);
            EXPECT_EQ(informe.substr(despues + paso.size(), linea.size()), linea);
            std::string esperado = sinForma;
            esperado.insert(sinForma.find(paso) + paso.size(), linea);
            EXPECT_EQ(informe, esperado);
        }
    }
}

// The area with its K_A and the rainfall factor are stated after the shape,
// each only when given, and before the total (Windows-1252: "²" is B2).
TEST(InformeForma, SuperficieYFactorConLaFormaYElTotal) {
    const ConfiguracionRegional punto;
    const ConfiguracionRegional coma{",", "."};
    struct CasoEscala {
        Forma forma;
        ConfiguracionRegional regional;
        std::string lineas;   // between the step and the total
    };
    const CasoEscala casos[] = {
        {{Orden::ScsIII, std::nullopt}, punto, "     Forma de la tormenta = Tormenta SCS de 24 horas, tipo III\r\n"},
        {{Orden::General, std::nullopt, 100.0, 1.2}, coma,
         "     Forma de la tormenta = General\r\n"
         "  Superficie de la cuenca = 100 km\xB2\r\n"
         "    Reducci\xF3n areal (K_A) = 0,8667\r\n"
         "         Factor de lluvia = 1,20\r\n"},
        {{Orden::Centrada, std::nullopt, 0.5, std::nullopt}, punto,
         "     Forma de la tormenta = Centrada\r\n"
         "  Superficie de la cuenca = 0.50 km\xB2\r\n"
         "    Reducci\xF3n areal (K_A) = 1.0000\r\n"},
        {{Orden::ScsIA, std::nullopt, std::nullopt, 0.75}, coma,
         "     Forma de la tormenta = Tormenta SCS de 24 horas, tipo IA\r\n"
         "         Factor de lluvia = 0,75\r\n"},
    };
    ParametrosTormenta p;
    p.curva = Curva::Dgc;
    p.duracion = 1440;
    p.paso = 60;
    p.p24 = 100;
    p.fr = 10;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lineas);
        p.forma = caso.forma;
        const auto r = CalcularTormenta(p);
        ASSERT_TRUE(std::holds_alternative<TormentaCalculada>(r));
        const TormentaAceptada a = AceptadaDe(std::get<TormentaCalculada>(r), caso.regional, "60");
        const std::string informe = ContenidoInforme(a.tormenta, a.textos, caso.regional, a.tormenta.forma);
        const std::string paso = "      Intervalo de tiempo = 60 min\r\n";
        const std::string total = "             Lluvia total = " +
                                  FormatoDecimales(std::get<TormentaCalculada>(r).Total(), 2,
                                                   caso.regional.separadorDecimal) + " mm\r\n";
        EXPECT_NE(informe.find(paso + caso.lineas + total), std::string::npos) << informe;
    }
}

}  // namespace
}  // namespace pluvenco
