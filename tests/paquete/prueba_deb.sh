#!/usr/bin/env bash
# Builds the .deb, unpacks it with dpkg -x into a temporary root, and checks
# that the programs, the menu entry and the icons are where the freedesktop
# conventions put them, and that the menu entry starts the installed program.
set -euo pipefail
construccion="$1"
raiz="$(mktemp -d)"
salida="$(mktemp -d)"
trap 'rm -rf "$raiz" "$salida"' EXIT

(cd "$construccion" && cpack -G DEB -B "$salida" > "$salida/cpack.log" 2>&1) || { cat "$salida/cpack.log"; exit 1; }
paquete="$(ls "$salida"/*.deb)"
dpkg-deb -x "$paquete" "$raiz"

falla() { echo "FALLO: $*"; exit 1; }
[ "$(dpkg-deb -f "$paquete" Package)" = pluvenco ] || falla "nombre del paquete"
dpkg-deb -f "$paquete" Depends | grep -q libqt6widgets6 || falla "faltan las dependencias de Qt"

for programa in pluvenco pluvenco-cli; do
  [ -x "$raiz/usr/bin/$programa" ] || falla "usr/bin/$programa"
done
entrada="$raiz/usr/share/applications/org.pluvenco.pluvenco.desktop"
[ -f "$entrada" ] || falla "menu entry"
grep -qx 'Exec=pluvenco' "$entrada" || falla "Exec"
grep -qx 'Icon=pluvenco' "$entrada" || falla "Icon"
grep -qx 'Type=Application' "$entrada" || falla "Type"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$entrada"; fi

[ -f "$raiz/usr/share/icons/hicolor/scalable/apps/pluvenco.svg" ] || falla "scalable icon"
for lado in 16 32 48 64 128 256; do
  icono="$raiz/usr/share/icons/hicolor/${lado}x${lado}/apps/pluvenco.png"
  [ -f "$icono" ] || falla "icon ${lado}"
  # PNG width and height are big-endian 32-bit numbers at bytes 16..23.
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icono")
  ancho=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 ))
  alto=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
  [ "$ancho" = "$lado" ] && [ "$alto" = "$lado" ] || falla "icon ${lado} is ${ancho}x${alto}"
done

# The installed command-line tool runs from the unpacked root.
"$raiz/usr/bin/pluvenco-cli" --version | grep -q '2.015' || falla "pluvenco-cli --version"
echo "paquete correcto: $(basename "$paquete")"
