// Storms per second for a batch of 10,000 storms of 6 to 150 blocks:
//  - BM_SoloMotor: the distribution command alone (string window and
//    recorded chart, as the tool runs it), no text and no I/O;
//  - BM_MotorYJson: the same plus the JSON text of each storm;
//  - BM_LoteLineasJson: the tool's batch path end to end, from the CSV text
//    to JSON lines written to /dev/null;
//  - BM_SoloMotorComoPython: the distribution command alone over the rows
//    bench/python/tormentas.py gives pluvenco.storms (100,000 storms of 24
//    blocks of the 5.2-IC relation, P24 and FR different in each).
// The difference between the figures is the cost of formatting and of I/O.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "conversiones.h"
#include "lote.h"
#include "salidas.h"
#include "tormenta_cli.h"

namespace {

using namespace pluvenco;
using namespace pluvenco::cli;

constexpr int kTormentas = 10000;

// Storm i has 6 + i % 145 blocks of 5 minutes, on either curve, in any order.
struct Fila {
    const char* curva;
    const char* orden;
    int duracion;
};

Fila FilaNumero(int i) {
    static constexpr const char* kOrdenes[] = {"general", "centrada", "general-media"};
    const int bloques = 6 + i % 145;
    return {i % 2 == 0 ? "dgc" : "idf", kOrdenes[i % 3], 5 * bloques};
}

std::string CsvDelLote() {
    std::string csv = "name,curve,order,duration,step,p24,fr,a,b,c,d\n";
    for (int i = 0; i < kTormentas; ++i) {
        const Fila f = FilaNumero(i);
        csv += "t" + std::to_string(i) + "," + f.curva + "," + f.orden + "," +
               std::to_string(f.duracion) + ",5,100,10,1,10,1000,0.8\n";
    }
    return csv;
}

std::vector<PedidoTormenta> ParametrosDelLote() {
    std::vector<PedidoTormenta> lote;
    for (int i = 0; i < kTormentas; ++i) {
        const Fila f = FilaNumero(i);
        PedidoTormenta p;
        p.curva = *CurvaDeNombre(f.curva);
        p.orden = *OrdenDeNombre(f.orden);
        p.campos = {{Campo::duracion, std::to_string(f.duracion)}, {Campo::paso, "5"},
                    {Campo::p24, "100"}, {Campo::fr, "10"}, {Campo::a, "1"},
                    {Campo::b, "10"},    {Campo::c, "1000"}, {Campo::d, "0.8"}};
        lote.push_back(std::move(p));
    }
    return lote;
}

void BM_SoloMotor(benchmark::State& state) {
    const auto lote = ParametrosDelLote();
    const ConfiguracionRegional regional;
    for (auto _ : state) {
        for (const auto& p : lote) {
            auto r = CalcularTormenta(p, regional);
            benchmark::DoNotOptimize(r.tormenta.tormenta.hietograma);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTormentas);
    state.SetLabel("tormentas/s: motor sin E/S");
}
BENCHMARK(BM_SoloMotor)->Unit(benchmark::kMillisecond);

void BM_MotorYJson(benchmark::State& state) {
    const auto lote = ParametrosDelLote();
    const ConfiguracionRegional regional;
    for (auto _ : state) {
        for (const auto& p : lote) {
            OpcionesSalida opciones;
            opciones.regional = regional;
            const std::string json = *BytesSalida(Salida::Json, CalcularTormenta(p, regional).tormenta, opciones);
            benchmark::DoNotOptimize(json.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kTormentas);
    state.SetLabel("tormentas/s: motor y texto JSON");
}
BENCHMARK(BM_MotorYJson)->Unit(benchmark::kMillisecond);

void BM_LoteLineasJson(benchmark::State& state) {
    const std::string csv = CsvDelLote();
    std::FILE* nulo = std::fopen("/dev/null", "w");
    if (nulo == nullptr) {
        state.SkipWithError("no se puede abrir /dev/null");
        return;
    }
    ConfigLote config;
    config.jsonLineas = true;
    config.salida = nulo;
    config.errores = nulo;
    for (auto _ : state) {
        const auto resultado = EjecutarLote(config, csv);
        const auto* resumen = std::get_if<ResumenLote>(&resultado);
        if (resumen == nullptr || resumen->rechazadas != 0 || resumen->filas != kTormentas) {
            state.SkipWithError("el lote no se aceptó entero");
            break;
        }
    }
    std::fclose(nulo);
    state.SetItemsProcessed(state.iterations() * kTormentas);
    state.SetLabel("tormentas/s: lote CSV -> lineas JSON en /dev/null");
}
BENCHMARK(BM_LoteLineasJson)->Unit(benchmark::kMillisecond);

// 120 minutes in steps of 5, general order, P24 from 20 to 200 mm and FR
// from 7 to 12: the rows of the Python benchmark, drawn alike.
std::vector<PedidoTormenta> FilasComoPython() {
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> p24(20, 200), fr(7, 12);
    const ConfiguracionRegional regional;
    std::vector<PedidoTormenta> filas(100000);
    for (PedidoTormenta& p : filas) {
        p.curva = Curva::Dgc;
        p.orden = Orden::General;
        p.campos = {{Campo::duracion, "120"}, {Campo::paso, "5"}, {Campo::p24, FormatoGeneral(p24(azar), regional)},
                    {Campo::fr, FormatoGeneral(fr(azar), regional)}};
    }
    return filas;
}

void BM_SoloMotorComoPython(benchmark::State& state) {
    const auto filas = FilasComoPython();
    const ConfiguracionRegional regional;
    for (auto _ : state) {
        for (const auto& p : filas) {
            auto r = CalcularTormenta(p, regional);
            benchmark::DoNotOptimize(r.tormenta.tormenta.hietograma);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(filas.size()));
    state.SetLabel("tormentas/s: motor sin E/S, las filas de bench/python/tormentas.py");
}
BENCHMARK(BM_SoloMotorComoPython)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
