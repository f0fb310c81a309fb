#pragma once
// The temporary file a save writes before it takes its target's name, set
// up the same way by the single saves and the batches: made in the target's
// folder without following a link, and, when it replaces a file, with that
// file's permission bits and owner.

#include <sys/stat.h>

#include <string>

namespace pluvenco {

// Creates the new file `nombre` in the open folder (never an existing one,
// never through a link). A replacement starts private (0600) and takes the
// replaced file's bits from HeredarDuenoYPermisos; a new file gets those of
// any file the program creates (0666 less the process's mask). The
// descriptor, or -1 with errno set.
int CrearArchivoTemporal(int carpetaFd, const std::string& nombre, bool reemplaza);

// Gives the open temporary file the permission bits and, where allowed, the
// owner of the file it replaces. False (errno set) when the bits could not be set.
bool HeredarDuenoYPermisos(int fd, const struct stat& reemplazado);

}  // namespace pluvenco
