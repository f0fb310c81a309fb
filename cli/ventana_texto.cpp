/*
 * Implements the window services on plain maps. A field that was never set reads as an empty
 * string, setting a field or label overwrites it, and every message is kept in arrival order.
 */
#include "ventana_texto.h"

namespace pluvenco::cli {

std::string VentanaTexto::LeerCampo(Campo campo) const {
    const auto it = campos.find(campo);
    return it == campos.end() ? std::string{} : it->second;
}

void VentanaTexto::ReemplazarCampo(Campo campo, std::string_view texto) {
    campos[campo] = std::string(texto);
}

void VentanaTexto::MostrarMensaje(std::string_view mensaje) { mensajes.emplace_back(mensaje); }

void VentanaTexto::PonerEtiqueta(Etiqueta etiqueta, std::string_view texto) {
    etiquetas[etiqueta] = std::string(texto);
}

}  // namespace pluvenco::cli
