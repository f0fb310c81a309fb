#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page of pluvenco-cli names exactly the options that
# 'pluvenco-cli --help' names: each list is read from its own text, so a new
# option must go into both.
set -euo pipefail
cli="$1"
manual="$2"
completado="$3"
source "$completado"

ayuda="$(mktemp)"
pagina="$(mktemp)"
trap 'rm -f "$ayuda" "$pagina"' EXIT
"$cli" --help | _pluvenco_cli_opciones > "$ayuda"
_pluvenco_cli_opciones < "$manual" > "$pagina"

# Both lists must at least hold the options every version has.
for opcion in --curve --order --batch --help --version; do
  grep -qx -- "$opcion" "$ayuda" || { echo "FALLO: --help no nombra $opcion"; exit 1; }
done
if ! diff -u --label 'pluvenco-cli --help' --label "$(basename "$manual")" "$ayuda" "$pagina"; then
  echo "FALLO: la página de manual y --help no nombran las mismas opciones"
  exit 1
fi

# The values of --curve and --order too.
for opcion in --curve --order; do
  deAyuda="$("$cli" --help | _pluvenco_cli_valores "$opcion")"
  dePagina="$(_pluvenco_cli_valores "$opcion" < "$manual")"
  [ -n "$deAyuda" ] || { echo "FALLO: --help no da los valores de $opcion"; exit 1; }
  [ "$deAyuda" = "$dePagina" ] ||
    { echo "FALLO: valores de $opcion: --help '$deAyuda', manual '$dePagina'"; exit 1; }
done
echo "opciones del manual: $(wc -l < "$ayuda"), las mismas que --help"
