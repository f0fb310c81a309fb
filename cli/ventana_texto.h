#pragma once
// The window services on plain strings: the command-line tool fills the
// fields from its options, and collects the messages and the chart labels.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "servicios_ventana.h"

namespace pluvenco::cli {

class VentanaTexto final : public ServiciosVentana {
public:
    std::map<Campo, std::string> campos;
    std::map<Etiqueta, std::string> etiquetas;
    std::vector<std::string> mensajes;

    std::string LeerCampo(Campo campo) const override;
    void ReemplazarCampo(Campo campo, std::string_view texto) override;
    void MostrarMensaje(std::string_view mensaje) override;
    void LiberarOpcion(Opcion) override {}
    void PonerEtiqueta(Etiqueta etiqueta, std::string_view texto) override;
};

}  // namespace pluvenco::cli
