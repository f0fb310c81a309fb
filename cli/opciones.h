#pragma once
// Every option of pluvenco-cli, declared once: the parser reads the command
// line by this table, the help sets each option's entry from it, and the
// build writes the bash completion from it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "argumentos.h"

namespace pluvenco::cli {

// What an option does with the command line.
enum class TipoOpcion {
    Interruptor,   // takes no value: --help, --quiet
    Parametro,     // a field's text, read as the window reads it
    Salida,        // one storm's output file; in a batch, a kind of output
    Texto,         // any other text, checked by the caller
};

// What the completion offers after the option.
enum class Completado {
    Nada,       // a text nobody can guess
    Curvas,     // the names of the curves
    Ordenes,    // the names of the orders
    Codificaciones,   // the names of the outputs' encodings
    Archivos,   // file names matching `patron` (any file when empty)
    Carpetas,
};

struct Opcion {
    std::string_view largo;   // --largo
    std::string_view corto = {};   // -corto, or empty
    // The value's placeholder in the help; empty for a switch, or for a
    // list of names, which the help writes a|b.
    std::string_view valor = {};
    // The help's text for the option, its lines after the first starting at
    // the help's column; empty when the help's prose describes the option.
    // A text that starts with a line end starts below a long head.
    std::string_view ayuda = {};
    TipoOpcion tipo;
    Completado completado = Completado::Nada;
    std::string_view patron = {};   // Archivos: a bash extended pattern, "@(csv|txt)"
    // In a batch an output switch names a kind of output and takes only
    // these values after '=' (space-separated).
    std::string_view valoresLote = {};
    bool oculta = false;       // still read, but in no help nor completion

    // Where the option goes in Argumentos: one of these, by `tipo`.
    bool Argumentos::*interruptor = nullptr;
    Campo campo = Campo::paso;
    pluvenco::Salida salida = pluvenco::Salida::Informe;
    std::optional<std::string> Argumentos::*texto = nullptr;
};

std::span<const Opcion> Opciones();

// The option called --largo, or nothing.
const Opcion* BuscarOpcion(std::string_view largo);

// The names an option's value is one of (--curve, --order, --encoding); empty otherwise.
std::vector<std::string> ValoresDe(const Opcion& opcion);

// Whether `valor` is one an output switch takes after '=' in a batch.
bool AdmiteEnLote(const Opcion& opcion, std::string_view valor);

}  // namespace pluvenco::cli
