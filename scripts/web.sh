#!/usr/bin/env bash
# Installs what is missing, builds the page in the browser (WebAssembly by
# emscripten) and serves it on http://127.0.0.1:${PORT:-8080}. The page is
# static: build-web/web/pagina/ works from any file server as well.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/paquetes.sh
instalar_faltantes "${PAQUETES_WEB[@]}"
# emscripten's optimiser of the script needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-web -j"$(nproc)"
puerto="${PORT:-8080}"
echo "Pluvenco en el navegador: http://127.0.0.1:${puerto}/"
exec /usr/bin/python3 -m http.server "$puerto" --bind 127.0.0.1 --directory build-web/web/pagina
