// The three time arrangements of the blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <sstream>
#include <vector>

#include "arreglos.h"
#include "tormenta.h"

namespace pluvenco {
namespace {

// Block k (counted from 1) holds the depth k, so every mean of a pair is a
// half and tells which blocks it came from.
std::vector<double> Numerados(int n) {
    std::vector<double> I(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) I[static_cast<std::size_t>(k - 1)] = k;
    return I;
}

// Reads a row of the arrangement table: "I3", "(1,2)", "M".
std::vector<double> Esperado(const std::string& fila) {
    std::vector<double> valores;
    std::istringstream palabras(fila);
    std::string palabra;
    while (palabras >> palabra) {
        if (palabra == "M") {
            valores.push_back(1.5);
        } else if (palabra[0] == 'I') {
            valores.push_back(std::stod(palabra.substr(1)));
        } else {
            const auto coma = palabra.find(',');
            const double a = std::stod(palabra.substr(1, coma - 1));
            const double b = std::stod(palabra.substr(coma + 1));
            valores.push_back((a + b) / 2);
        }
    }
    return valores;
}

TEST(Arreglos, TablaDeDosAOchoBloques) {
    struct Fila {
        int n;
        const char* general;
        const char* centrada;
        const char* generalMedia;
    };
    const Fila tabla[] = {
        {2, "I1 I2", "(1,2) (1,2)", "M M"},
        {3, "I2 I1 I3", "(2,3) I1 (2,3)", "M M I3"},
        {4, "I3 I1 I2 I4", "(3,4) (1,2) (1,2) (3,4)", "I3 M M I4"},
        {5, "I4 I2 I1 I3 I5", "(4,5) (2,3) I1 (2,3) (4,5)", "I4 M M I3 I5"},
        {6, "I5 I3 I1 I2 I4 I6", "(5,6) (3,4) (1,2) (1,2) (3,4) (5,6)", "I5 I3 M M I4 I6"},
        {7, "I6 I4 I2 I1 I3 I5 I7", "(6,7) (4,5) (2,3) I1 (2,3) (4,5) (6,7)", "I6 I4 M M I3 I5 I7"},
        {8, "I7 I5 I3 I1 I2 I4 I6 I8", "(7,8) (5,6) (3,4) (1,2) (1,2) (3,4) (5,6) (7,8)",
         "I7 I5 I3 M M I4 I6 I8"},
    };
    for (const auto& fila : tabla) {
        const std::vector<double> I = Numerados(fila.n);
        for (const auto& [orden, esperado] : {std::pair{Orden::General, fila.general},
                                              std::pair{Orden::Centrada, fila.centrada},
                                              std::pair{Orden::GeneralMedia, fila.generalMedia}}) {
            std::vector<double> H(I.size());
            Arreglar(orden, I, H);
            EXPECT_EQ(H, Esperado(esperado)) << "N = " << fila.n << ": " << esperado;
        }
    }
}

// Every order writes each of its N places exactly once, nothing outside
// them, and keeps the total depth; General is a permutation with the
// next-to-last computed block first and the last one last; General Media is
// General with the two deepest blocks both replaced by their mean.
TEST(Arreglos, PropiedadesParaTodoN) {
    const double marca = -777;
    for (int n = 2; n <= kMaxIntervalos; ++n) {
        const auto N = static_cast<std::size_t>(n);
        std::vector<double> I(N);
        for (int k = 1; k <= n; ++k) I[static_cast<std::size_t>(k - 1)] = 1.0 / (k + 0.37) + k * 1e-3;  // distinct, falling
        const double total = std::accumulate(I.begin(), I.end(), 0.0);

        // The N places with a marked place on either side.
        std::vector<double> H[3];
        const Orden ordenes[] = {Orden::General, Orden::Centrada, Orden::GeneralMedia};
        for (int o = 0; o < 3; ++o) {
            std::vector<double> conBordes(N + 2, marca);
            Arreglar(ordenes[o], I, std::span<double>(conBordes).subspan(1, N));
            ASSERT_EQ(conBordes.front(), marca) << "N " << n;
            ASSERT_EQ(conBordes.back(), marca) << "N " << n;
            H[o].assign(conBordes.begin() + 1, conBordes.end() - 1);
            for (std::size_t p = 0; p < N; ++p) ASSERT_NE(H[o][p], marca) << "N " << n << " orden " << o << " p " << p;
            const double suma = std::accumulate(H[o].begin(), H[o].end(), 0.0);
            ASSERT_NEAR(suma, total, 1e-12 * n) << "N " << n << " orden " << o;
        }

        const std::vector<double>& general = H[0];
        EXPECT_EQ(general.front(), I[N - 2]);
        EXPECT_EQ(general.back(), I[N - 1]);
        std::vector<double> ordenados = general;
        std::vector<double> bloques = I;
        std::sort(ordenados.begin(), ordenados.end());
        std::sort(bloques.begin(), bloques.end());
        EXPECT_EQ(ordenados, bloques) << "N " << n;

        const double m = (I[0] + I[1]) * 0.5;
        EXPECT_EQ(m, (I[1] + I[0]) / 2);
        for (std::size_t p = 0; p < N; ++p) {
            const double esperado = (general[p] == I[0] || general[p] == I[1]) ? m : general[p];
            EXPECT_EQ(H[2][p], esperado) << "N " << n << " p " << p;
        }
        for (std::size_t p = 0; p < N; ++p) EXPECT_EQ(H[1][p], H[1][N - 1 - p]) << "Centrada simetrica, N " << n;
    }
}

TEST(Arreglos, UnaTormentaCortaDejaLasPosicionesDeUnaLarga) {
    std::vector<double> H(10);
    Arreglar(Orden::General, Numerados(10), H);
    const std::vector<double> anterior = H;
    Arreglar(Orden::General, Numerados(6), std::span<double>(H).first(6));
    for (std::size_t p = 6; p < 10; ++p) EXPECT_EQ(H[p], anterior[p]);
    EXPECT_EQ(std::vector<double>(H.begin(), H.begin() + 6), Esperado("I5 I3 I1 I2 I4 I6"));
}

TEST(Arreglos, UnSoloBloque) {
    // One block never reaches the arrangement; taken alone, the rules still
    // stay inside the arrays.
    const std::vector<double> I = Numerados(1);
    std::vector<double> conBordes(3, -1);
    const std::span<double> H = std::span<double>(conBordes).subspan(1, 1);
    OrdenGeneral(I, H);
    EXPECT_EQ(conBordes, (std::vector<double>{-1, 1, -1}));
    std::fill(conBordes.begin(), conBordes.end(), -1);
    OrdenCentrada(I, H);
    EXPECT_EQ(conBordes, (std::vector<double>{-1, 1, -1}));
    std::fill(conBordes.begin(), conBordes.end(), -1);
    OrdenGeneralMedia(I, H);
    EXPECT_EQ(conBordes, (std::vector<double>{-1, -1, -1}));
}

}  // namespace
}  // namespace pluvenco
