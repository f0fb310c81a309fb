// One full computation and arrangement of a 150-block storm: through the
// window's fields, with and without drawing the chart into a recorded
// surface; through the core with numbers, as pluvenco-cli and Python call
// it; and the floor of the relation's own pow calls.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "calculo.h"
#include "comando_distribucion.h"
#include "grafico_grabado.h"
#include "parametros_prueba.h"

namespace {

using namespace pluvenco;

// A window on plain strings, kept minimal so the figure is the engine's own.
class VentanaMinima : public ServiciosVentana {
public:
    std::map<Campo, std::string> campos;
    std::string LeerCampo(Campo campo) const override {
        auto it = campos.find(campo);
        return it == campos.end() ? std::string{} : it->second;
    }
    void ReemplazarCampo(Campo campo, std::string_view texto) override { campos[campo] = texto; }
    void MostrarMensaje(std::string_view) override {}
    void LiberarOpcion(Opcion) override {}
    void PonerEtiqueta(Etiqueta, std::string_view) override {}
};

VentanaMinima Tormenta150() {
    VentanaMinima v;
    v.campos = {{Campo::duracion, "750"}, {Campo::paso, "5"}, {Campo::p24, "100"}, {Campo::fr, "10"},
                {Campo::a, "1"},     {Campo::b, "10"},  {Campo::c, "1000"},  {Campo::d, "0.8"}};
    return v;
}

void BM_CalculoYOrden(benchmark::State& state) {
    const bool dgc = state.range(0) != 0;
    const ConfiguracionRegional regional;
    for (auto _ : state) {
        VentanaMinima v = Tormenta150();
        TormentaVentana t;
        t.CurvaDGC = dgc;
        benchmark::DoNotOptimize(Distribuir(t, Orden::General, Opcion::Option1, v, regional));
        benchmark::DoNotOptimize(t.Hietograma);
    }
    state.SetLabel(dgc ? "5.2-IC, 150 bloques" : "ecuacion tipica, 150 bloques");
}
BENCHMARK(BM_CalculoYOrden)->Arg(1)->Arg(0);

void BM_ComandoCompleto(benchmark::State& state) {
    const ConfiguracionRegional regional;
    for (auto _ : state) {
        VentanaMinima v = Tormenta150();
        TormentaVentana t;
        t.CurvaDGC = true;
        TormentaAceptada aceptada;
        GraficoGrabado grafico;
        benchmark::DoNotOptimize(
            ComandoDistribucion(t, aceptada, Orden::General, Opcion::Option1, v, grafico, regional));
    }
    state.SetLabel("calculo, orden, grafico y copia aceptada");
}
BENCHMARK(BM_ComandoCompleto);

// The storm core called directly with numbers, as pluvenco-cli and Python
// call it: computation, arrangement, the chart's top and the warnings.
void BM_NucleoTormenta(benchmark::State& state) {
    const ParametrosTormenta p =
        state.range(0) != 0 ? prueba::Dgc(100, 10, 750, 5) : prueba::Idf(1, 10, 1000, 0.8, 750, 5);
    for (auto _ : state) {
        auto r = CalcularTormenta(p);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(p.curva == Curva::Dgc ? "nucleo, 5.2-IC, 150 bloques" : "nucleo, ecuacion tipica, 150 bloques");
}
BENCHMARK(BM_NucleoTormenta)->Arg(1)->Arg(0);

// A day of the 5.2-IC curve in 144 blocks of 10 minutes through the core:
// the alternating blocks (0) against the NRCS type II storm (1) of the same
// blocks, which reads its type's table instead of ordering the blocks.
void BM_NucleoDia(benchmark::State& state) {
    const ParametrosTormenta p =
        prueba::Dgc(100, 10, 1440, 10, {state.range(0) != 0 ? Orden::ScsII : Orden::General});
    for (auto _ : state) {
        auto r = CalcularTormenta(p);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(state.range(0) != 0 ? "nucleo, SCS tipo II, 144 bloques" : "nucleo, 5.2-IC general, 144 bloques");
}
BENCHMARK(BM_NucleoDia)->Arg(0)->Arg(1);

// The floor a 150-block storm cannot go below: the relation evaluated at
// each of the 150 times, the pow calls and nothing else.
void BM_SueloRelacion(benchmark::State& state) {
    Relacion relacion;
    relacion.dgc = state.range(0) != 0;
    relacion.P24 = 100;
    relacion.FR = 10;
    relacion.a = 1;
    relacion.b = 10;
    relacion.c = 1000;
    relacion.d = 0.8;
    for (auto _ : state) {
        double anterior = 0;
        for (int k = 1; k <= 150; ++k) {
            const double actual = relacion.Profundidad(k * 5.0);
            benchmark::DoNotOptimize(actual - anterior);
            anterior = actual;
        }
    }
    state.SetLabel(relacion.dgc ? "suelo, 5.2-IC, 150 bloques" : "suelo, ecuacion tipica, 150 bloques");
}
BENCHMARK(BM_SueloRelacion)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
