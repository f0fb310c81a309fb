#pragma once
// The temporary file a save writes before it takes its target's name, set
// up the same way by the single saves and the batches: made in the target's
// folder without following a link, and, when it replaces a file, with that
// file's permission bits and owner.

#include <sys/stat.h>

#include <optional>
#include <string>

namespace pluvenco {

// Creates the new file `nombre` in the open folder (never an existing one,
// never through a link). A replacement starts with `permisosReemplazo`
// (private, 0600, unless the caller already knows the replaced file's bits
// survive the mask) and takes the replaced file's bits from
// HeredarDuenoYPermisos; a new file gets those of any file the program
// creates (0666 less the process's mask). The descriptor, or -1 with errno set.
int CrearArchivoTemporal(int carpetaFd, const std::string& nombre, bool reemplaza,
                         mode_t permisosReemplazo = 0600);

// A new file with no name in the open folder, with the bits of any file the
// program creates; it vanishes if the process dies before DarNombre. The
// descriptor, or -1 with errno set (also where the file system cannot).
int CrearArchivoSinNombre(int carpetaFd);

// Gives the file with no name, open as `fd`, the free name `nombre` of the
// open folder. False with errno set: EEXIST when the name is taken.
bool DarNombre(int fd, int carpetaFd, const std::string& nombre);

// Whether files with no name can be made and named in the open folder,
// tried with the free name `prueba`, which is left free again.
bool ConArchivosSinNombre(int carpetaFd, const std::string& prueba);

// The process's file-creation mask as the kernel reports it in /proc, read
// without setting it (another thread may be creating a file meanwhile);
// nothing where it cannot be read.
std::optional<mode_t> MascaraDelProceso();

// Gives the open temporary file the permission bits and, where allowed, the
// owner of the file it replaces. False (errno set) when the bits could not be set.
bool HeredarDuenoYPermisos(int fd, const struct stat& reemplazado);

}  // namespace pluvenco
