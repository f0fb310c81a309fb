#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file in the
// same folder, which replaces the target only once every byte is on disk.
// A symbolic link is followed only where the kernel's rule for shared
// folders would follow it (not another user's link in a folder of mode
// 1777); a link that names nothing or names a folder is refused.

#include <string>
#include <string_view>

#include "error_archivo.h"

namespace pluvenco {

ResultadoEscritura EscribirArchivoCompleto(const std::string& ruta, std::string_view bytes);

// Writes every byte to the open file, going on after an interrupted write;
// false (with errno set) when the disk refuses some.
bool EscribirTodo(int fd, std::string_view bytes);

}  // namespace pluvenco
