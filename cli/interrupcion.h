#pragma once
// SIGINT and SIGTERM during a batch: the handler only notes the signal; the
// batch sees it between rows, removes its temporary files and ends with
// 128 + the signal's number.

namespace pluvenco::cli {

// From now on SIGINT and SIGTERM are noted instead of ending the process. A
// read that waits (a pipe) is interrupted by them.
void NotarInterrupciones();

// For one storm: SIGINT and SIGTERM remove the temporary files of the
// saves in progress, then end the process as the signal would.
void BorrarTemporalesAlInterrumpir();

// A file-size limit (SIGXFSZ) or a reader that went away (SIGPIPE) makes the
// write fail with its own reason, said in Spanish, instead of killing the
// process without a word and leaving its temporary files.
void IgnorarSenalesDeEscritura();

// The signal noted, or 0.
int SenalRecibida();

}  // namespace pluvenco::cli
