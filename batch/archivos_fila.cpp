/*
 * Maps each requested output kind to the files one batch row writes. ExtensionDe picks the
 * extension for a kind, and ArchivosDeFila walks the kinds in the order given, giving the chart
 * one entry per requested format and every other kind a single entry.
 */
#include "archivos_fila.h"

namespace pluvenco {

std::string_view ExtensionDe(Salida salida, FormatoGrafico formato) {
    switch (salida) {
        case Salida::Informe: return ".txt";
        case Salida::Swmm: return ".dat";
        case Salida::EntradaSwmm: return ".inp";
        case Salida::Csv: return ".csv";
        case Salida::Json: return ".json";
        case Salida::Grafico: return formato == FormatoGrafico::Png ? ".png" : ".svg";
        // Not ".txt", the report's: a row's two files must not share a name.
        case Salida::HecRas: return ".hecras";
    }
    // Reached only for a value outside the enum's cases, which gives an empty extension.
    return "";
}

std::vector<ArchivoDeFila> ArchivosDeFila(const std::vector<Salida>& tipos, FormatoGrafico formatoGrafico,
                                          const std::vector<FormatoGrafico>& formatosGrafico) {
    std::vector<ArchivoDeFila> archivos;
    for (const Salida tipo : tipos) {
        // A non-empty format list multiplies only the chart. Every other kind keeps the single
        // entry built from formatoGrafico.
        const bool variosFormatos = tipo == Salida::Grafico && !formatosGrafico.empty();
        const std::vector<FormatoGrafico> formatos =
            variosFormatos ? formatosGrafico : std::vector<FormatoGrafico>{formatoGrafico};
        for (const FormatoGrafico f : formatos) archivos.push_back({tipo, f, std::string(ExtensionDe(tipo, f))});
    }
    return archivos;
}

}  // namespace pluvenco
