#pragma once
// What a batch did, counted, and the line that says it: rows read, storms
// written, rows refused and warnings by kind.

#include <string>

#include "cuenta_avisos.h"

namespace pluvenco {

struct ResumenLote {
    int filas = 0;
    int rechazadas = 0;
    int fallosEscritura = 0;
    int senal = 0;   // the SIGINT or SIGTERM that stopped the batch, or 0
    int escritas = 0;        // rows whose outputs were all written
    bool detenido = false;   // stopped early: a full disk, or standard output failed
    int sinCambios = 0;      // of the rows written, those whose files already held their bytes
    int avisadas = 0;        // --strict: rows not written for their warnings
    int avisos = 0;          // warnings, printed or only counted
};

// "resumen: 120 filas leídas, 100 tormentas escritas (40 sin cambios), 15
// filas rechazadas, 5 filas no escritas por sus avisos (--strict), 30
// avisos: 25 «…», 5 «…»"; the parts in brackets only when they are not 0.
std::string LineaResumen(const ResumenLote& resumen, const CuentaAvisos& avisos);

}  // namespace pluvenco
