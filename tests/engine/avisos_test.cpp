// The warnings of reading a field's text, as values: which texts are read
// partly, which look grouped in thousands under the regional settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avisos_tormenta.h"
#include "calculo.h"
#include "parametros_prueba.h"
#include "resultado_calculo.h"

namespace pluvenco {
namespace {

using prueba::Dgc;
using prueba::Idf;

const ConfiguracionRegional kEspana{",", "."};
const ConfiguracionRegional kPunto{".", ","};
const ConfiguracionRegional kComaSinMiles{",", ""};

struct CasoLectura {
    Campo campo;
    const char* texto;
    ConfiguracionRegional regional;
    std::vector<TipoAviso> tipos;   // empty: no warning
    double valor;                   // the value used, when warned
};

TEST(AvisosDeLectura, LoQueNoSeLeeEnteroYLoQueParecenMiles) {
    const CasoLectura casos[] = {
        // Thousands with '.': read as a decimal point, and said.
        {Campo::c, "1.500", kEspana, {TipoAviso::Miles}, 1.5},
        {Campo::p24, "12.000,5", kEspana, {TipoAviso::Miles}, 12},
        {Campo::c, "1.000.000", kEspana, {TipoAviso::Miles}, 1},
        {Campo::c, "-1.500", kEspana, {TipoAviso::Miles}, -1.5},
        {Campo::c, " 250.000", kEspana, {TipoAviso::Miles}, 250},
        // Not a grouping: a leading 0, more than three digits before the
        // point, not exactly three after it.
        {Campo::fr, "0.500", kEspana, {}, 0.5},
        {Campo::c, "1500.000", kEspana, {}, 1500},
        {Campo::fr, "9.5", kEspana, {}, 9.5},
        {Campo::b, "1.5000", kEspana, {}, 1.5},
        {Campo::b, "1.50", kEspana, {}, 1.5},
        // Settings that do not group with '.' read it as they always did.
        {Campo::c, "1.500", kPunto, {}, 1.5},
        {Campo::c, "1.500", kComaSinMiles, {}, 1.5},
        // Read in part: the other decimal mark, letters.
        {Campo::fr, "9,5", kPunto, {TipoAviso::LecturaParcial}, 9},
        {Campo::duracion, "2h", kPunto, {TipoAviso::LecturaParcial}, 2},
        // The field's own unit and blanks are no cause; another unit is.
        {Campo::duracion, "120 min", kPunto, {}, 120},
        {Campo::paso, "10min.", kPunto, {}, 10},
        {Campo::p24, "85 mm", kPunto, {}, 85},
        {Campo::fr, "9 mm", kPunto, {TipoAviso::LecturaParcial}, 9},
        {Campo::p24, "", kPunto, {}, 0},
    };
    for (const auto& c : casos) {
        const auto avisos = AvisosDeLectura(c.campo, c.texto, c.regional);
        std::vector<TipoAviso> tipos;
        for (const auto& a : avisos) tipos.push_back(a.tipo);
        EXPECT_EQ(tipos, c.tipos) << "'" << c.texto << "'";
        if (avisos.empty()) continue;
        EXPECT_EQ(avisos[0].campo, c.campo) << c.texto;
        EXPECT_EQ(avisos[0].texto, c.texto);
        EXPECT_DOUBLE_EQ(avisos[0].valor, c.valor) << c.texto;
    }
}

struct CasoTormenta {
    bool dgc;
    double fr;
    int duracion;
    double paso;
    int bloques;
    bool acortado;     // the step as typed did not divide the duration
    std::vector<TipoAviso> tipos;
};

TEST(AvisosDeTormenta, PasoFactorYLluvia) {
    const CasoTormenta casos[] = {
        {true, 9, 60, 10, 6, false, {}},
        {true, 0.5, 60, 10, 6, false, {TipoAviso::FactorMenorQueUno}},
        // FR = 1 gives even blocks, as asked.
        {true, 1, 60, 10, 6, false, {}},
        // FR belongs to the 5.2-IC curve only.
        {false, 0.5, 60, 10, 6, false, {}},
        {true, 9, 25, 2.5, 10, false, {TipoAviso::PasoNoEntero}},
        // 125 min in steps of 10 (12.5 of them) and of 30 (4.17).
        {true, 9, 125, 125.0 / 13, 13, true, {TipoAviso::PasoAcortado, TipoAviso::PasoNoEntero}},
        {true, 9, 125, 25, 5, true, {TipoAviso::PasoAcortado}},
    };
    // A storm of n blocks of 1 mm each in time order, 0 mm as computed.
    const auto tormenta = [](const CasoTormenta& c, double lluvia) {
        TormentaCalculada t;
        t.relacion.dgc = c.dgc;
        t.relacion.FR = c.fr;
        t.duracion = c.duracion;
        t.paso = c.paso;
        t.pasoAcortado = c.acortado;
        t.calculados.assign(static_cast<std::size_t>(c.bloques), 0.0);
        t.hietograma.assign(static_cast<std::size_t>(c.bloques), lluvia);
        return t;
    };
    for (const auto& c : casos) {
        std::vector<TipoAviso> tipos;
        for (const auto& a : AvisosDeTormenta(tormenta(c, 1))) tipos.push_back(a.tipo);
        EXPECT_EQ(tipos, c.tipos) << c.fr << " " << c.duracion << " " << c.paso;
    }
    const auto avisos = AvisosDeTormenta(tormenta({true, 9, 60, 10, 6, false, {}}, 0));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].tipo, TipoAviso::SinLluvia);
}

// A relation that makes a nonsense storm: the storm is made, with a word.
struct CasoRelacion {
    const char* nombre;
    ParametrosTormenta p;
    std::vector<TipoAviso> tipos;
    double minutos;   // the span of the warning of rain over the records
    double lluvia;    // and its rain, mm
};

TEST(AvisosDeTormenta, RelacionSinSentido) {
    using enum TipoAviso;
    const CasoRelacion casos[] = {
        {"normal", Dgc(100, 10, 60, 10), {}, 0, 0},
        {"idf normal", Idf(1, 10, 1000, 0.8, 120, 10), {}, 0, 0},
        // 98,216 mm in 2 h, V-shaped: each block alone passes the records.
        {"d = -0.8", Idf(1, 10, 1000, -0.8, 120, 10), {IntensidadCreciente, LluviaSobreRecord}, 10, 13769.12168472173},
        {"d = -0.3", Idf(1, 10, 10, -0.3, 120, 10), {IntensidadCreciente}, 0, 0},
        {"c = 1e300", Idf(0.8, 10, 1e300, 1, 60, 10), {LluviaSobreRecord}, 10, 1.0218947002552384e+298},
        // 50 mm in every 10 min: no block alone, only the whole 2 h (600 mm
        // against about 586) passes the records. Even blocks are no growth.
        {"300 mm/h", Idf(1, 0, 300, 0, 120, 10), {LluviaSobreRecord}, 120, 600},
        // FR below 1 names the cause: one warning, not two.
        {"FR 0.5", Dgc(100, 0.5, 60, 10), {FactorMenorQueUno}, 0, 0},
        // An SCS storm takes only the 24-hour depth from the relation.
        {"SCS", Idf(1, 10, 1, -0.3, 1440, 60, {Orden::ScsII}), {}, 0, 0},
    };
    for (const auto& c : casos) {
        const ResultadoCalculo resultado = CalcularTormenta(c.p);
        const TormentaCalculada& r = prueba::Aceptada(resultado);
        std::vector<TipoAviso> tipos;
        for (const auto& a : r.avisos) {
            tipos.push_back(a.tipo);
            if (a.tipo != LluviaSobreRecord) continue;
            EXPECT_EQ(a.minutos, c.minutos) << c.nombre;
            EXPECT_DOUBLE_EQ(a.valor, c.lluvia) << c.nombre;
        }
        EXPECT_EQ(tipos, c.tipos) << c.nombre;
    }
}

TEST(AvisosDeTormenta, EnvolventeDeLosRecords) {
    EXPECT_DOUBLE_EQ(LluviaRecordMundial(60), 422);
    EXPECT_NEAR(LluviaRecordMundial(1440), 1909.47, 0.01);
    EXPECT_NEAR(LluviaRecordMundial(1), 60.35, 0.01);
}

}  // namespace
}  // namespace pluvenco
