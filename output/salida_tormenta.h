#pragma once
// Every output of an accepted storm as bytes: the report, the SWMM series,
// the SWMM input sections, CSV, JSON, the chart and the HEC-RAS block. The window, the
// command-line tool (single storms and batch rows) and Python all take their
// bytes from here.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "aceptada.h"
#include "codificacion.h"
#include "configuracion_regional.h"
#include "etiquetas.h"
#include "grafico_grabado.h"

namespace pluvenco {

enum class FormatoGrafico { Svg, Png };

// The outputs, in the order they are written.
enum class Salida { Informe, Swmm, EntradaSwmm, Csv, Json, Grafico, HecRas };

// Paints the chart page; nothing when it cannot. The painter needs Qt, which
// the layers here do not know, so the front end that has it passes it in.
using PintarGrafico = std::function<std::optional<std::string>(
    const GraficoGrabado&, const EtiquetasGrafico&, FormatoGrafico)>;

struct OpcionesSalida {
    // The regional settings the outputs are written with.
    ConfiguracionRegional regional;
    // Those the storm's texts were typed in, when the outputs' decimal
    // separator is set apart from the input's: the report reads its
    // parameter texts with these.
    std::optional<ConfiguracionRegional> regionalEntrada;
    // The storm's name: the SWMM gage and series, and "name" in the JSON.
    std::string nombre;
    bool jsonConNombre = false;
    FormatoGrafico formatoGrafico = FormatoGrafico::Svg;
    PintarGrafico pintar;
    // The encoding of the report, the SWMM series and the .inp sections.
    Codificacion codificacion = Codificacion::Windows1252;
};

// The bytes of one output; nothing when the chart cannot be painted or the
// storm cannot be written for HEC-RAS (BloqueHecRas says why).
std::optional<std::string> BytesSalida(Salida salida, const TormentaAceptada& tormenta,
                                       const OpcionesSalida& opciones);

// The chart of the storm as the window draws it, and its labels.
struct GraficoTormenta {
    GraficoGrabado grafico;
    EtiquetasGrafico etiquetas;
};
GraficoTormenta GraficoDe(const TormentaAceptada& tormenta, const ConfiguracionRegional& regional);

// The shortest text that reads back as the same double; "null" where JSON
// has no number for it.
std::string NumeroJson(double valor);

// One JSON object on one line, ended by a line feed. With a name it opens
// with "name" (the JSON lines of a batch).
std::string TextoJson(const TormentaAceptada& tormenta, const EtiquetasGrafico& etiquetas,
                      const std::string* nombre = nullptr);

// A header and one row per block. A full stop and commas, or, where the
// decimal separator is a comma, decimal commas and semicolons between fields.
std::string TextoCsv(const TormentaAceptada& tormenta, const ConfiguracionRegional& regional);

}  // namespace pluvenco
