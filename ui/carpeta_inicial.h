#pragma once
// Where the first save dialog of a run opens. A program kept in a folder of
// its own that the user can write saves beside itself, as it always has: the
// dialog starts in the working folder, which the window sets to the program's
// folder. An installed program lives in a folder the user cannot write
// (/usr/bin), so there the dialog starts in the user's documents folder, or
// in the home folder where there is none.

#include <QString>

#include <functional>

namespace pluvenco {

// Whether the user running the program may create files in the folder: the
// effective user's write permission, so a read-only mount counts as well.
bool UsuarioPuedeEscribir(const QString& carpeta);

using ComprobarEscritura = std::function<bool(const QString& carpeta)>;

// The folder the first save dialog opens in, or empty for the working folder.
QString CarpetaInicialGuardar(const QString& carpetaPrograma,
                              const ComprobarEscritura& puedeEscribir = UsuarioPuedeEscribir);

}  // namespace pluvenco
