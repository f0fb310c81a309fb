/*
 * Stands in for the window's services with plain public containers: what the code under test
 * writes to fields and labels, shows as messages or releases as options is stored there, and tests
 * preset or read it directly.
 */
#pragma once
// A window for tests: fields and labels are strings, messages are collected.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "servicios_ventana.h"

namespace pluvenco::prueba {

class VentanaFalsa : public ServiciosVentana {
public:
    std::map<Campo, std::string> campos;
    std::map<Etiqueta, std::string> etiquetas;
    std::vector<std::string> mensajes;
    std::vector<Opcion> liberadas;

    std::string LeerCampo(Campo campo) const override {
        auto it = campos.find(campo);
        // A field never set reads as empty text, without adding an entry to the map.
        return it == campos.end() ? std::string{} : it->second;
    }
    void ReemplazarCampo(Campo campo, std::string_view texto) override {
        campos[campo] = std::string(texto);
    }
    void MostrarMensaje(std::string_view mensaje) override { mensajes.emplace_back(mensaje); }
    void LiberarOpcion(Opcion opcion) override { liberadas.push_back(opcion); }
    void PonerEtiqueta(Etiqueta etiqueta, std::string_view texto) override {
        etiquetas[etiqueta] = std::string(texto);
    }
};

}  // namespace pluvenco::prueba
