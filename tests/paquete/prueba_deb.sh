#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb, unpacks it with dpkg -x into a temporary root, and checks
# that the programs, the menu entry, the icons, the AppStream file, the
# manual pages, the bash completion and Debian's documentation files are
# where the freedesktop and Debian conventions put them, that the menu entry
# starts the installed program, and that lintian, appstreamcli and man
# accept the package.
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
version="$(dpkg-deb -f "$paquete" Version)"
dependencias="$(dpkg-deb -f "$paquete" Depends)"
# Computed from the programs, and the pieces no program links.
for dependencia in libc6 libqt6widgets6 libqt6svg6 qt6-qpa-plugins qt6-translations-l10n \
    fonts-dejavu-core fonts-liberation2; do
  grep -Eq "(^|, )$dependencia( |,|$)" <<< "$dependencias" || falla "Depends sin $dependencia: $dependencias"
done
[ "$(dpkg-deb -f "$paquete" Description | wc -l)" -ge 3 ] || falla "descripción extendida"

for programa in pluvenco pluvenco-cli; do
  [ -x "$raiz/usr/bin/$programa" ] || falla "usr/bin/$programa"
done

# The desktop entry and the AppStream file share the program's id.
id=org.pluvenco.pluvenco
entrada="$raiz/usr/share/applications/$id.desktop"
[ -f "$entrada" ] || falla "menu entry $id.desktop"
grep -qx 'Exec=pluvenco' "$entrada" || falla "Exec"
grep -qx 'Icon=pluvenco' "$entrada" || falla "Icon"
grep -qx 'Type=Application' "$entrada" || falla "Type"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$entrada"; fi
metainfo="$raiz/usr/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || falla "AppStream $id.metainfo.xml"
grep -q "<id>$id</id>" "$metainfo" || falla "id de AppStream"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || falla "launchable"
grep -q "<release version=\"$version\"" "$metainfo" || falla "versión $version en AppStream"
appstreamcli validate --no-net --pedantic "$metainfo" || falla "appstreamcli validate"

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

# Debian's documentation: the machine-readable copyright and the changelog
# of the native package, whose newest entry is the package's version.
documentos="$raiz/usr/share/doc/pluvenco"
head -n 1 "$documentos/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  falla "copyright no es DEP-5"
grep -q '^License: GPL-3+' "$documentos/copyright" || falla "copyright sin GPL-3+"
zcat "$documentos/changelog.gz" > "$salida/changelog"
[ "$(dpkg-parsechangelog -l "$salida/changelog" -S Version)" = "$version" ] || falla "changelog.gz no empieza por $version"

# Both manual pages render without a warning.
for pagina in pluvenco pluvenco-cli; do
  archivo="$raiz/usr/share/man/man1/$pagina.1.gz"
  [ -f "$archivo" ] || falla "página de manual $pagina(1)"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$archivo" > "$salida/$pagina.txt" 2> "$salida/$pagina.err" ||
    { cat "$salida/$pagina.err"; falla "man -l $pagina"; }
  [ ! -s "$salida/$pagina.err" ] || { cat "$salida/$pagina.err"; falla "avisos de man -l $pagina"; }
  grep -q "^NOMBRE" "$salida/$pagina.txt" || falla "$pagina(1) sin NOMBRE"
done

completado="$raiz/usr/share/bash-completion/completions/pluvenco-cli"
[ -f "$completado" ] && bash -n "$completado" || falla "completado de bash"

# Debian's own checker: no error and no warning.
estado=0
lintian --display-info --tag-display-limit 0 "$paquete" > "$salida/lintian.log" 2>&1 || estado=$?
cat "$salida/lintian.log"
if [ "$estado" -ne 0 ] || grep -Eq '^[EW]: ' "$salida/lintian.log"; then falla "lintian"; fi

# The Python module lies where Debian's python3 looks, and imports from there.
if grep -q '^PLUVENCO_PYTHON:BOOL=ON' "$construccion/CMakeCache.txt"; then
  grep -Eq "(^|, )python3-numpy( |,|$)" <<< "$dependencias" || falla "Depends sin python3-numpy: $dependencias"
  modulos="$raiz/usr/lib/python3/dist-packages"
  [ -f "$modulos/pluvenco/__init__.py" ] && [ -f "$modulos/pluvenco/py.typed" ] || falla "módulo pluvenco"
  PYTHONPATH="$modulos" /usr/bin/python3 -c \
    "import pluvenco, sys; sys.exit(pluvenco.__version__ != '$version')" || falla "import pluvenco"
fi

# The installed command-line tool runs from the unpacked root.
# --version gives the About window's version, then the package's.
versionCli="$("$raiz/usr/bin/pluvenco-cli" --version)" || falla "pluvenco-cli --version"
# The About form runs minor and two-digit patch together: 2.0.15 is 2.015.
IFS=. read -r mayor menor parche <<< "$version"
printf -v versionTexto '%s.%s%02d' "$mayor" "$menor" "$((10#$parche))"
[[ $versionCli == "pluvenco-cli $versionTexto (paquete $version)" ]] || falla "pluvenco-cli --version: $versionCli"
echo "paquete correcto: $(basename "$paquete")"
