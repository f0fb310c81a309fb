#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file in the
// same folder, which replaces the target only once every byte is on disk.

#include <string>
#include <string_view>

#include "error_archivo.h"

namespace pluvenco {

ResultadoEscritura EscribirArchivoCompleto(const std::string& ruta, std::string_view bytes);

// Writes every byte to the open file, going on after an interrupted write;
// false (with errno set) when the disk refuses some.
bool EscribirTodo(int fd, std::string_view bytes);

}  // namespace pluvenco
