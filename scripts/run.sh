#!/usr/bin/env bash
# Installs what is missing, builds Pluvenco and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquetes.sh
instalar_faltantes "${PAQUETES_PROGRAMA[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DPLUVENCO_BENCH=OFF
cmake --build build -j"$(nproc)" --target pluvenco
exec build/app/pluvenco "$@"
