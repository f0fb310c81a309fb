#pragma once
// The outcome of a save that failed: which file, and why.

#include <optional>
#include <string>

namespace pluvenco {

struct ErrorArchivo {
    std::string ruta;     // the path the user chose
    std::string motivo;   // the reason, in Spanish
    // "No se pudo guardar el archivo <ruta>: <motivo>"
    std::string Mensaje() const;
};

// The reason for a failed system call (an errno value), in the user's words.
std::string MotivoDeError(int error);

// No value means the file was written completely.
using ResultadoEscritura = std::optional<ErrorArchivo>;

}  // namespace pluvenco
