#!/bin/bash
# The number texts built by em++ for the browser give the native build's
# bytes: the same program, run under node, prints the same digests.
# Usage: numeros_web.sh NATIVE_PROGRAM SOURCE_DIR HEADERS_DIR WORK_DIR
# Exits 77 (skipped) where em++ or node is missing.
set -euo pipefail
nativo=$1 fuentes=$2 cabeceras=$3 trabajo=$4
if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
  echo "em++ or node is not installed: skipped"
  exit 77
fi
mkdir -p "$trabajo"
# em++'s optimiser runs under node and needs Debian's acorn.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} em++ -std=c++20 -O2 \
  -I"$fuentes/engine" -I"$fuentes/tests/engine" -I"$cabeceras" \
  "$fuentes/tests/web/numeros_web.cpp" "$fuentes/engine/numeros_texto.cpp" "$fuentes/engine/cifras_redondeadas.cpp" \
  -o "$trabajo/numeros_web.js"
# This em++'s loader tries fetch() first, which cannot read a local file in node.
node --no-experimental-fetch "$trabajo/numeros_web.js" > "$trabajo/web.txt"
"$nativo" > "$trabajo/nativo.txt"
diff -u "$trabajo/nativo.txt" "$trabajo/web.txt"
cat "$trabajo/web.txt"
