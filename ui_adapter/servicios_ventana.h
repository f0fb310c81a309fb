#pragma once
// The window services: everything the distribution command asks of the main
// window. The desktop window supplies them on its controls; the tests supply
// them on plain strings.

#include <string>
#include <string_view>

#include "etiquetas.h"
#include "parametros.h"

namespace pluvenco {

// The three option buttons of the distribution command.
enum class Opcion { Option1, Option2, Option3 };

class ServiciosVentana {
public:
    virtual ~ServiciosVentana() = default;

    // The text the field holds now, shown or hidden; "" for an empty field.
    virtual std::string LeerCampo(Campo campo) const = 0;
    // The field shows the text at once; the next read returns exactly it.
    virtual void ReemplazarCampo(Campo campo, std::string_view texto) = 0;
    // Modal box titled "Pluvenco" with one OK button; returns when dismissed.
    virtual void MostrarMensaje(std::string_view mensaje) = 0;
    // The button shows as unselected; releasing it runs no command.
    virtual void LiberarOpcion(Opcion opcion) = 0;
    virtual void PonerEtiqueta(Etiqueta etiqueta, std::string_view texto) = 0;
};

}  // namespace pluvenco
