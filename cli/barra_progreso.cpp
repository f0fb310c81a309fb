#include "barra_progreso.h"

#include <string>

namespace pluvenco::cli {

void BarraProgreso::Avanzar(int hechas) {
    if (!activa_) return;
    const int porcentaje = static_cast<int>(100LL * hechas / total_);
    if (porcentaje == mostrado_) return;
    mostrado_ = porcentaje;
    constexpr int kAncho = 30;
    const int llenas = porcentaje * kAncho / 100;
    std::fprintf(flujo_, "\r[%s%s] %3d%% %d/%d", std::string(llenas, '#').c_str(),
                 std::string(kAncho - llenas, '-').c_str(), porcentaje, hechas, total_);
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
