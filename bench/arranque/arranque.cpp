// Start-up of the real main window, from process start to first paint,
// against a bare Qt window built the same way, in one run; and one
// distribution command including the repaint of the chart.

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "arranque.h"
#include "form1.h"
#include "grafico_widget.h"
#include "comando_distribucion.h"
#include "limites.h"
#include "preferencias.h"
#include "tabla_bloques_ventana.h"

extern char** environ;

namespace {

using Reloj = std::chrono::steady_clock;

// A settings file as a day's work leaves it, which the main window restores
// at every start: its fields, relation, order, shape and place.
const std::string& ArchivoAjustes() {
    static QTemporaryDir carpeta;
    static const std::string archivo = [] {
        const QString ruta = carpeta.filePath(QStringLiteral("pluvenco.conf"));
        pluvenco::Preferencias ajustes;
        ajustes.curva = pluvenco::Curva::Dgc;
        const char* textos[8] = {"10", "60", "100", "10", "0.5", "10", "900", "0.8"};
        for (int i = 0; i < 8; ++i) ajustes.campos[i] = QString::fromLatin1(textos[i]);
        ajustes.orden = pluvenco::Orden::Chicago;
        ajustes.forma = pluvenco::Forma{pluvenco::Orden::Chicago, 0.375, 12.5, 1.1};
        pluvenco::EscribirPreferencias(ruta, ajustes);
        return ruta.toStdString();
    }();
    return archivo;
}

// Seconds from starting the program until it reports its first paint.
double SegundosHastaPrimerPintado(const char* ventana) {
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    char programa[] = PLUVENCO_VENTANA_MEDIDA;
    std::string argumento = ventana;
    std::string ajustes = ArchivoAjustes();
    char* argv[] = {programa, argumento.data(), ajustes.data(), nullptr};

    const auto inicio = Reloj::now();
    pid_t hijo = 0;
    const int error = posix_spawn(&hijo, programa, &acciones, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[1]);
    if (error != 0) {
        close(tubo[0]);
        throw std::runtime_error("posix_spawn");
    }
    char caracter = 0;
    while (read(tubo[0], &caracter, 1) == 1 && caracter != '\n') {
    }
    const auto fin = Reloj::now();
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    if (caracter != '\n') throw std::runtime_error("the window never painted");
    return std::chrono::duration<double>(fin - inicio).count();
}

// Each iteration starts both programs, alternately, so both see the same
// machine load; the ratio is taken over the whole run.
void BM_ArranqueVentana(benchmark::State& estado) {
    double totalForm1 = 0, totalVacia = 0, totalTexto = 0;
    for (auto _ : estado) {
        const double vacia = SegundosHastaPrimerPintado("vacia");
        const double texto = SegundosHastaPrimerPintado("texto");
        const double form1 = SegundosHastaPrimerPintado("form1");
        totalForm1 += form1;
        totalVacia += vacia;
        totalTexto += texto;
        estado.SetIterationTime(form1);
    }
    const double n = static_cast<double>(estado.iterations());
    estado.counters["form1_ms"] = 1000 * totalForm1 / n;
    estado.counters["vacia_ms"] = 1000 * totalVacia / n;
    estado.counters["texto_ms"] = 1000 * totalTexto / n;
    // Against the bare window, and against the bare window with one label.
    estado.counters["razon"] = totalForm1 / totalVacia;
    estado.counters["razon_texto"] = totalForm1 / totalTexto;
}
BENCHMARK(BM_ArranqueVentana)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// One press of "&General" on the Overview's typical storm: compute, arrange,
// draw, label, release the buttons, and repaint the chart at once.
void BM_ComandoDistribucion(benchmark::State& estado) {
    pluvenco::Form1 ventana(pluvenco::ConfiguracionPorDefecto());
    ventana.show();
    if (!QTest::qWaitForWindowExposed(&ventana)) {
        estado.SkipWithError("window not shown");
        return;
    }
    auto campo = [&](const char* nombre, const char* texto) {
        ventana.findChild<QLineEdit*>(QString::fromLatin1(nombre))->setText(QString::fromLatin1(texto));
    };
    ventana.findChild<QRadioButton*>("TipoFR")->setChecked(true);
    campo("PDd", "100");
    campo("FRd", "10");
    campo("DTd", "60");
    campo("ATd", "10");
    auto* general = ventana.findChild<QRadioButton*>("Option1");
    pluvenco::Graf* graf = ventana.Grafico();
    for (auto _ : estado) {
        general->click();
        graf->repaint();
    }
    if (ventana.EstadoTormenta().NumIntervalos != 6 || general->isChecked()) {
        estado.SkipWithError("the command did not run as expected");
    }
}
BENCHMARK(BM_ComandoDistribucion)->Unit(benchmark::kMicrosecond);

// A storm of 5000 one-minute blocks, as the shape dialog takes it: computed,
// drawn with its labels, repainted on the chart, and put in the table of
// blocks with its columns sized.
void BM_TormentaLargaDibujadaYTabulada(benchmark::State& estado) {
    pluvenco::Form1 ventana(pluvenco::ConfiguracionPorDefecto());
    ventana.show();
    pluvenco::TablaBloquesVentana tabla(pluvenco::ConfiguracionPorDefecto(), &ventana);
    tabla.show();
    if (!QTest::qWaitForWindowExposed(&ventana) || !QTest::qWaitForWindowExposed(&tabla)) {
        estado.SkipWithError("windows not shown");
        return;
    }
    auto campo = [&](const char* nombre, const char* texto) {
        ventana.findChild<QLineEdit*>(QString::fromLatin1(nombre))->setText(QString::fromLatin1(texto));
    };
    ventana.findChild<QRadioButton*>("TipoFR")->setChecked(true);
    campo("PDd", "100");
    campo("FRd", "10");
    campo("DTd", "5000");
    campo("ATd", "1");
    pluvenco::Graf* graf = ventana.Grafico();
    pluvenco::TormentaVentana tormenta;
    tormenta.CurvaDGC = true;
    pluvenco::TormentaAceptada aceptada;
    const pluvenco::Forma chicago{pluvenco::Orden::Chicago, pluvenco::kPicoChicago};
    for (auto _ : estado) {
        const auto resultado =
            pluvenco::ComandoDistribucion(tormenta, aceptada, chicago, pluvenco::Opcion::Option1, ventana,
                                          graf->Grafico(), pluvenco::ConfiguracionPorDefecto(),
                                          pluvenco::kMaxIntervalosGuiones);
        graf->repaint();
        tabla.Mostrar(aceptada.tormenta, QStringLiteral("Chicago"));
        tabla.repaint();
        if (!resultado.aceptada) {
            estado.SkipWithError("the storm was refused");
            return;
        }
    }
    if (aceptada.tormenta.Bloques() != 5000) estado.SkipWithError("not 5000 blocks");
}
BENCHMARK(BM_TormentaLargaDibujadaYTabulada)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Without a screen the windows go to Qt's offscreen platform; the
    // started programs inherit the choice.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication aplicacion(argc, argv);
    pluvenco::PrepararAplicacion(aplicacion);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
