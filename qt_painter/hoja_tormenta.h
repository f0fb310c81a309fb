#pragma once
// The printed sheet of an accepted storm: A4 portrait pages with the relation
// and its parameters, the duration and step, the shape (with the area, K_A
// and the rainfall factor when given), the total depth and
// peak intensity, the chart and the table of blocks, numbered "Página N de M".
// Text stays text and the chart stays vector, so the sheet is sharp on paper
// and at any zoom. QtGui only: the window prints it on a QPrinter and saves it
// as PDF with the all-or-nothing save.

#include <optional>
#include <string>

#include "aceptada.h"
#include "configuracion_regional.h"
#include "etiquetas.h"
#include "grafico_grabado.h"

class QPagedPaintDevice;

namespace pluvenco {

// Sets A4 portrait with margins of 15 mm on the device (a printer that
// refuses them keeps what it can), then paints every page of the sheet.
// Numbers carry the regional decimal separator; the chart is the page the
// window exports (PintarLamina), scaled to the width of the page. The table
// goes on over as many pages as it needs, its header repeated on each. False
// when the device cannot be painted on. Needs a QGuiApplication.
bool PintarHoja(QPagedPaintDevice& dispositivo, const TormentaAceptada& aceptada,
                const GraficoGrabado& grafico, const EtiquetasGrafico& etiquetas,
                const ConfiguracionRegional& regional);

// The sheet as the bytes of a PDF document titled and made by Pluvenco;
// nothing when Qt cannot paint it. Needs a QGuiApplication.
std::optional<std::string> PdfTormenta(const TormentaAceptada& aceptada,
                                       const GraficoGrabado& grafico,
                                       const EtiquetasGrafico& etiquetas,
                                       const ConfiguracionRegional& regional);

}  // namespace pluvenco
