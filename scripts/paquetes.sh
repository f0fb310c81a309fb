# Debian packages the program and its tests need, and a function that
# installs the missing ones. Sourced by run.sh and test.sh.

PAQUETES_PROGRAMA=(
  g++ cmake ninja-build
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  qt6-tools-dev qt6-l10n-tools
  fonts-dejavu-core fonts-liberation2
  scdoc
  pybind11-dev python3-dev python3-numpy
  libdragonbox-dev libfast-float-dev
)
PAQUETES_PRUEBAS=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev valgrind
  desktop-file-utils dpkg-dev locales
  lintian appstream man-db
  debhelper dh-python
  python3-pytest python3-pandas
  python3-setuptools python3-pybind11 python3-build python3-pip
  poppler-utils unzip
  ccache mold
)

# The page in the browser: emscripten and the node and acorn its optimiser
# runs on, and Python's server that scripts/web.sh serves it with.
PAQUETES_WEB=(
  emscripten nodejs node-acorn binaryen fonts-dejavu-core
  cmake ninja-build python3
)
# Its tests drive Debian's chromium headless through chromium-driver.
PAQUETES_NAVEGADOR=(
  chromium chromium-driver python3-selenium
)

instalar_faltantes() {
  local faltan=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      faltan+=("$p")
    fi
  done
  [ ${#faltan[@]} -eq 0 ] && return 0
  echo "Instalando: ${faltan[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${faltan[@]}"
}
