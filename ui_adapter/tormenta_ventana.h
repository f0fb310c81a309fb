#pragma once
// The storm state the main window keeps for the life of the process: what
// its fields read last, and the blocks, step and top of the last storm it
// accepted, as its labels and chart show them.

#include <vector>

namespace pluvenco {

struct TormentaVentana {
    int Duracion = 0;            // minutes, as last read
    bool CurvaDGC = false;       // true: road-drainage relation (P24, FR)
    double DeltaT = 0;           // minutes, possibly shortened
    double P24 = 0;              // mm
    double FR = 0;
    // mm, block 0 first: as computed and as arranged. They only grow: past
    // NumIntervalos they keep the blocks of a longer earlier storm.
    std::vector<double> Incremento;
    std::vector<double> Hietograma;
    double Maximo = 0;           // deepest block; then the chart's depth top
    int NumIntervalos = 0;
    bool HayError = false;       // the last computation was refused
    double Cociente = 0;         // Duracion / DeltaT with the step as typed
};

}  // namespace pluvenco
