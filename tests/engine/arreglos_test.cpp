// The three time arrangements of the blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>
#include <vector>

#include "arreglos.h"

namespace pluvenco {
namespace {

// Block k holds the depth k, so every mean of a pair is a half and tells
// which blocks it came from.
Bloques Numerados(int n) {
    Bloques I{};
    for (int k = 1; k <= n; ++k) I[k] = k;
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

std::vector<double> Posiciones(const Bloques& H, int n) { return {H.begin() + 1, H.begin() + 1 + n}; }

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
        const Bloques I = Numerados(fila.n);
        for (const auto& [orden, esperado] : {std::pair{Orden::General, fila.general},
                                              std::pair{Orden::Centrada, fila.centrada},
                                              std::pair{Orden::GeneralMedia, fila.generalMedia}}) {
            Bloques H{};
            Arreglar(orden, fila.n, I, H);
            EXPECT_EQ(Posiciones(H, fila.n), Esperado(esperado)) << "N = " << fila.n << ": " << esperado;
        }
    }
}

// Every order writes each position 1..N exactly once, nothing above N, and
// keeps the total depth; General is a permutation with I[N-1] first and I[N]
// last; General Media is General with I1 and I2 both replaced by their mean.
TEST(Arreglos, PropiedadesParaTodoN) {
    const double marca = -777;
    for (int n = 2; n <= kMaxIntervalos; ++n) {
        Bloques I{};
        for (int k = 1; k <= n; ++k) I[k] = 1.0 / (k + 0.37) + k * 1e-3;  // distinct, falling
        const double total = std::accumulate(I.begin() + 1, I.begin() + 1 + n, 0.0);

        Bloques H[3];
        const Orden ordenes[] = {Orden::General, Orden::Centrada, Orden::GeneralMedia};
        for (int o = 0; o < 3; ++o) {
            H[o].fill(marca);
            Arreglar(ordenes[o], n, I, H[o]);
            for (int p = 1; p <= n; ++p) ASSERT_NE(H[o][p], marca) << "N " << n << " orden " << o << " p " << p;
            for (int p = n + 1; p <= kMaxIntervalos; ++p) ASSERT_EQ(H[o][p], marca) << "N " << n;
            ASSERT_EQ(H[o][0], marca);
            const double suma = std::accumulate(H[o].begin() + 1, H[o].begin() + 1 + n, 0.0);
            ASSERT_NEAR(suma, total, 1e-12 * n) << "N " << n << " orden " << o;
        }

        std::vector<double> general = Posiciones(H[0], n);
        EXPECT_EQ(general.front(), I[n - 1]);
        EXPECT_EQ(general.back(), I[n]);
        std::vector<double> ordenados = general;
        std::vector<double> bloques(I.begin() + 1, I.begin() + 1 + n);
        std::sort(ordenados.begin(), ordenados.end());
        std::sort(bloques.begin(), bloques.end());
        EXPECT_EQ(ordenados, bloques) << "N " << n;

        const double m = (I[1] + I[2]) * 0.5;
        EXPECT_EQ(m, (I[2] + I[1]) / 2);
        for (int p = 1; p <= n; ++p) {
            const double esperado = (general[p - 1] == I[1] || general[p - 1] == I[2]) ? m : general[p - 1];
            EXPECT_EQ(H[2][p], esperado) << "N " << n << " p " << p;
        }
        for (int p = 1; p <= n; ++p) EXPECT_EQ(H[1][p], H[1][n - p + 1]) << "Centrada simetrica, N " << n;
    }
}

TEST(Arreglos, UnaTormentaCortaDejaLasPosicionesDeUnaLarga) {
    Bloques H{};
    Arreglar(Orden::General, 10, Numerados(10), H);
    const Bloques anterior = H;
    Arreglar(Orden::General, 6, Numerados(6), H);
    for (int p = 7; p <= 10; ++p) EXPECT_EQ(H[p], anterior[p]);
    EXPECT_EQ(Posiciones(H, 6), Esperado("I5 I3 I1 I2 I4 I6"));
}

TEST(Arreglos, UnSoloBloque) {
    // One block never reaches the arrangement; taken alone, the rules still
    // stay inside the arrays.
    const Bloques I = Numerados(1);
    Bloques H{};
    H.fill(-1);
    OrdenGeneral(1, I, H);
    EXPECT_EQ(H[1], 1);
    H.fill(-1);
    OrdenCentrada(1, I, H);
    EXPECT_EQ(H[1], 1);
    H.fill(-1);
    OrdenGeneralMedia(1, I, H);
    EXPECT_EQ(H[1], -1);
}

}  // namespace
}  // namespace pluvenco
