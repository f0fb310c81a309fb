#include "interrupcion.h"

#include <signal.h>

namespace pluvenco::cli {
namespace {

volatile sig_atomic_t senal = 0;

void Notar(int numero) {
    if (senal == 0) senal = numero;
}

}  // namespace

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
