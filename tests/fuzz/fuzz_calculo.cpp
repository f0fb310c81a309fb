// The whole distribution command from eight arbitrary field texts, through
// every storm shape and both writers into memory: either one known rejection
// message, or 2..150 finite blocks whose arranged total is the computed one
// (the relation's depth over the whole storm for Chicago), and a chart top
// above every bar.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calculo.h"
#include "comando_distribucion.h"
#include "conversiones.h"
#include "grafico_grabado.h"
#include "informe.h"
#include "mensajes.h"
#include "serie_swmm.h"
#include "ventana_falsa.h"

namespace {

using namespace pluvenco;

void Fallo(const char* que) {
    std::fprintf(stderr, "%s\n", que);
    std::abort();
}

bool MensajeConocido(std::string_view m) {
    using namespace mensajes;
    for (auto conocido : {kFaltanValores, kDuracionMenorQueDelta, kDeltaIncorrecto, kFactorRegionalIncorrecto,
                          kDuracionIncorrecta, kLluviaIncorrecta, kDemasiadosIntervalos, kCurvaNoEvaluable,
                          kLluviaNegativa, kScsSolo24Horas})
        if (m == conocido) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    if (tamano < 1) return 0;
    const uint8_t control = datos[0];
    // The rest is eight field texts separated by '|', and optionally a ninth
    // that picks a shape: 'g' General or 'c' Chicago, then the peak's text;
    // 's' an SCS type by the next character.
    std::string resto(reinterpret_cast<const char*>(datos + 1), tamano - 1);
    prueba::VentanaFalsa v;
    const Campo campos[] = {Campo::duracion, Campo::paso, Campo::p24, Campo::fr,
                            Campo::a,   Campo::b,   Campo::c,   Campo::d};
    size_t inicio = 0;
    for (Campo campo : campos) {
        const size_t fin = std::min(resto.find('|', inicio), resto.size());
        v.campos[campo] = inicio < resto.size() ? resto.substr(inicio, fin - inicio) : std::string{};
        inicio = fin + 1;
    }

    const ConfiguracionRegional regional = (control & 4) ? ConfiguracionRegional{",", "."}
                                                         : ConfiguracionRegional{};
    Forma forma{static_cast<Orden>((control >> 1) % 3), std::nullopt};
    if (inicio + 1 < resto.size() && resto[inicio] == 's') {
        constexpr Orden kTipos[] = {Orden::ScsI, Orden::ScsIA, Orden::ScsII, Orden::ScsIII};
        forma.orden = kTipos[static_cast<unsigned char>(resto[inicio + 1]) % 4];
    } else if (inicio < resto.size() && (resto[inicio] == 'g' || resto[inicio] == 'c')) {
        forma.orden = resto[inicio] == 'g' ? Orden::General : Orden::Chicago;
        const std::string pico = resto.substr(inicio + 1);
        if (!pico.empty()) {
            // Any number read becomes a peak in 0..1; 0 and 1 themselves stay.
            const double x = std::fabs(LeerNumeroInicial(pico, regional));
            forma.pico = x <= 1 ? x : std::isfinite(x) ? x - std::floor(x) : 0.5;
        }
    }
    TormentaVentana t;
    t.CurvaDGC = control & 1;
    TormentaAceptada aceptada;
    GraficoGrabado grafico;
    const bool ok = static_cast<bool>(ComandoDistribucion(t, aceptada, forma, Opcion::Option1, v, grafico, regional));

    if (!ok) {
        if (v.mensajes.size() != 1 || !MensajeConocido(v.mensajes[0])) Fallo("rechazo sin mensaje conocido");
        if (t.NumIntervalos != 0 || !t.HayError) Fallo("un rechazo cambio la tormenta");
    } else {
        const int n = t.NumIntervalos;
        if (!v.mensajes.empty() || n < 2 || n > kMaxIntervalos) Fallo("numero de bloques fuera de 2..150");
        if (std::fabs(n * t.DeltaT - t.Duracion) > 1e-9 * t.Duracion) Fallo("N x DeltaT distinto de la duracion");
        double bloques = 0, arreglados = 0, escala = 0;
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            const double calculado = t.Incremento[k], arreglado = t.Hietograma[k];
            if (!std::isfinite(calculado) || !std::isfinite(arreglado)) Fallo("bloque no finito");
            bloques += calculado;
            arreglados += arreglado;
            escala = std::max({escala, std::fabs(calculado), std::fabs(arreglado)});
            if (!(arreglado < t.Maximo)) Fallo("una barra llega al tope del grafico");
        }
        if (!std::isfinite(t.Maximo)) Fallo("tope no finito");
        // Chicago keeps the relation's depth over the whole duration; every
        // other shape keeps the computed blocks' total.
        double total = bloques;
        if (forma.orden == Orden::Chicago) {
            total = RelacionDe(t, v, regional).Profundidad(t.Duracion);
            escala = std::max(escala, std::fabs(total));
        }
        if (std::fabs(total - arreglados) > 1e-12 * escala * n) Fallo("el orden cambio el total");
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            if (t.Incremento[k] < -1e-9 * escala) Fallo("bloque negativo aceptado");
        }
    }

    // Both files of whatever storm was last accepted, into memory.
    const std::string informe = ContenidoInforme(aceptada.tormenta, aceptada.textos, regional);
    const std::string serie = ContenidoSerieSWMM(aceptada.tormenta);
    const auto lineas = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    if (lineas(serie) != 2 + aceptada.tormenta.Bloques()) Fallo("serie SWMM incompleta");
    if (informe.size() < 2 || informe.substr(informe.size() - 2) != "\r\n") Fallo("informe sin CR LF final");
    return 0;
}
