// Both result files compared byte for byte with hand-written expected files
// (Windows-1252, CR LF) kept in golden/.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

#include "carpeta_temporal.h"
#include "informe.h"
#include "serie_swmm.h"

namespace pluvenco {
namespace {

using prueba::CarpetaTemporal;
using prueba::LeerBytes;

// A storm with the given blocks, arranged as computed.
TormentaCalculada ConBloques(int duracion, double paso, std::initializer_list<double> bloques) {
    TormentaCalculada t;
    t.duracion = duracion;
    t.paso = paso;
    t.calculados = bloques;
    t.hietograma = bloques;
    return t;
}

// The worked example: 30 min in steps of 10 with the road-drainage relation.
TormentaCalculada Ejemplo() {
    TormentaCalculada t = ConBloques(30, 10, {2.5, 7.25, 1.125});
    t.relacion.dgc = true;
    t.relacion.P24 = 100;
    t.relacion.FR = 10;
    return t;
}

TormentaCalculada Tipica() {
    TormentaCalculada t = Ejemplo();
    t.relacion.dgc = false;
    return t;
}

// 100 min with the step shortened to 100/7; a regional factor of 9.5.
TormentaCalculada Fraccion() {
    TormentaCalculada t = ConBloques(100, 100.0 / 7, {1, 2, 3, 4, 3, 2, 1});
    t.relacion.dgc = true;
    t.relacion.P24 = 100;
    t.relacion.FR = 9.5;
    return t;
}

// 1500 min in 25 steps of an hour, blocks of 0.1 .. 2.5 mm.
TormentaCalculada Dia() {
    TormentaCalculada t = ConBloques(1500, 60, {});
    for (int k = 1; k <= 25; ++k) t.hietograma.push_back(k * 0.1);
    t.calculados = t.hietograma;
    return t;
}

ConfiguracionRegional Coma() { return {",", "."}; }

std::string Esperado(const std::string& nombre) {
    std::string bytes = LeerBytes(std::string(PLUVENCO_GOLDEN) + "/" + nombre);
    // The SWMM files name the web address configured for this build.
    const std::string web = "(https://pluvenco.org)";
    if (auto p = bytes.find(web); p != std::string::npos)
        bytes.replace(p, web.size(), "(" PLUVENCO_WEB ")");
    return bytes;
}

struct CasoInforme {
    const char* archivo;
    std::function<TormentaCalculada()> tormenta;
    TextosParametros textos;
    ConfiguracionRegional regional;
};

std::ostream& operator<<(std::ostream& os, const CasoInforme& c) { return os << c.archivo; }

class InformeGolden : public testing::TestWithParam<CasoInforme> {};

TEST_P(InformeGolden, ElArchivoEscritoEsIgualByteAByte) {
    const CasoInforme& c = GetParam();
    const std::string esperado = Esperado(c.archivo);
    ASSERT_FALSE(esperado.empty()) << "falta golden/" << c.archivo;

    CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "informe.txt";
    const ResultadoEscritura r = EscribirInforme(ruta, c.tormenta(), c.textos, c.regional);
    ASSERT_FALSE(r.has_value()) << r->Mensaje();
    EXPECT_EQ(LeerBytes(ruta), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, InformeGolden,
    testing::Values(
        CasoInforme{"informe_dgc.txt", Ejemplo, {}, {}},
        CasoInforme{"informe_tipica.txt", Tipica, {"1200", "10", "0.5", "0.75"}, {}},
        // Comma settings: 2,50 and 1,13; a text that is no number is copied,
        // an empty field leaves the label and one blank.
        CasoInforme{"informe_coma.txt", Tipica, {"1200", "", "abc", "0,75"}, Coma()},
        // The empty storm, before any distribution: zeros and no rows.
        CasoInforme{"informe_vacio.txt", [] { return TormentaCalculada{}; }, {}, {}},
        // Block ends rounded: 14 29 43 57 71 86 100; the factor and the step
        // that were used, 9.50 and 14.29, not rounded to whole numbers.
        CasoInforme{"informe_100_7.txt", Fraccion, {}, {}}),
    [](const testing::TestParamInfo<CasoInforme>& i) {
        std::string n = i.param.archivo;
        return n.substr(0, n.find('.'));
    });

struct CasoSwmm {
    const char* archivo;
    std::function<TormentaCalculada()> tormenta;
};

std::ostream& operator<<(std::ostream& os, const CasoSwmm& c) { return os << c.archivo; }

class SwmmGolden : public testing::TestWithParam<CasoSwmm> {};

TEST_P(SwmmGolden, ElArchivoEscritoEsIgualByteAByte) {
    const CasoSwmm& c = GetParam();
    const std::string esperado = Esperado(c.archivo);
    ASSERT_FALSE(esperado.empty()) << "falta golden/" << c.archivo;

    CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "serie.dat";
    const ResultadoEscritura r = EscribirSerieSWMM(ruta, c.tormenta());
    ASSERT_FALSE(r.has_value()) << r->Mensaje();
    EXPECT_EQ(LeerBytes(ruta), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SwmmGolden,
    testing::Values(CasoSwmm{"swmm_ejemplo.dat", Ejemplo},
                    CasoSwmm{"swmm_vacio.dat", [] { return TormentaCalculada{}; }},
                    // Block starts with the minutes cut: 00:42 for 42 min 51 s.
                    CasoSwmm{"swmm_100_7.dat", Fraccion},
                    // Past a day the hours go on: 23:00, 24:00.
                    CasoSwmm{"swmm_dia.dat", Dia}),
    [](const testing::TestParamInfo<CasoSwmm>& i) {
        std::string n = i.param.archivo;
        return n.substr(0, n.find('.'));
    });

// The factor and the step as the report states them: whole values as
// before, others with the two decimals they need, in the report's decimal form.
struct CasoDatoUsado {
    double fr, deltaT;
    ConfiguracionRegional regional;
    const char* factor;
    const char* intervalo;
};

TEST(InformeDatosUsados, FactorEIntervaloConLosDecimalesQueNecesitan) {
    const CasoDatoUsado casos[] = {
        {10, 10, {}, "          Factor Regional = 10\r\n", "      Intervalo de tiempo = 10 min\r\n"},
        {9.5, 125.0 / 13, Coma(), "          Factor Regional = 9,50\r\n",
         "      Intervalo de tiempo = 9,62 min\r\n"},
        {9.5, 125.0 / 13, {}, "          Factor Regional = 9.50\r\n",
         "      Intervalo de tiempo = 9.62 min\r\n"},
        {0.25, 7.5, Coma(), "          Factor Regional = 0,25\r\n",
         "      Intervalo de tiempo = 7,50 min\r\n"},
        // Just off a whole number: never written as if it were that number.
        {12.999, 1440, {}, "          Factor Regional = 13.00\r\n",
         "      Intervalo de tiempo = 1440 min\r\n"},
    };
    for (const auto& c : casos) {
        TormentaCalculada t = Ejemplo();
        t.relacion.FR = c.fr;
        t.paso = c.deltaT;
        const std::string informe = ContenidoInforme(t, {}, c.regional);
        EXPECT_NE(informe.find(c.factor), std::string::npos) << c.fr << "\n" << informe;
        EXPECT_NE(informe.find(c.intervalo), std::string::npos) << c.deltaT << "\n" << informe;
    }
}

}  // namespace
}  // namespace pluvenco
