// The time axis's marks: a step a reader expects, labels that keep their
// room, nothing on the two ends the chart labels anyway.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "marcas_tiempo.h"

namespace pluvenco {
namespace {

TEST(MarcasTiempo, UnPasoRedondoQueDejaSitioACadaEtiqueta) {
    struct Caso {
        double duracion, ancho, separacion;
        std::vector<double> marcas;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Caso casos[] = {
        // A day on a wide chart: every hour.
        {1440, 1300, 48,
         {60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660, 720, 780, 840, 900, 960, 1020, 1080,
          1140, 1200, 1260, 1320, 1380}},
        // 25 hours: every 2; 1440 is left out, its label would run over 1500's.
        {1500, 1100, 45, {120, 240, 360, 480, 600, 720, 840, 960, 1080, 1200, 1320}},
        // A day on a narrow chart: every 3 hours.
        {1440, 425, 48, {180, 360, 540, 720, 900, 1080, 1260}},
        // An hour: every 5 minutes on a wide chart, every 10 on a narrower one.
        {60, 1300, 48, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}},
        {60, 425, 48, {10, 20, 30, 40, 50}},
        // 100 minutes at 15: 90 is kept only when its label clears 100's.
        {100, 300, 40, {15, 30, 45, 60, 75}},
        // Too narrow for any step, and nonsense: no marks.
        {1440, 40, 48, {}},
        {0, 425, 48, {}},
        {nan, 425, 48, {}},
        {60, -5, 48, {}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(MarcasTiempo(caso.duracion, caso.ancho, caso.separacion), caso.marcas)
            << caso.duracion << " min en " << caso.ancho << " px";
    }
    EXPECT_EQ(PasoMarcasTiempo(1440, 1300, 48), 60);
    EXPECT_EQ(PasoMarcasTiempo(60, 425, 48), 10);
    EXPECT_EQ(PasoMarcasTiempo(1440, 40, 48), 0);
}

}  // namespace
}  // namespace pluvenco
