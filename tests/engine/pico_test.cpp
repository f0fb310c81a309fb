// Alternating blocks around a peak at any fraction of the storm.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "arreglos.h"
#include "curvas.h"
#include "parametros.h"
#include "tormenta.h"

namespace pluvenco {
namespace {

// "I3 I1 I2": the depths of those blocks of `I` (counted from 1), in that order.
std::vector<double> Fila(const std::string& fila, const std::vector<double>& I) {
    std::vector<double> valores;
    std::istringstream palabras(fila);
    std::string palabra;
    while (palabras >> palabra) valores.push_back(I[static_cast<std::size_t>(std::stoi(palabra.substr(1)) - 1)]);
    return valores;
}

// The first n blocks of I.
std::vector<double> Primeros(const std::vector<double>& I, int n) {
    // n must not exceed I.size(); the blocks are copied in their computed order.
    return {I.begin(), I.begin() + n};
}

TEST(PosicionPico, FraccionDeLosBloquesRedondeadaHaciaArriba) {
    struct Caso {
        double r;
        int n;
        int bloque;   // counted from 1
    };
    const Caso casos[] = {
        {0, 1, 1},     {0, 20, 1},      {1, 20, 20},   {1, 1, 1},     {0.5, 5, 3},
        {0.5, 6, 3},   {0.25, 2, 1},    {1.0 / 3, 5, 2}, {1.0 / 3, 30, 10},
        // 0.28 x 25 is 7.000000000000001 in doubles: the peak stays on block 7.
        {0.28, 25, 7}, {0.1, 30, 3},    {0.375, 24, 9}, {0.376, 24, 10},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PosicionPico(c.n, c.r), c.bloque - 1) << "r = " << c.r << ", n = " << c.n;
    }
}

TEST(OrdenPico, TablaHechaAMano) {
    // Decreasing blocks, so I1 is the deepest and Ik the k-th deepest.
    std::vector<double> I(kMaxIntervalos);
    // Block k holds 100/k, strictly decreasing, so each block's number is also its rank by depth.
    for (int k = 1; k <= kMaxIntervalos; ++k) I[static_cast<std::size_t>(k - 1)] = 100.0 / k;
    struct Caso {
        double r;
        int n;
        const char* esperado;
    };
    const Caso casos[] = {
        {0, 1, "I1"},
        {1, 1, "I1"},
        {1.0 / 3, 1, "I1"},
        {0, 2, "I1 I2"},
        {1, 2, "I2 I1"},
        {0.25, 2, "I1 I2"},
        {1.0 / 3, 2, "I1 I2"},
        {0, 5, "I1 I2 I3 I4 I5"},
        {1, 5, "I5 I4 I3 I2 I1"},
        {0.25, 5, "I4 I1 I2 I3 I5"},
        {1.0 / 3, 5, "I4 I1 I2 I3 I5"},
        {0, 8, "I1 I2 I3 I4 I5 I6 I7 I8"},
        {1, 8, "I8 I7 I6 I5 I4 I3 I2 I1"},
        {0.25, 8, "I7 I1 I2 I3 I4 I5 I6 I8"},
        {1.0 / 3, 8, "I7 I4 I1 I2 I3 I5 I6 I8"},
        {0, 20, "I1 I2 I3 I4 I5 I6 I7 I8 I9 I10 I11 I12 I13 I14 I15 I16 I17 I18 I19 I20"},
        {1, 20, "I20 I19 I18 I17 I16 I15 I14 I13 I12 I11 I10 I9 I8 I7 I6 I5 I4 I3 I2 I1"},
        {0.25, 20, "I19 I15 I10 I5 I1 I2 I3 I4 I6 I7 I8 I9 I11 I12 I13 I14 I16 I17 I18 I20"},
        {1.0 / 3, 20, "I19 I16 I13 I10 I7 I4 I1 I2 I3 I5 I6 I8 I9 I11 I12 I14 I15 I17 I18 I20"},
    };
    // H is sized to n beforehand and OrdenPico fills it from the first n blocks; e.g. r 0.25 and n
    // 5 puts the deepest block I1 second, giving "I4 I1 I2 I3 I5".
    for (const auto& c : casos) {
        std::vector<double> H(static_cast<std::size_t>(c.n));
        OrdenPico(c.r, Primeros(I, c.n), H);
        EXPECT_EQ(H, Fila(c.esperado, I)) << "r = " << c.r << ", n = " << c.n;
    }
}

TEST(OrdenPico, BloquesDesordenadosYEmpates) {
    struct Caso {
        double r;
        std::vector<double> bloques;
        std::vector<double> esperado;
    };
    const Caso casos[] = {
        // Rising blocks are taken deepest first, not in computed order.
        {0.5, {1, 2, 3, 4, 5}, {2, 4, 5, 3, 1}},
        {0, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
        // Three equal deepest blocks: the peak and the next two go by the rule.
        {0.25, {2, 5, 5, 1, 5}, {2, 5, 5, 5, 1}},
        {1, {2, 5, 5, 1, 5}, {1, 2, 5, 5, 5}},
        // All equal: nothing to sort, every position filled.
        {1.0 / 3, {3, 3, 3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3, 3, 3}},
        {0.5, {7, 7}, {7, 7}},
    };
    for (const auto& c : casos) {
        const std::size_t n = c.bloques.size();
        // The output span is cut from a vector with one extra slot at each end set to -1, so any
        // write before the first block or past the last changes a border.
        std::vector<double> conBordes(n + 2, -1);
        OrdenPico(c.r, c.bloques, std::span<double>(conBordes).subspan(1, n));
        EXPECT_EQ(std::vector<double>(conBordes.begin() + 1, conBordes.end() - 1), c.esperado)
            << "r = " << c.r << ", n = " << n;
        EXPECT_EQ(conBordes.front(), -1) << "una posicion antes del primer bloque";
        EXPECT_EQ(conBordes.back(), -1) << "una posicion pasado n";
    }
}

// At r 0.5 the peak order must equal OrdenGeneral for every n from 1 to kMaxIntervalos, on both
// sets of blocks.
TEST(OrdenPico, EnElCentroEsElOrdenGeneralParaTodoN) {
    // Distinct decreasing blocks show any misplaced block; the 5.2-IC blocks
    // are the decreasing blocks a storm really has.
    std::vector<double> distintos, dgc;
    for (int k = 1; k <= kMaxIntervalos; ++k) {
        distintos.push_back(kMaxIntervalos + 1 - k);
        // Each block is the difference of ProfundidadDGC at consecutive multiples of 1/6, with 100
        // and 10 as its other arguments.
        dgc.push_back(ProfundidadDGC(k / 6.0, 100, 10) - ProfundidadDGC((k - 1) / 6.0, 100, 10));
    }
    for (const std::vector<double>* I : {&distintos, &dgc}) {
        for (int n = 1; n <= kMaxIntervalos; ++n) {
            const std::vector<double> calculados = Primeros(*I, n);
            std::vector<double> general(calculados.size()), pico(calculados.size());
            OrdenGeneral(calculados, general);
            OrdenPico(0.5, calculados, pico);
            // ASSERT ends the test at the first n that differs, so one misplaced block is not
            // reported again for every larger n.
            ASSERT_EQ(pico, general) << "n = " << n;
        }
    }
}

TEST(LeerPico, UnNumeroDe0a1ConElSeparadorRegionalOElPunto) {
    // The point is read under both configurations, and a comma only where the first string is ",";
    // "0,5" under punto gives nothing.
    const ConfiguracionRegional coma{",", "."};
    const ConfiguracionRegional punto{".", ","};
    struct Caso {
        const char* texto;
        const ConfiguracionRegional& regional;
        std::optional<double> pico;
    };
    const Caso casos[] = {
        {"0,375", coma, 0.375}, {"0.375", coma, 0.375}, {"0.375", punto, 0.375}, {"0", punto, 0.0},
        {"1", coma, 1.0},       {"1,5", coma, std::nullopt}, {"-0,1", coma, std::nullopt},
        {"0,3 min", coma, std::nullopt}, {"", coma, std::nullopt}, {"0,5", punto, std::nullopt},
    };
    // Values past 1 or below 0, a trailing unit, the empty text and the other configuration's
    // separator all give no value.
    for (const Caso& c : casos) EXPECT_EQ(LeerPico(c.texto, c.regional), c.pico) << c.texto;
}

// The examples inside the message are written with the configuration's first string as separator;
// an empty second string leaves the text as it is with a full one.
TEST(LeerPico, ElRechazoDaSusEjemplosConElSeparadorRegional) {
    EXPECT_EQ(TextoPicoIncorrecto({",", "."}),
              "El pico debe ser un número de 0 a 1 (la posición del pico como fracción de la duración: "
              "0,3333 para 1/3, 0,375, 0,5).");
    EXPECT_EQ(TextoPicoIncorrecto({".", ""}),
              "El pico debe ser un número de 0 a 1 (la posición del pico como fracción de la duración: "
              "0.3333 para 1/3, 0.375, 0.5).");
}

}  // namespace
}  // namespace pluvenco
