/*
 * Installs one of two handlers for SIGINT and SIGTERM: one records the first signal in a flag the
 * batch polls, the other removes in-progress temporary files, then restores the default action and
 * raises the signal again.
 */
#include "interrupcion.h"

#include <signal.h>

#include "temporales.h"

namespace pluvenco::cli {
namespace {

volatile sig_atomic_t senal = 0;

void Notar(int numero) {
    // Only the first signal is kept; a later one never overwrites it.
    if (senal == 0) senal = numero;
}

void Terminar(int numero) {
    BorrarTemporalesEnCurso();
    ::signal(numero, SIG_DFL);
    ::raise(numero);
}

}  // namespace

void BorrarTemporalesAlInterrumpir() {
    struct sigaction accion {};
    accion.sa_handler = Terminar;
    sigemptyset(&accion.sa_mask);
    sigaddset(&accion.sa_mask, SIGINT);
    sigaddset(&accion.sa_mask, SIGTERM);
    sigaction(SIGINT, &accion, nullptr);
    sigaction(SIGTERM, &accion, nullptr);
}

void IgnorarSenalesDeEscritura() {
    ::signal(SIGXFSZ, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
}

void NotarInterrupciones() {
    struct sigaction accion {};
    accion.sa_handler = Notar;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = 0;   // no SA_RESTART: a waiting read returns at once
    sigaction(SIGINT, &accion, nullptr);
    sigaction(SIGTERM, &accion, nullptr);
}

int SenalRecibida() { return senal; }

}  // namespace pluvenco::cli
