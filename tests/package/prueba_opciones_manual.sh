#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page of pluvenco-cli names exactly the options of the tool's
# table, as the bash completion the build writes from it offers them, and
# those 'pluvenco-cli --help' names: each list is read from its own text, so
# a new option must go into the manual page too.
set -euo pipefail
cli="$1"
manual="$2"
completado="$3"
source "$(dirname "$0")/opciones_de_texto.sh"
source "$completado"

ayuda="$(mktemp)"
pagina="$(mktemp)"
ayuda_completa="$(mktemp)"
trap 'rm -f "$ayuda" "$pagina" "$ayuda_completa"' EXIT
"$cli" --help > "$ayuda_completa"
_pluvenco_cli_opciones < "$ayuda_completa" > "$ayuda"
_pluvenco_cli_opciones < "$manual" > "$pagina"

# Both lists must at least hold the options every version has.
for opcion in --curve --order --area --factor --batch --help --version; do
  grep -qx -- "$opcion" "$ayuda" || { echo "FALLO: --help no nombra $opcion"; exit 1; }
done
if ! diff -u --label 'pluvenco-cli --help' --label "$(basename "$manual")" "$ayuda" "$pagina"; then
  echo "FALLO: la página de manual y --help no nombran las mismas opciones"
  exit 1
fi

# The table's options, as the completion offers them.
tabla="$(mktemp)"
trap 'rm -f "$ayuda" "$pagina" "$ayuda_completa" "$tabla"' EXIT
printf '%s\n' "${_pluvenco_cli_todas[@]}" | LC_ALL=C sort > "$tabla"
[ "$(wc -l < "$tabla")" -ge 20 ] || { echo "FALLO: la tabla de opciones tiene $(wc -l < "$tabla")"; exit 1; }
if ! diff -u --label 'tabla de opciones' --label "$(basename "$manual")" "$tabla" "$pagina"; then
  echo "FALLO: la página de manual y la tabla de opciones no nombran las mismas opciones"
  exit 1
fi

# The names the completion offers after --curve and --order are those the
# manual page gives.
for opcion in --curve --order; do
  COMP_WORDS=("$cli" "$opcion" "")
  COMP_CWORD=2
  COMPREPLY=()
  _pluvenco_cli
  deTabla="$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ')"
  dePagina="$(_pluvenco_cli_valores "$opcion" < "$manual" | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')"
  [ "$deTabla" = "$dePagina" ] ||
    { echo "FALLO: valores de $opcion: tabla '$deTabla', manual '$dePagina'"; exit 1; }
done

# The values of every option that --help gives a list of ('--order a|b|c'),
# --curve and --order at least.
conValores=0
while read -r opcion; do
  deAyuda="$(_pluvenco_cli_valores "$opcion" < "$ayuda_completa" || true)"
  case $opcion in --curve | --order)
    [ -n "$deAyuda" ] || { echo "FALLO: --help no da los valores de $opcion"; exit 1; } ;;
  esac
  [[ $deAyuda == *" "* ]] || continue
  dePagina="$(_pluvenco_cli_valores "$opcion" < "$manual" || true)"
  [ "$deAyuda" = "$dePagina" ] ||
    { echo "FALLO: valores de $opcion: --help '$deAyuda', manual '$dePagina'"; exit 1; }
  conValores=$((conValores + 1))
done < "$ayuda"
[ "$conValores" -ge 2 ] || { echo "FALLO: solo $conValores opciones con valores"; exit 1; }

# Both name the SCS orders among the values of --order.
for texto in "$ayuda_completa" "$manual"; do
  for tipo in scs-i scs-ia scs-ii scs-iii; do
    _pluvenco_cli_valores --order < "$texto" | grep -qw -- "$tipo" ||
      { echo "FALLO: $(basename "$texto") no da --order $tipo"; exit 1; }
  done
done

# The decimals a refused --peak suggests are the ones both texts give.
sugeridos="$("$cli" --peak 1/3 2>&1 >/dev/null | sed -n '1s/^[^:]*: [^:]*: //p' | grep -oE '0\.[0-9]+' || true)"
[ "$(wc -w <<< "$sugeridos")" -ge 3 ] || { echo "FALLO: --peak 1/3 no sugiere valores: '$sugeridos'"; exit 1; }
for valor in $sugeridos; do
  for texto in "$ayuda_completa" "$manual"; do
    grep -qF -- "$valor" "$texto" || { echo "FALLO: $(basename "$texto") no da el pico $valor"; exit 1; }
  done
done
echo "opciones del manual: $(wc -l < "$ayuda"), las mismas que la tabla y --help; picos sugeridos: $(tr '\n' ' ' <<< "$sugeridos")"
