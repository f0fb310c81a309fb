// The progress bar: what it writes on each step, and when it writes nothing.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "barra_progreso.h"

namespace pluvenco::cli {
namespace {

// What the bar writes on a stream while `pasos` runs.
std::string Escrito(int total, bool activa, const std::function<void(BarraProgreso&)>& pasos) {
    // open_memstream gathers all writes into a heap buffer whose pointer and size are only final
    // after fclose. The bar lives in the inner block, so it is destroyed before the stream closes.
    char* datos = nullptr;
    std::size_t largo = 0;
    std::FILE* flujo = ::open_memstream(&datos, &largo);
    // The marker matches no expected output, so a test fails rather than reading a null buffer.
    if (flujo == nullptr) return "(sin flujo)";
    {
        BarraProgreso barra(flujo, total, activa);
        pasos(barra);
    }
    std::fclose(flujo);
    std::string r(datos, largo);
    std::free(datos);
    return r;
}

// With 200 rows and 30 cells, row 1 is 1/200 = 0.5 %, which truncates to 0 % like row 0, so
// nothing is redrawn. Row 61 is 30.5 %, shown as 30 % with 61·30/200 = 9.15, so 9 '#'. Terminar
// ends the line with '\n'.
TEST(BarraProgreso, SeRedibujaSoloCuandoCambiaElPorcentaje) {
    const std::string escrito = Escrito(200, true, [](BarraProgreso& b) {
        b.Avanzar(0);
        b.Avanzar(1);     // still 0 %
        b.Avanzar(2);
        b.Avanzar(61);
        b.Avanzar(200);
        b.Terminar();
    });
    EXPECT_EQ(escrito,
              "\r[------------------------------]   0% 0/200"
              "\r[------------------------------]   1% 2/200"
              "\r[#########---------------------]  30% 61/200"
              "\r[##############################] 100% 200/200"
              "\n");
}

// Borrar with nothing drawn writes nothing. After a draw it returns to column 0 and erases the
// line with ESC [K. The next Avanzar then redraws even an unchanged percentage. A second Terminar
// adds no second '\n'.
TEST(BarraProgreso, BorrarDejaLaLineaAUnMensajeYLaBarraVuelve) {
    const std::string escrito = Escrito(150, true, [](BarraProgreso& b) {
        b.Borrar();       // nothing shows yet
        b.Avanzar(3);
        b.Borrar();
        b.Avanzar(3);     // the same percentage is drawn again after a message
        b.Terminar();
        b.Terminar();
    });
    EXPECT_EQ(escrito,
              "\r[------------------------------]   2% 3/150"
              "\r\033[K"
              "\r[------------------------------]   2% 3/150"
              "\n");
}

TEST(BarraProgreso, InactivaOSinFilasNoEscribeNada) {
    const auto pasos = [](BarraProgreso& b) {
        b.Avanzar(0);
        b.Avanzar(5);
        b.Borrar();
        b.Terminar();
    };
    // Both an inactive bar and a total of 0 rows keep every call silent, Terminar included.
    EXPECT_EQ(Escrito(200, false, pasos), "");
    EXPECT_EQ(Escrito(0, true, pasos), "");
}

TEST(BarraProgreso, MuchasFilasNoDesbordanElPorcentaje) {
    // INT_MAX/2 rows of INT_MAX is 49.99…%, shown as 49 % and 14 '#'. Multiplying 1073741823 by
    // 100 in an int would overflow.
    const std::string escrito = Escrito(INT_MAX, true, [](BarraProgreso& b) { b.Avanzar(INT_MAX / 2); });
    EXPECT_EQ(escrito, "\r[##############----------------]  49% 1073741823/2147483647");
}

}  // namespace
}  // namespace pluvenco::cli

namespace pluvenco::cli {
namespace {

// 500 of 1000 rows in 2 s is 250 rows/s, so the 500 left take 2 s. 98750 rows left at 1250/s is 79
// s, or 1:19. 99990 rows left at 10/s is 9999 s, or 2:46:39. Under half a second, or with no rows
// done, no rate is given.
TEST(BarraProgreso, ElRitmoYElTiempoQueQueda) {
    const struct {
        int hechas, total;
        double segundos;
        const char* texto;
    } casos[] = {
        {100, 1000, 0.4, ""},   // too soon for a rate
        {0, 1000, 10, ""},
        {500, 1000, 2, "  250 filas/s, quedan 0:02"},
        {1250, 100000, 1, "  1250 filas/s, quedan 1:19"},
        {10, 100000, 1, "  10 filas/s, quedan 2:46:39"},
        {1000, 1000, 4, "  250 filas/s, quedan 0:00"},
    };
    for (const auto& c : casos) EXPECT_EQ(RitmoYRestante(c.hechas, c.total, c.segundos), c.texto) << c.hechas;
}

// The injected clock makes time exact. At t = 100 no time has passed, so no rate shows. Two
// seconds later, 100 rows give 50 rows/s and 2 s for the last 100. The trailing ESC [K erases what
// a longer earlier line left. With no Terminar call, no '\n' is written.
TEST(BarraProgreso, LaBarraLlevaElRitmoPasadoMedioSegundo) {
    double ahora = 100;
    char* datos = nullptr;
    std::size_t largo = 0;
    std::FILE* flujo = ::open_memstream(&datos, &largo);
    ASSERT_NE(flujo, nullptr);
    {
        BarraProgreso barra(flujo, 200, true, [&] { return ahora; });
        barra.Avanzar(10);
        ahora += 2;
        barra.Avanzar(100);
    }
    std::fclose(flujo);
    const std::string escrito(datos, largo);
    std::free(datos);
    EXPECT_EQ(escrito,
              "\r[#-----------------------------]   5% 10/200"
              "\r[###############---------------]  50% 100/200  50 filas/s, quedan 0:02\033[K");
}

}  // namespace
}  // namespace pluvenco::cli
