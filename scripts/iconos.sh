#!/usr/bin/env bash
# Renders the frog icon at the sizes a Linux desktop looks for. The PNGs are
# committed, so the build needs nothing of this (package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
for lado in 16 32 48 64 128 256; do
  rsvg-convert -w "$lado" -h "$lado" ui/resources/imagenes/rana.svg -o "ui/resources/iconos/pluvenco-$lado.png"
done
