#pragma once
// The temporary files of the saves in progress. A program that ends on a
// signal removes them from its handler, with async-signal-safe calls only;
// the next save into a folder removes this user's that no save holds any
// more (a program killed outright leaves them).

#include <string>

namespace pluvenco {

// A temporary file made in the open folder; forgotten once it has taken its
// name or been removed.
void AnotarTemporal(int carpetaFd, const std::string& nombre);
void OlvidarTemporal(int carpetaFd, const std::string& nombre);

// Removes every temporary file still noted. Async-signal-safe.
void BorrarTemporalesEnCurso();

// Removes from the folder (an O_PATH descriptor will do) this user's
// ".pluvenco-XXXXXX" files older than kEdadAbandonado seconds: a save keeps
// its temporary file for a moment, so one that old was left by a save that
// never ended.
inline constexpr long kEdadAbandonado = 600;
void RetirarTemporalesAbandonados(int carpetaFd);

// Whether a folder entry is the temporary file of a single save.
bool EsTemporal(const std::string& nombre);

}  // namespace pluvenco
