#pragma once
// The progress bar of a long batch on a terminal.

#include <cstdio>
#include <functional>
#include <string>

namespace pluvenco::cli {

// A bar of 30 cells with the percentage and the rows done
// ("\r[#########---------------------]  30% 60/200"), redrawn only when the
// shown percentage changes. Once half a second has passed it adds the rate
// and the time left ("  1250 filas/s, quedan 1:04"). An inactive bar, or one
// of no rows, writes nothing.
class BarraProgreso {
public:
    // Seconds from any fixed moment; the steady clock unless a test gives one.
    using Reloj = std::function<double()>;

    BarraProgreso(std::FILE* flujo, int total, bool activa, Reloj reloj = {});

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
    Reloj reloj_;
    double inicio_ = 0;
};

// The rate and the time left after `hechas` of `total` rows in `segundos`:
// "  1250 filas/s, quedan 1:04" (h:mm:ss past an hour); empty before half a
// second or before the first row.
std::string RitmoYRestante(int hechas, int total, double segundos);

}  // namespace pluvenco::cli
