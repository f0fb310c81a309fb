/*
 * Expands a batch's config into the files each row writes, in the order of config.tipos: one file
 * per output kind, and the chart once per entry of formatosGrafico, or once in formatoGrafico when
 * that list is empty.
 */
#include "archivos_fila.h"

namespace pluvenco::cli {

std::vector<ArchivoDeFila> ArchivosDeFila(const ConfigLote& config) {
    std::vector<ArchivoDeFila> archivos;
    for (const Salida tipo : config.tipos) {
        const bool variosFormatos = tipo == Salida::Grafico && !config.formatosGrafico.empty();
        const std::vector<FormatoGrafico> formatos =
            variosFormatos ? config.formatosGrafico : std::vector<FormatoGrafico>{config.formatoGrafico};
        for (const FormatoGrafico f : formatos) archivos.push_back({tipo, f, std::string(ExtensionDe(tipo, f))});
    }
    return archivos;
}

}  // namespace pluvenco::cli
