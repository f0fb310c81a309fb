#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then runs
# the engine, chart and file tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquetes.sh
instalar_faltantes "${PAQUETES_PROGRAMA[@]}" "${PAQUETES_PRUEBAS[@]}"

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitizers -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DPLUVENCO_GUI=OFF -DPLUVENCO_SANITIZE=ON -DPLUVENCO_BENCH=OFF
cmake --build build-sanitizers -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitizers --output-on-failure -j"$jobs"
