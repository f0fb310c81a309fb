#pragma once
// Where the first save dialog of a run opens. A program kept in a folder of
// its own that the user can write saves beside itself, as it always has: the
// dialog starts in the working folder, which the window sets to the program's
// folder. An installed program lives in a folder the user cannot write
// (/usr/bin), or in a system folder that is nobody's working folder, so
// there the dialog starts in the user's documents folder, or in the home
// folder where there is none.

#include <QString>

#include <functional>

namespace pluvenco {

// Whether the user running the program may create files in the folder: the
// effective user's write permission, so a read-only mount counts as well.
bool UsuarioPuedeEscribir(const QString& carpeta);

using ComprobarEscritura = std::function<bool(const QString& carpeta)>;

// Whether the folder is where installed programs live (/usr/bin and its
// kin, and the folder this build installs into): never the user's own
// folder, even for a user who may write there, as root may.
bool CarpetaDeProgramasInstalados(const QString& carpeta);

// The folder the first save dialog opens in, or empty for the working folder.
QString CarpetaInicialGuardar(const QString& carpetaPrograma,
                              const ComprobarEscritura& puedeEscribir = UsuarioPuedeEscribir);

}  // namespace pluvenco
