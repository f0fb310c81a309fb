#include "rechazos.h"

#include "formas.h"
#include "tormentas_scs.h"

namespace pluvenco {

std::string TextoRechazo(MotivoRechazo motivo, int maximoIntervalos) {
    const std::string_view texto = TextoRechazo(motivo);
    if (motivo != MotivoRechazo::DemasiadosIntervalos || maximoIntervalos == kMaxIntervalos) {
        return std::string(texto);
    }
    // The window's limit is the last word before the closing mark.
    const std::string_view cierre = "¡ ";
    const std::string_view antes = texto.substr(0, texto.rfind(' ', texto.size() - cierre.size()) + 1);
    return std::string(antes) + std::to_string(maximoIntervalos) + std::string(cierre);
}

std::string TextoScsNo24Horas(Orden orden, std::string_view campo, std::string_view dado) {
    std::string texto = "las tormentas SCS (" + std::string(NombreOrden(orden)) + ") son de 24 horas: " +
                        std::string(campo) + " debe ser " + std::to_string(static_cast<int>(kDuracionScs)) +
                        " min";
    if (!dado.empty()) texto += ", no '" + std::string(dado) + "'";
    return texto;
}

}  // namespace pluvenco
