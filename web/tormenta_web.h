#pragma once
// The page's storm: the texts of its form read as the window reads its
// fields and its shape dialog, the storm core, and what the page shows and
// saves of the accepted storm. Standard library only; enlaces.cpp hands it
// to the page's script.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "aceptada.h"
#include "configuracion_regional.h"
#include "parametros.h"
#include "salida_tormenta.h"

namespace pluvenco::web {

// What the form holds: the curve, the row of the table of shapes, the
// peak, area and factor as typed, the eight fields' texts and the decimal
// separator the user writes with.
struct PedidoWeb {
    Curva curva = Curva::Dgc;
    std::size_t forma = 0;            // index into kFormas
    std::string pico, area, factor;
    std::map<Campo, std::string> campos;
    std::string separadorDecimal = ",";
};

struct RespuestaWeb {
    bool aceptada = false;
    std::string rechazo;              // the core's text, as the window shows it
    std::vector<std::string> avisos;  // the window's notice line, one warning each
    std::optional<TormentaAceptada> tormenta;
};

// The regional settings of a decimal separator: a comma groups thousands
// with a full stop and the other way round, as the Spanish and English
// settings of a desktop do.
ConfiguracionRegional RegionalDe(const std::string& separadorDecimal);

// Reads the form, computes the storm and makes the warnings' words.
RespuestaWeb CalcularWeb(const PedidoWeb& pedido);

// The bytes of one download of an accepted storm, with the name its SWMM
// gage and series and its JSON take; the chart as SVG (the page makes the
// PNG from it).
std::optional<std::string> BytesDescarga(Salida salida, const TormentaAceptada& tormenta,
                                         const ConfiguracionRegional& regional, const std::string& nombre);

// What a download of the SWMM series warns of, in the window's words.
std::vector<std::string> AvisosDescarga(Salida salida, const TormentaAceptada& tormenta,
                                        const ConfiguracionRegional& regional);

}  // namespace pluvenco::web
