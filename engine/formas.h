#pragma once
// The shapes a storm can take, each named once: the name pluvenco-cli,
// the batch columns, the JSON and Python take, the window's caption, and
// the words of the report, the printed sheet and the block table.

#include <optional>
#include <string>
#include <string_view>

#include "arreglos.h"

namespace pluvenco {

struct Forma;

struct FichaForma {
    Orden orden;
    bool conPico;                  // General around a chosen peak is a shape of its own
    std::string_view nombre;       // "general", "chicago", "scs-ii": compared without case
    std::string_view rotulo;       // the window's caption: order button, dialog choice, SCS type
    std::string_view informe;      // "General", "Alternados", "SCS tipo II"
    std::string_view frase;        // the report's sentence; the peak follows where there is one
    std::string_view tipoScs;      // "I", "IA", "II", "III"; empty for the others
};

inline constexpr FichaForma kFormas[] = {
    {Orden::General, false, "general", "&General", "General", "General", ""},
    {Orden::General, true, "general", "&Alternados (bloques alternos alrededor del pico)", "Alternados",
     "Bloques alternados con el pico en", ""},
    {Orden::Centrada, false, "centrada", "&Centrada", "Centrada", "Centrada", ""},
    {Orden::GeneralMedia, false, "general-media", "General &Media", "General Media", "General Media", ""},
    {Orden::Chicago, true, "chicago", "&Chicago (tormenta de Chicago)", "Chicago",
     "Tormenta de Chicago, pico en", ""},
    {Orden::ScsI, false, "scs-i", "Tipo I", "SCS tipo I", "Tormenta SCS de 24 horas, tipo I", "I"},
    {Orden::ScsIA, false, "scs-ia", "Tipo IA", "SCS tipo IA", "Tormenta SCS de 24 horas, tipo IA", "IA"},
    {Orden::ScsII, false, "scs-ii", "Tipo II", "SCS tipo II", "Tormenta SCS de 24 horas, tipo II", "II"},
    {Orden::ScsIII, false, "scs-iii", "Tipo III", "SCS tipo III", "Tormenta SCS de 24 horas, tipo III", "III"},
};

// The caption of the window's choice that holds the four SCS types.
inline constexpr std::string_view kRotuloScs = "&SCS (tormenta de 24 horas del NRCS)";

// The row of an order: General without a peak for General.
const FichaForma& FichaDe(Orden orden);
// The row of a shape: General with a peak is "Alternados".
const FichaForma& FichaDe(const Forma& forma);

// The name of an order and the order of a name, whatever its case.
std::string_view NombreOrden(Orden orden);
std::optional<Orden> OrdenDeNombre(std::string_view nombre);

// "I", "IA", "II" or "III" for an SCS order; empty for the others.
std::string_view TipoScs(Orden orden);

// The names of the orders that `incluir` accepts (all when none), each
// between `antes` and `despues`, as a Spanish list: "general, centrada o
// chicago", "--order general o --order chicago", "order=\"general\" u
// order=\"chicago\"" (u before a word that starts with an o sound).
std::string ListaOrdenes(std::string_view antes = {}, std::string_view despues = {},
                         bool (*incluir)(Orden) = nullptr);

// The report's words of the window's three order buttons, as a Spanish
// list: "General, Centrada o General Media".
std::string ListaOrdenesVentana();

}  // namespace pluvenco
