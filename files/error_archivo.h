#pragma once
// The outcome of a save that failed: which file, and why.

#include <optional>
#include <string>

namespace pluvenco {

struct ErrorArchivo {
    std::string ruta;     // the path the user chose
    std::string motivo;   // the reason, in Spanish
    int codigo = 0;       // the errno value it stands for, 0 when unknown
    // "No se pudo guardar el archivo <ruta>: <motivo>"
    std::string Mensaje() const;
};

// The reason for a failed system call (an errno value), in the user's words.
std::string MotivoDeError(int error);

// The errno value a reason stands for: the system's own reasons, and the
// refusals a save makes before any system call fails (a folder, a link to
// nothing, a protected file). 0 for any other text.
int CodigoDeMotivo(const std::string& motivo);

// No value means the file was written completely.
using ResultadoEscritura = std::optional<ErrorArchivo>;

}  // namespace pluvenco
