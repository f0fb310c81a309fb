/*
 * Decides whether a batch ends with its summary line, from four conditions joined by or.
 */
#include "linea_resumen.h"

namespace pluvenco::cli {

bool ConLineaResumen(bool conBarra, const CuentaAvisos& avisos, const ConfigLote& config) {
    return conBarra || avisos.AlgunoCallado() || config.estricto || config.resumen.has_value();
}

}  // namespace pluvenco::cli
