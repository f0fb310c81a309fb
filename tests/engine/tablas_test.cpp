// The core's tables the front ends read: the shapes' names and their lists
// in messages, the refusals with their motive, and the SCS storms' duration.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calculo.h"
#include "formas.h"
#include "limites.h"
#include "rechazos.h"
#include "tormentas_scs.h"

namespace pluvenco {
namespace {

// Each name must read back in its own case and in capitals.
TEST(TablaFormas, CadaOrdenSeLeeDeSuNombreEnCualquierCaja) {
    for (const FichaForma& ficha : kFormas) {
        const std::string nombre(NombreOrden(ficha.orden));
        std::string mayusculas = nombre;
        // Raises ASCII letters only, so the result does not depend on the locale; characters such
        // as '-' stay as they are.
        for (char& c : mayusculas) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_EQ(OrdenDeNombre(nombre), ficha.orden) << nombre;
        EXPECT_EQ(OrdenDeNombre(mayusculas), ficha.orden) << mayusculas;
    }
    // The empty text, a bare "scs", an unknown type, a trailing blank and the window caption are
    // all refused. Matching is exact apart from case, with no trimming, and captions are not
    // names.
    for (const char* ajeno : {"", "scs", "scs-iv", "general ", "alternados", "General Media"}) {
        EXPECT_FALSE(OrdenDeNombre(ajeno).has_value()) << ajeno;
    }
}

// Each name is framed by antes and despues and filtered by incluir, where null keeps every order.
// The last name is joined by " o ", or by " u " when the next word starts with o:
// 'order="chicago"' takes u, while "--order chicago" keeps o.
TEST(TablaFormas, LasListasDeMensajesNombranCadaOrdenUnaVez) {
    struct Caso {
        std::string_view antes, despues;
        bool (*incluir)(Orden);
        std::string lista;
    };
    const Caso casos[] = {
        {"", "", nullptr, "general, centrada, general-media, chicago, scs-i, scs-ia, scs-ii o scs-iii"},
        {"--order ", "", AdmitePico, "--order general o --order chicago"},
        // "u" before a word that starts with o.
        {"order=\"", "\"", AdmitePico, "order=\"general\" u order=\"chicago\""},
        {"\"", "\"", EsScs, "\"scs-i\", \"scs-ia\", \"scs-ii\" o \"scs-iii\""},
    };
    for (const Caso& c : casos) EXPECT_EQ(ListaOrdenes(c.antes, c.despues, c.incluir), c.lista);
    // The window's list uses captions, not names, and names three shapes.
    EXPECT_EQ(ListaOrdenesVentana(), "General, Centrada o General Media");
}

// A chosen peak turns a General storm's report word into Alternados. TipoScs gives the SCS type's
// letters, and an empty text for other orders.
TEST(TablaFormas, LaFormaDeUnPicoElegidoEsLaDeLosAlternados) {
    EXPECT_EQ(FichaDe(Forma{Orden::General, std::nullopt}).informe, "General");
    EXPECT_EQ(FichaDe(Forma{Orden::General, 0.375}).informe, "Alternados");
    EXPECT_EQ(FichaDe(Forma{Orden::Chicago, std::nullopt}).informe, "Chicago");
    EXPECT_EQ(TipoScs(Orden::ScsIA), "IA");
    EXPECT_EQ(TipoScs(Orden::Centrada), "");
}

// Each refusal of the core carries its motive and the table's text for it.
TEST(TablaRechazos, CadaRechazoDelNucleoLlevaSuMotivoYSuTexto) {
    using enum MotivoRechazo;
    // Designated initialisers fill the fields in declaration order; idf leaves curva at its
    // default with a 60-minute, 10-minute-step storm.
    const auto dgc = [](double duracion, double paso, double p24, double fr, Forma forma = {}) {
        return ParametrosTormenta{.curva = Curva::Dgc, .duracion = duracion, .paso = paso, .p24 = p24,
                                  .fr = fr, .forma = forma};
    };
    const auto idf = [](double a, double b, double c, double d) {
        return ParametrosTormenta{.duracion = 60, .paso = 10, .a = a, .b = b, .c = c, .d = d, .forma = {}};
    };
    // 160 minutes in 1-minute steps make 160 blocks, refused in the case before it too. Lowering
    // maxIntervalos to 100 checks that the message carries the storm's own limit.
    ParametrosTormenta corto = dgc(160, 1, 100, 10);
    corto.maxIntervalos = 100;
    struct Caso {
        ParametrosTormenta p;
        MotivoRechazo motivo;
    };
    // Zero duration counts as missing values, and a duration equal to the step is refused as
    // shorter than it. An area of 0 and one of 1e16 fall under different motives.
    const Caso casos[] = {
        {dgc(0, 10, 100, 10), FaltanValores},
        {dgc(10, 10, 100, 10), DuracionMenorQueDelta},
        {dgc(60, 0.5, 100, 10), DeltaIncorrecto},
        {dgc(60, 10, 100, 13.5), FactorRegionalIncorrecto},
        {dgc(5001, 10, 100, 10), DuracionIncorrecta},
        {dgc(60, 10, 501, 10), LluviaIncorrecta},
        {dgc(160, 1, 100, 10), DemasiadosIntervalos},
        {corto, DemasiadosIntervalos},
        {idf(1, -30, 1000, 0.8), CurvaNoEvaluable},
        {idf(0.8, 10, -1000, 0.9), LluviaNegativa},
        {dgc(60, 10, 100, 10, Forma{Orden::ScsII, std::nullopt}), ScsSolo24Horas},
        {dgc(60, 10, 100, 10, Forma{Orden::General, std::nullopt, 0.0}), SuperficieIncorrecta},
        {dgc(60, 10, 100, 10, Forma{Orden::General, std::nullopt, 1e16}), SuperficieExcesiva},
        {dgc(60, 10, 100, 10, Forma{Orden::General, std::nullopt, std::nullopt, -1.0}), FactorLluviaIncorrecto},
    };
    for (const Caso& c : casos) {
        const ResultadoCalculo r = CalcularTormenta(c.p);
        const auto* rechazo = std::get_if<Rechazo>(&r);
        // Stops, since rechazo is dereferenced on the next lines.
        ASSERT_NE(rechazo, nullptr) << TextoRechazo(c.motivo);
        EXPECT_EQ(rechazo->motivo, c.motivo) << rechazo->mensaje;
        // The message must be exactly the table's text for the motive, built with this case's
        // limit, so the limit is the only part that varies.
        EXPECT_EQ(rechazo->mensaje, TextoRechazo(c.motivo, c.p.maxIntervalos));
    }
    // The words sit between " !" and "¡ ", the marks the layer rules test cuts the refusal texts
    // by.
    EXPECT_EQ(TextoRechazo(DemasiadosIntervalos, 100), " !Demasiados intervalos: el máximo es 100¡ ");
    EXPECT_EQ(TextoRechazo(DemasiadosIntervalos, kMaxIntervalosGuiones),
              " !Demasiados intervalos: el máximo es 5000¡ ");
}

// SCS orders take durations that round to 1440 minutes: 1440.4 and 1440.5 pass, while 1439.4,
// 1441.5 and 60 fail. General and Chicago accept 60 and 1441.
TEST(TablaRechazos, LasTormentasScsSonDe24HorasRedondeadasAlMinuto) {
    struct Caso {
        Orden orden;
        double minutos;
        bool admitida;
    };
    const Caso casos[] = {
        {Orden::ScsII, 1440, true},  {Orden::ScsI, 1440.4, true},  {Orden::ScsIA, 1440.5, true},
        {Orden::ScsIII, 1439.4, false}, {Orden::ScsII, 1441.5, false}, {Orden::ScsII, 60, false},
        {Orden::General, 60, true},  {Orden::Chicago, 1441, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DuracionAdmitida(c.orden, c.minutos), c.admitida) << NombreOrden(c.orden) << " " << c.minutos;
    }
    // A value, when given, is quoted after "no"; without it the sentence ends at "1440 min".
    EXPECT_EQ(TextoScsNo24Horas(Orden::ScsIA, "la duración", "60"),
              "las tormentas SCS (scs-ia) son de 24 horas: la duración debe ser 1440 min, no '60'");
    EXPECT_EQ(TextoScsNo24Horas(Orden::ScsIII, "duration"),
              "las tormentas SCS (scs-iii) son de 24 horas: duration debe ser 1440 min");
}

}  // namespace
}  // namespace pluvenco
