#pragma once
// SIGINT and SIGTERM during a batch: the handler only notes the signal; the
// batch sees it between rows, removes its temporary files and ends with
// 128 + the signal's number.

namespace pluvenco::cli {

// From now on SIGINT and SIGTERM are noted instead of ending the process. A
// read that waits (a pipe) is interrupted by them.
void NotarInterrupciones();

// The signal noted, or 0.
int SenalRecibida();

}  // namespace pluvenco::cli
