#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then runs
# every test once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# the engine, chart and file tests under Valgrind's memcheck, and each fuzz
# target for a bounded time (FUZZ_SECONDS, 30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquetes.sh
source scripts/etapas.sh
trap imprimir_etapas EXIT
etapa instalar instalar_faltantes "${PAQUETES_PROGRAMA[@]}" "${PAQUETES_PRUEBAS[@]}"

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# The user's settings folder, names, times, sizes and contents: the same
# after the run as before it, or the run fails.
estado_config() {
  local config="${XDG_CONFIG_HOME:-$HOME/.config}"
  if [ -d "$config" ]; then
    (cd "$config" && find . -printf '%p %T@ %s %m\n' | LC_ALL=C sort &&
      find . -type f -exec md5sum {} + | LC_ALL=C sort)
  else
    echo "sin $config"
  fi
}
config_antes="$(estado_config)"

etapa configurar cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
etapa compilar cmake --build build -j"$jobs"
etapa pruebas ctest --test-dir build --output-on-failure -j"$jobs" -LE paquete
etapa paquete-debian ctest --test-dir build --output-on-failure -L paquete

# Every suite once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Qt windows, the monkey run and the command-line tool included. The only
# leaks suppressed are those fontconfig keeps inside itself
# (tests/sanitizers/lsan.supp); a leak in Pluvenco's code fails the run.
etapa configurar-sanitizers cmake -S . -B build-sanitizers -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DPLUVENCO_GUI=ON -DPLUVENCO_SANITIZE=ON -DPLUVENCO_BENCH=OFF -DPLUVENCO_PYTHON=OFF
etapa compilar-sanitizers cmake --build build-sanitizers -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$(pwd)/tests/sanitizers/lsan.supp" \
  etapa pruebas-sanitizers ctest --test-dir build-sanitizers --output-on-failure -j"$jobs"

# Memcheck on the standard-library suites of the main build.
memcheck() {
  local suite
  for suite in build/tests/engine/pruebas_motor build/tests/grafico/pruebas_grafico build/tests/output/pruebas_archivos; do
    [ -x "$suite" ] || continue
    valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite "$suite" --gtest_brief=1
  done
}
etapa memcheck memcheck

# Bounded fuzzing with libFuzzer under both sanitizers.
etapa configurar-fuzz env CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DPLUVENCO_GUI=OFF -DPLUVENCO_SANITIZE=ON -DPLUVENCO_FUZZ=ON -DPLUVENCO_BENCH=OFF -DPLUVENCO_PYTHON=OFF
etapa compilar-fuzz cmake --build build-fuzz -j"$jobs" --target fuzz_lectura fuzz_formato fuzz_calculo fuzz_codificacion
fuzz() {  # fuzz OBJETIVO
  local corpus="build-fuzz/corpus/$1" registro="build-fuzz/fuzz_$1.log"
  mkdir -p "$corpus"
  if ! "build-fuzz/tests/fuzz/fuzz_$1" -max_total_time="${FUZZ_SECONDS:-30}" -print_final_stats=1 -artifact_prefix=build-fuzz/ \
      "$corpus" "tests/fuzz/corpus/$1" > "$registro" 2>&1; then
    tail -n 40 "$registro"
    echo "fuzz_$1 found a fault; the input is in build-fuzz/ (crash-*)"
    return 1
  fi
  echo "fuzz_$1: $(grep -E 'stat::number_of_executed_units' "$registro")"
}
for objetivo in lectura formato calculo codificacion; do
  etapa "fuzz-$objetivo" fuzz "$objetivo"
done

if [ "$(estado_config)" != "$config_antes" ]; then
  echo "La prueba cambió la configuración del usuario (${XDG_CONFIG_HOME:-$HOME/.config}):"
  diff <(echo "$config_antes") <(estado_config) || true
  exit 1
fi
