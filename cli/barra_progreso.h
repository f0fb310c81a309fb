#pragma once
// The progress bar of a long batch on a terminal.

#include <cstdio>

namespace pluvenco::cli {

// A bar of 30 cells with the percentage and the rows done
// ("\r[#########---------------------]  30% 60/200"), redrawn only when the
// shown percentage changes. An inactive bar, or one of no rows, writes nothing.
class BarraProgreso {
public:
    BarraProgreso(std::FILE* flujo, int total, bool activa)
        : flujo_(flujo), total_(total), activa_(activa && total > 0) {}

    void Avanzar(int hechas);
    // Clears the bar so that a message can take the line; the next Avanzar draws it again.
    void Borrar();
    // Ends the bar's line, if it shows.
    void Terminar();

private:
    std::FILE* flujo_;
    int total_;
    bool activa_;
    int mostrado_ = -1;
    bool visible_ = false;
};

}  // namespace pluvenco::cli
