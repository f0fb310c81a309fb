#pragma once
// The line that ends a batch on standard error: rows read, storms written,
// rows refused and warnings by kind.

#include <string>

#include "cuenta_avisos.h"
#include "cuenta_lote.h"
#include "lote.h"

namespace pluvenco::cli {

// Whether the batch ends with that line: one that showed a progress bar,
// one whose warnings were partly only counted, or one run with --strict or
// --summary. Otherwise each row was said as it went, and a script that
// reads standard error gets nothing more.
bool ConLineaResumen(bool conBarra, const CuentaAvisos& avisos, const ConfigLote& config);

// The line itself is LineaResumen (cuenta_lote.h).

}  // namespace pluvenco::cli
