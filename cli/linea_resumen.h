#pragma once
// The line that ends a batch on standard error: rows read, storms written,
// rows refused and warnings by kind.

#include <string>

#include "cuenta_avisos.h"
#include "lote.h"

namespace pluvenco::cli {

// Whether the batch ends with that line: one that showed a progress bar,
// one whose warnings were partly only counted, or one run with --strict or
// --summary. Otherwise each row was said as it went, and a script that
// reads standard error gets nothing more.
bool ConLineaResumen(bool conBarra, const CuentaAvisos& avisos, const ConfigLote& config);

// "resumen: 120 filas leídas, 100 tormentas escritas (40 sin cambios), 15
// filas rechazadas, 5 filas no escritas por sus avisos (--strict), 30
// avisos: 25 «…», 5 «…»"; the parts in brackets only when they are not 0.
std::string LineaResumen(const ResumenLote& resumen, const CuentaAvisos& avisos);

}  // namespace pluvenco::cli
