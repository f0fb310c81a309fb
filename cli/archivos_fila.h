#pragma once
// The files each row of a batch writes: one per kind of output asked for,
// and the chart once per format (--chart=png,svg).

#include <string>
#include <vector>

#include "lote.h"

namespace pluvenco::cli {

struct ArchivoDeFila {
    Salida tipo;
    FormatoGrafico formato;
    std::string extension;   // ".json", ".png"...
};

std::vector<ArchivoDeFila> ArchivosDeFila(const ConfigLote& config);

}  // namespace pluvenco::cli
