#pragma once
// The files each row of a batch writes: one per kind of output asked for,
// and the chart once per format (--chart=png,svg).

#include <string>
#include <string_view>
#include <vector>

#include "salida_tormenta.h"

namespace pluvenco {

// The extension of an output's file: ".json", ".png"...
std::string_view ExtensionDe(Salida salida, FormatoGrafico formato);

struct ArchivoDeFila {
    Salida tipo;
    FormatoGrafico formato;
    std::string extension;   // ".json", ".png"...
};

// `tipos` in their order; the chart in each of `formatosGrafico`, or in
// `formatoGrafico` alone when that list is empty.
std::vector<ArchivoDeFila> ArchivosDeFila(const std::vector<Salida>& tipos, FormatoGrafico formatoGrafico,
                                          const std::vector<FormatoGrafico>& formatosGrafico);

}  // namespace pluvenco
