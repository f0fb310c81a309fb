/*
 * Builds the one-line batch summary from a ResumenLote's counts and the warnings' kinds, choosing
 * singular or plural wording for each count.
 */
#include "cuenta_lote.h"

namespace pluvenco {
namespace {

std::string Cuenta(int n, const char* una, const char* varias) {
    // Singular wording is used only for exactly 1, so 0 gives "0 filas leídas".
    return std::to_string(n) + " " + (n == 1 ? una : varias);
}

}  // namespace

std::string LineaResumen(const ResumenLote& resumen, const CuentaAvisos& avisos) {
    std::string texto = "resumen: " + Cuenta(resumen.filas, "fila leída", "filas leídas") + ", " +
                        Cuenta(resumen.escritas, "tormenta escrita", "tormentas escritas");
    if (resumen.sinCambios > 0) texto += " (" + std::to_string(resumen.sinCambios) + " sin cambios)";
    texto += ", " + Cuenta(resumen.rechazadas, "fila rechazada", "filas rechazadas");
    if (resumen.avisadas > 0) {
        texto += ", " + Cuenta(resumen.avisadas, "fila no escrita", "filas no escritas") + " por sus avisos (--strict)";
    }
    // With no warnings the line ends with "sin avisos" rather than a count of zero.
    if (avisos.Total() == 0) return texto + ", sin avisos";
    return texto + ", " + Cuenta(avisos.Total(), "aviso", "avisos") + ": " + avisos.PorClase();
}

}  // namespace pluvenco
