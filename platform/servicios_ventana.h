#pragma once
// The window services: everything the engine and the chart ask of the main
// window. The desktop window supplies them on its controls; the command-line
// tool and the tests supply them on plain strings.

#include <string>
#include <string_view>

namespace pluvenco {

// The eight parameter fields of the main window.
enum class Campo { ATd, DTd, PDd, FRd, a, b, c, d };

// The nine value labels of the chart.
enum class Etiqueta { xx, yy, y1, y2, y3, yint, y1i, y2i, y3i };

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
