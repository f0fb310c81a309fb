#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of pluvenco-cli: what it offers for a table of command
# lines, in a folder with one storms file, one output file and one folder.
set -uo pipefail
cli="$(realpath "$1")"
source "$(dirname "$0")/opciones_de_texto.sh"
source "$2"

carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT
cd "$carpeta"
touch tormentas.csv tormenta.dat
mkdir salida

fallos=0
# comprobar "WORDS BEFORE" "CURRENT WORD" "EXPECTED OFFER, sorted, space-separated"
comprobar() {
  local antes=() palabra
  read -ra antes <<< "$1"
  COMP_WORDS=("$cli" "${antes[@]}" "$2")
  COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
  COMPREPLY=()
  _pluvenco_cli
  palabra="$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
  if [ "$palabra" != "$3" ]; then
    echo "FALLO: pluvenco-cli $1 '$2' ofrece '$palabra', se esperaba '$3'"
    fallos=$((fallos + 1))
  fi
}

comprobar "" "--cu" "--curve"
comprobar "" "--o" "--order --out-dir --output-decimal-separator"
comprobar "--curve" "" "dgc idf"
comprobar "--order" "c" "centrada chicago"
comprobar "--order =" "general" "general general-media"
comprobar "" "--order=g" "general general-media"
comprobar "--duration 60 --report" "tor" "tormenta.dat tormentas.csv"
comprobar "--swmm" "s" "salida"
comprobar "--swmm-inp" "tor" "tormenta.dat tormentas.csv"
comprobar "--quiet" "--qu" "--quiet"
comprobar "--batch" "t" "tormentas.csv"
comprobar "--batch tormentas.csv --out-dir" "" "salida"
comprobar "--batch tormentas.csv --report" "--sw" "--swmm --swmm-inp"
comprobar "--batch tormentas.csv --chart =" "" "png png,svg svg"
touch grafico.png grafico.svg
comprobar "--duration 60 --chart" "" "grafico.png grafico.svg salida"
comprobar "--chart =" "grafico.png," "grafico.png,svg"
comprobar "" "--chart=salida/t.SVG,p" "salida/t.SVG,png"
comprobar "--duration 60 --json" "g" "grafico.png grafico.svg"
comprobar "--duration 60 --hecras" "tor" "tormenta.dat tormentas.csv"
comprobar "--batch tormentas.csv --hecras" "--he" "--hecras --help"
comprobar "--step" "" ""
comprobar "--p24" "tor" ""
comprobar "--duration 60" "--st" "--step --strict"
comprobar "--encoding" "" "cp1252 utf-8"
comprobar "--batch tormentas.csv --summary" "t" "tormentas.csv"
comprobar "--strict" "--fo" "--force"

# With nothing typed, every option of --help is offered, and no other.
todas="$("$cli" --help | _pluvenco_cli_opciones | tr '\n' ' ' | sed 's/ $//')"
comprobar "" "" "$todas"
[ "$(wc -w <<< "$todas")" -ge 20 ] || { echo "FALLO: solo se leyeron las opciones '$todas'"; fallos=$((fallos + 1)); }

[ "$fallos" -eq 0 ] || exit 1
echo "completado correcto"
