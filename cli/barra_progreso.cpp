/*
 * Draws a batch's progress on one terminal line, rewritten in place after a carriage return. The
 * constructor takes the start time from the clock. Avanzar redraws only when the percentage
 * changes and appends the rate and time left from RitmoYRestante. Borrar clears the line and
 * resets the shown percentage so the next Avanzar draws again. Terminar ends the line.
 */
#include "barra_progreso.h"

#include <chrono>
#include <cmath>
#include <utility>
#include <string>

namespace pluvenco::cli {

BarraProgreso::BarraProgreso(std::FILE* flujo, int total, bool activa, Reloj reloj)
    : flujo_(flujo), total_(total), activa_(activa && total > 0), reloj_(std::move(reloj)) {
    if (!reloj_) {
        reloj_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    inicio_ = reloj_();
}

std::string RitmoYRestante(int hechas, int total, double segundos) {
    if (hechas <= 0 || !(segundos >= 0.5)) return {};
    const double ritmo = hechas / segundos;
    // For example, 60 rows in 2 s is 30 rows/s; with 200 rows in all, the 140 left take 4.67 s,
    // rounded to 5 and shown as "0:05".
    const long quedan = std::lround((total - hechas) / ritmo);
    const long h = quedan / 3600, m = quedan / 60 % 60, s = quedan % 60;
    char tiempo[32];
    if (h > 0) {
        std::snprintf(tiempo, sizeof tiempo, "%ld:%02ld:%02ld", h, m, s);
    } else {
        std::snprintf(tiempo, sizeof tiempo, "%ld:%02ld", m, s);
    }
    return "  " + std::to_string(std::lround(ritmo)) + " filas/s, quedan " + tiempo;
}

void BarraProgreso::Avanzar(int hechas) {
    if (!activa_) return;
    // Multiplying in long long keeps 100 × hechas from overflowing int.
    const int porcentaje = static_cast<int>(100LL * hechas / total_);
    if (porcentaje == mostrado_) return;
    mostrado_ = porcentaje;
    constexpr int kAncho = 30;
    const int llenas = porcentaje * kAncho / 100;
    std::fprintf(flujo_, "\r[%s%s] %3d%% %d/%d", std::string(llenas, '#').c_str(),
                 std::string(kAncho - llenas, '-').c_str(), porcentaje, hechas, total_);
    // A shorter line than the last leaves no characters of it behind.
    const std::string ritmo = RitmoYRestante(hechas, total_, reloj_() - inicio_);
    if (!ritmo.empty()) std::fprintf(flujo_, "%s\033[K", ritmo.c_str());
    std::fflush(flujo_);
    visible_ = true;
}

void BarraProgreso::Borrar() {
    if (!visible_) return;
    std::fputs("\r\033[K", flujo_);
    visible_ = false;
    mostrado_ = -1;
}

void BarraProgreso::Terminar() {
    if (visible_) std::fputc('\n', flujo_);
    visible_ = false;
}

}  // namespace pluvenco::cli
