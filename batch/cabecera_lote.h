#pragma once
// The header of a storms file: which known column each cell names (in
// English or Spanish, without case, accents or the unit), the unit each
// column's numbers are in, and the name template bound to the columns.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "parametros.h"
#include "pedido_tormenta.h"

namespace pluvenco {

// The whole batch was refused: the header cannot be used, the storms file
// could not be read, or the output folder cannot be written.
struct ErrorLote {
    std::string mensaje;
    bool deArchivo = false;   // a file or folder, not the header
    bool deUso = false;       // a parameter nobody gives: the command line must say it
};

// A header cell as its column is looked up: trimmed, letter case folded in
// every alphabet, and the Spanish accented vowels plain, in UTF-8 or in
// Windows-1252 bytes ("Duración" in either is "duracion").
std::string NormalizarCabecera(std::string_view celda);

// A header cell without the unit at its end: "Duración (min)" and
// "Paso [min]" are "Duración" and "Paso".
std::string SinUnidad(std::string_view celda);

// That unit: "min" of "Duración (min)"; empty without one.
std::string UnidadDe(std::string_view celda);

// How many of the field's own unit one `unidad` is: 60 for hours in a
// duration or step column, 1 for its own unit ("min", "mm") or none;
// nothing for a unit the field cannot take ("Duración (kg)", "P24 (in)").
std::optional<double> MinutosPorUnidad(Campo campo, std::string_view unidad);

// A piece of a name template: a text as it is, or a column named between braces.
struct PiezaPlantilla {
    std::string texto;
    bool columna = false;
};
// The pieces of "{municipio}_T{t}", or why the template cannot make names.
std::variant<std::vector<PiezaPlantilla>, std::string> LeerPlantillaNombre(std::string_view plantilla);

// The text without the blanks and tabs around it.
std::string Recortar(std::string_view texto);

// The columns a storms file may have.
enum class Columna { Curva, Orden, Pico, Campo, Nombre, Superficie, Factor };
struct DefinicionColumna {
    std::string_view nombre;
    Columna columna;
    Campo campo;
};
// The English name of a column, for messages.
std::string_view NombreIngles(const DefinicionColumna& d);

// A column of the file: a known one, or another that the batch does not
// read unless the name template uses it.
struct ColumnaArchivo {
    const DefinicionColumna* definicion = nullptr;
    std::string clave;   // the cell normalized, without its unit
    std::string texto;   // the cell as written, trimmed
    bool enPlantilla = false;
    double escala = 1;   // a duration or step in hours: 60 minutes each
};
using Columnas = std::vector<ColumnaArchivo>;

// A piece of the name template bound to the file: a text, or the cell of a column.
struct PiezaNombre {
    std::string texto;
    std::optional<std::size_t> columna;
};

struct Cabecera {
    Columnas columnas;
    std::vector<PiezaNombre> plantilla;   // empty without --name-template
    bool conNombre = false;               // rows are named by a column or the template
};

// The cells of the columns, as written: every one, or only those the batch
// does not read, for the warning that names them.
std::string Textos(const Columnas& columnas, bool soloSinUso);

// The header: each cell names a known column at most once, or another
// column. Empty cells at its end (a separator a spreadsheet left after the
// last column) name none.
std::variant<Columnas, ErrorLote> LeerCabecera(std::vector<std::string> cabecera);

// Binds each column the template names to the header's column of that name
// (without case or accents, the unit aside; a known column also by its
// English or Spanish name).
std::optional<ErrorLote> EnlazarPlantilla(const std::vector<PiezaPlantilla>& piezas, Cabecera& cabecera);

bool ConColumna(const Columnas& columnas, Columna columna, Campo campo = Campo::paso);
bool ConNombre(const Columnas& columnas);

// A parameter the curve needs that neither a column nor an option gives.
std::optional<Campo> CampoQueFalta(Curva curva, const Columnas& columnas, const PedidoTormenta& porDefecto);
std::string MensajeFalta(Curva curva, Campo campo);

}  // namespace pluvenco
