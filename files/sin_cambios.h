#pragma once
// A save whose bytes are those already in the file leaves the file alone:
// same contents, same modification time, so that a rerun does not make
// `make` rebuild what depends on it.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace pluvenco {

// Whether the plain file `nombre` of the open folder, of `tamano` bytes as
// its stat gave, holds exactly `bytes`. A file of another size is not opened;
// one that cannot be read counts as different, so the save rewrites it.
bool MismoContenido(int carpetaFd, const std::string& nombre, off_t tamano, std::string_view bytes);

}  // namespace pluvenco
