#pragma once
// A save to a pipe or a character device (a FIFO, `>(jq …)`, /dev/stdout,
// /dev/null, a terminal) writes straight through: there is no file to
// replace, so no temporary file and no rename.

#include <chrono>
#include <string>
#include <variant>

namespace pluvenco {

// How long a save waits for a reader to open a pipe that has none yet.
inline constexpr std::chrono::milliseconds kEsperaLector{2000};

// The reason a pipe nobody opened for reading is refused.
inline constexpr const char* kMotivoSinLector = "es una tubería que nadie lee";

// Opens the pipe or character device `nombre` of the open folder for
// writing, without waiting forever for a reader: a pipe with no reader is
// tried again until `espera` has passed. `seguirNombre` follows the name
// itself (a link of the system's own such as /proc/self/fd/1); otherwise a
// link put at the name is not followed. Writes then block as usual. The
// descriptor, or the reason in Spanish.
std::variant<int, std::string> AbrirDirecto(int carpetaFd, const std::string& nombre, bool seguirNombre,
                                            std::chrono::milliseconds espera = kEsperaLector);

}  // namespace pluvenco
