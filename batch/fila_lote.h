#pragma once
// A row of a storms file: the storm it asks for (the command line's values
// where the file gives none), its name, or why it cannot be run.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cabecera_lote.h"
#include "configuracion_regional.h"
#include "pedido_tormenta.h"

namespace pluvenco {

// Why a row's name cannot name its files; nothing when it can.
std::optional<std::string> ProblemaDeNombre(std::string_view nombre);

// What a row asks for, or why it cannot be run; the repeated name is looked
// at apart.
struct FilaLeida {
    std::string nombre;
    std::optional<std::string> problema;
};

// Reads row number `fila` over `porDefecto`; the storm it asks for goes to
// `salida` when one is given.
FilaLeida LeerFila(const std::vector<std::string>& celdas, const Cabecera& cabecera, int fila,
                   const PedidoTormenta& porDefecto, const ConfiguracionRegional& regional,
                   PedidoTormenta* salida);

// A quote never closed takes in the rest of the file as one field.
std::string MensajeComilla(int linea);

}  // namespace pluvenco
