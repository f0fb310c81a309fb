#pragma once
// How a batch starts, before its first row: the options every row shares,
// the decimal comma of a file separated by ';', the warnings said before
// the rows, and the header checked against the options.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cabecera_lote.h"
#include "codificacion.h"
#include "configuracion_regional.h"
#include "pedido_tormenta.h"
#include "salida_tormenta.h"

namespace pluvenco {

// What every row of a batch is read, computed and written with.
struct ReglasLote {
    // Curve, order and field texts for the columns the file does not have.
    PedidoTormenta porDefecto;
    std::vector<Salida> tipos;               // files per row
    FormatoGrafico formatoGrafico = FormatoGrafico::Svg;
    // The chart in each of these formats; empty for formatoGrafico alone.
    std::vector<FormatoGrafico> formatosGrafico;
    ConfiguracionRegional regional;
    // The decimal separator was given: a file separated by ';' keeps it
    // then, instead of reading the decimal comma.
    bool separadorDecimalDado = false;
    Codificacion codificacion = Codificacion::Windows1252;   // of the report, the .dat and the .inp
    // What the outputs are written with, apart from `regional`, with which
    // the file is read.
    std::optional<ConfiguracionRegional> regionalSalida;
    // Each row's name made of its cells, e.g. "{municipio}_T{t}".
    std::optional<std::string> plantillaNombre;
    std::string rutaTormentas = "(archivo de tormentas)";   // how messages name the storms file
    // How the warnings of a .dat that cannot carry the storm name the
    // exact output.
    std::string salidaExacta = "--swmm-inp";
};

// The rules for a file whose first line has the separator `separador`: one
// separated by semicolons comes from a spreadsheet that writes the decimal
// comma, and its numbers are read with it ('.' is still read too).
ReglasLote ReglasDelArchivo(const ReglasLote& dadas, char separador);

// The warnings said before the first row: the file's encoding when it is
// not UTF-8, a report separator its encoding lacks.
std::vector<std::string> AvisosAlEmpezar(const ReglasLote& reglas, std::optional<Codificacion> encontrada);

// The name template's pieces, or the usage error of one that cannot make names.
std::variant<std::vector<PiezaPlantilla>, ErrorLote> PiezasDePlantilla(const ReglasLote& reglas);

// A storms file with no record at all.
ErrorLote SinCabecera();

// The header from its cells: the columns, the name template bound to them,
// the warning of columns no row reads (into `avisos`), and the usage error
// of a parameter the curve needs and nobody gives. `comillaSinCerrar` is
// the line of a quote the header's record never closed, or 0.
std::variant<Cabecera, ErrorLote> CabeceraDelLote(const std::vector<std::string>& celdas, int comillaSinCerrar,
                                                  const ReglasLote& reglas, const std::vector<PiezaPlantilla>& piezas,
                                                  std::vector<std::string>& avisos);

// The outputs of every row, as `reglas` ask them; only the name changes
// from row to row.
OpcionesSalida OpcionesDelLote(const ReglasLote& reglas, PintarGrafico pintar);

}  // namespace pluvenco
