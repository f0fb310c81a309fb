#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Qt suites with HOME set to a fresh, empty folder and no XDG
# folders, and fails if anything was written there: a test run must leave
# the home of the person who runs it as it found it.
# Run as: prueba_hogar.sh SUITE...
set -euo pipefail
hogar="$(mktemp -d)"
trap 'rm -rf "$hogar"' EXIT
for suite in "$@"; do
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
    HOME="$hogar" QT_QPA_PLATFORM=offscreen PLUVENCO_ACCIONES=300 \
    "$suite" --gtest_brief=1 > "$hogar.log" 2>&1 || { cat "$hogar.log"; rm -f "$hogar.log"; exit 1; }
  rm -f "$hogar.log"
  escrito="$(find "$hogar" -mindepth 1)"
  if [ -n "$escrito" ]; then
    echo "FALLO: $(basename "$suite") escribió en HOME:"
    echo "$escrito"
    exit 1
  fi
done
echo "HOME intacto tras: $(for s in "$@"; do basename "$s"; done | tr '\n' ' ')"
