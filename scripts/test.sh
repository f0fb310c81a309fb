#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, the
# Debian package build included; then runs every test once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, the engine, chart and file
# tests under Valgrind's memcheck, and each fuzz target for a bounded time
# (FUZZ_SECONDS, 15 by default). Prints each stage's time at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquetes.sh
source scripts/etapas.sh
trap imprimir_etapas EXIT
etapa instalar instalar_faltantes "${PAQUETES_PROGRAMA[@]}" "${PAQUETES_PRUEBAS[@]}"

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# One compiler cache for every build of the run, kept in build-cache/ beside
# the build folders. Paths under the source folder are hashed relative to
# the build folder, so the package build (in build/paquete-debian/) finds the
# main build's objects instead of compiling them again.
# The build folder is left out of the hash (its name differs between the two
# builds); the objects' debug paths are relative to the source folder anyway
# (-ffile-prefix-map).
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build-cache}" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
# mold links the test programs in a fraction of ld's time.
enlazador=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold
           -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=mold)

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

# The main build compiles with the flags and the install prefix of Debian's
# package build (dpkg-buildflags with every hardening feature, as
# debian/rules asks), so the package test's build is the same compilation.
bandera() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
etapa configurar cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(bandera CXXFLAGS) $(bandera CPPFLAGS)" "${enlazador[@]}"
# debhelper compiles under LC_ALL=C.UTF-8, which the compiler cache hashes.
etapa compilar env LC_ALL=C.UTF-8 cmake --build build -j"$jobs"

# Bounded fuzzing with libFuzzer under both sanitizers, two targets at a
# time, alongside the main tests and the package build (which mostly wait on
# timers, the disk, lintian and the compressor).
etapa configurar-fuzz env CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DPLUVENCO_GUI=OFF -DPLUVENCO_CLI=OFF -DPLUVENCO_SANITIZE=ON -DPLUVENCO_FUZZ=ON -DPLUVENCO_BENCH=OFF -DPLUVENCO_PYTHON=OFF \
  "${enlazador[@]}"
etapa compilar-fuzz cmake --build build-fuzz -j"$jobs" --target fuzz_lectura fuzz_formato fuzz_calculo fuzz_codificacion
fuzz() {  # fuzz OBJETIVO...
  local objetivo corpus registro
  for objetivo in "$@"; do
    corpus="build-fuzz/corpus/$objetivo" registro="build-fuzz/fuzz_$objetivo.log"
    mkdir -p "$corpus"
    if ! "build-fuzz/tests/fuzz/fuzz_$objetivo" -max_total_time="${FUZZ_SECONDS:-15}" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "$corpus" "tests/fuzz/corpus/$objetivo" > "$registro" 2>&1; then
      tail -n 40 "$registro"
      echo "fuzz_$objetivo found a fault; the input is in build-fuzz/ (crash-*)"
      return 1
    fi
    echo "fuzz_$objetivo: $(grep -E 'stat::number_of_executed_units' "$registro")"
  done
}
etapa_en_fondo "fuzz lectura, formato" fuzz lectura formato
etapa_en_fondo "fuzz calculo, codificacion" fuzz calculo codificacion
etapa pruebas ctest --test-dir build --output-on-failure -j"$jobs" -LE paquete
# The package build takes the main build's objects from the compiler cache,
# so it mostly links, checks and compresses, one thing at a time: it runs
# alongside the sanitizer build's compilation below.
etapa_en_fondo paquete-debian ctest --test-dir build --output-on-failure -L paquete

# The core's, the writers' and the command-line tool's suites once more under
# AddressSanitizer and UndefinedBehaviorSanitizer: the code that reads what a
# user types and writes the files. The window's suites run in the main build
# only, which keeps the whole run within ten minutes on two cores. The only
# leaks suppressed are those fontconfig keeps inside itself
# (tests/sanitizers/lsan.supp); a leak in Pluvenco's code fails the run, and
# the sanitizer's own note of what it suppressed is kept out of the programs'
# standard error, which the tests read. The page in the browser (label web) is
# WebAssembly built by em++, which these flags do not reach: it runs once, in
# the main build.
# Built by clang, as the fuzz targets are: it compiles this unoptimised,
# instrumented code in about two thirds of gcc's time. Line tables are what a
# sanitizer's report needs (file and line of every frame), and a quarter less
# to compile than full debugging information.
etapa configurar-sanitizers env CC=clang CXX=clang++ cmake -S . -B build-sanitizers -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DPLUVENCO_GUI=OFF -DPLUVENCO_SANITIZE=ON -DPLUVENCO_BENCH=OFF -DPLUVENCO_PYTHON=OFF "${enlazador[@]}"
etapa compilar-sanitizers cmake --build build-sanitizers -j"$jobs"
esperar_etapas
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$(pwd)/tests/sanitizers/lsan.supp:print_suppressions=0" \
  etapa pruebas-sanitizers ctest --test-dir build-sanitizers --output-on-failure -j"$jobs" -LE web

# Memcheck on the standard-library suites of the main build, one per core.
memcheck() {
  printf '%s\n' build/tests/engine/pruebas_motor build/tests/chart/pruebas_grafico \
      build/tests/output/pruebas_archivos |
    xargs -P "$jobs" -I{} valgrind -q --error-exitcode=1 --leak-check=full \
      --errors-for-leak-kinds=definite {} --gtest_brief=1
}
etapa memcheck memcheck

if [ "$(estado_config)" != "$config_antes" ]; then
  echo "La prueba cambió la configuración del usuario (${XDG_CONFIG_HOME:-$HOME/.config}):"
  diff <(echo "$config_antes") <(estado_config) || true
  exit 1
fi
