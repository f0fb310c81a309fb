#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from a copy of the source as a packager has it
# (dpkg-buildpackage with debian/), unpacks them with dpkg -x into a
# temporary root, and checks that the programs, the menu entry, the icons,
# the AppStream file, the manual pages, the bash completion, the Python
# module and Debian's documentation files are where the freedesktop and
# Debian conventions put them, that the page in the browser has every file
# it loads and a README on serving it, that the programs and the module are hardened,
# that the tool and the module run from the unpacked root, and that lintian,
# appstreamcli and man accept the packages.
set -euo pipefail
fuente="$1"
construccion="$2"
# The work folder lies in the build folder, so the package's compilation
# has the same paths relative to its build folder as the build's own, and a
# compiler cache shared with that build finds its objects.
trabajo="$construccion/paquete-debian"
rm -rf "$trabajo"
mkdir -p "$trabajo"
trap 'rm -rf "$trabajo"' EXIT
falla() { echo "FALLO: $*"; exit 1; }

# The source without build folders or version control. The suite that
# calls this already ran the tests, so the package build skips them.
copia="$trabajo/pluvenco"
mkdir "$copia"
tar -C "$fuente" --exclude='./build*' --exclude='./obj-*' --exclude=./.git \
  --exclude=./debian/.debhelper --exclude=./debian/tmp -cf - . | tar -C "$copia" -xf -
(cd "$copia" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b \
  > "$trabajo/construccion.log" 2>&1) || { tail -n 60 "$trabajo/construccion.log"; falla "dpkg-buildpackage"; }

version="$(dpkg-parsechangelog -l "$fuente/debian/changelog" -S Version)"
arquitectura="$(dpkg --print-architecture)"
raiz="$trabajo/raiz"
mkdir "$raiz"
for nombre in pluvenco pluvenco-cli python3-pluvenco pluvenco-web; do
  # The page is WebAssembly and scripts: one package for every architecture, with no symbols.
  arq="$arquitectura"
  [ "$nombre" = pluvenco-web ] && arq=all
  paquete="$trabajo/${nombre}_${version}_${arq}.deb"
  [ -f "$paquete" ] || falla "no se construyó $(basename "$paquete")"
  [ "$(dpkg-deb -f "$paquete" Version)" = "$version" ] || falla "$nombre no lleva la versión $version"
  [ "$(dpkg-deb -f "$paquete" Description | wc -l)" -ge 3 ] || falla "$nombre sin descripción extendida"
  [ "$arq" = all ] || [ -f "$trabajo/${nombre}-dbgsym_${version}_${arq}.deb" ] || falla "sin ${nombre}-dbgsym"
  dpkg-deb -x "$paquete" "$raiz"
  # Debian's documentation of each package: the machine-readable copyright
  # and the changelog, whose newest entry is the package's version.
  documentos="$raiz/usr/share/doc/$nombre"
  head -n 1 "$documentos/copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    falla "el copyright de $nombre no es DEP-5"
  grep -q '^License: GPL-3+' "$documentos/copyright" || falla "copyright de $nombre sin GPL-3+"
  zcat "$documentos/changelog.gz" > "$trabajo/changelog"
  [ "$(dpkg-parsechangelog -l "$trabajo/changelog" -S Version)" = "$version" ] ||
    falla "changelog.gz de $nombre no empieza por $version"
done

tiene() {  # tiene PAQUETE DEPENDENCIA: the package's Depends names it
  local dependencias
  dependencias="$(dpkg-deb -f "$trabajo/${1}_${version}_${arquitectura}.deb" Depends)"
  grep -Eq "(^|, )$2( |,|$)" <<< "$dependencias"
}
# Computed from the programs, and the pieces no program links.
for dependencia in libc6 libqt6widgets6 libqt6svg6 qt6-qpa-plugins qt6-translations-l10n \
    fonts-dejavu-core fonts-liberation2; do
  tiene pluvenco "$dependencia" || falla "pluvenco no depende de $dependencia"
done
# The command-line tool installs without a desktop.
tiene pluvenco-cli libqt6gui6 || falla "pluvenco-cli no depende de libqt6gui6"
! tiene pluvenco-cli libqt6widgets6 || falla "pluvenco-cli depende de libqt6widgets6"
! tiene pluvenco-cli pluvenco || falla "pluvenco-cli depende del programa de ventana"
tiene python3-pluvenco python3-numpy || falla "python3-pluvenco no depende de python3-numpy"
tiene python3-pluvenco python3 || falla "python3-pluvenco no depende de python3"

for programa in pluvenco pluvenco-cli; do
  [ -x "$raiz/usr/bin/$programa" ] || falla "usr/bin/$programa"
done
modulo="$(ls "$raiz"/usr/lib/python3/dist-packages/pluvenco/*.so)"
# Hardened: immediate binding of every symbol, and position-independent.
for binario in "$raiz/usr/bin/pluvenco" "$raiz/usr/bin/pluvenco-cli" "$modulo"; do
  readelf -d "$binario" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || falla "$(basename "$binario") sin BIND_NOW"
done
for programa in pluvenco pluvenco-cli; do
  readelf -h "$raiz/usr/bin/$programa" | grep -q 'DYN' || falla "$programa no es PIE"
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

# Both manual pages render without a warning.
for pagina in pluvenco pluvenco-cli; do
  archivo="$raiz/usr/share/man/man1/$pagina.1.gz"
  [ -f "$archivo" ] || falla "página de manual $pagina(1)"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$archivo" > "$trabajo/$pagina.txt" 2> "$trabajo/$pagina.err" ||
    { cat "$trabajo/$pagina.err"; falla "man -l $pagina"; }
  [ ! -s "$trabajo/$pagina.err" ] || { cat "$trabajo/$pagina.err"; falla "avisos de man -l $pagina"; }
  grep -q "^NOMBRE" "$trabajo/$pagina.txt" || falla "$pagina(1) sin NOMBRE"
done

completado="$raiz/usr/share/bash-completion/completions/pluvenco-cli"
[ -f "$completado" ] && bash -n "$completado" || falla "completado de bash"

# Debian's own checker on every package, the .buildinfo and the .changes:
# no error, no warning, and no hardening tag even as information.
estado=0
lintian --display-info --tag-display-limit 0 "$trabajo"/pluvenco_"${version}"_"${arquitectura}".changes \
  > "$trabajo/lintian.log" 2>&1 || estado=$?
cat "$trabajo/lintian.log"
if [ "$estado" -ne 0 ] || grep -Eq '^[EW]: |hardening' "$trabajo/lintian.log"; then falla "lintian"; fi

# The page: every file index.html and its scripts load is in its folder,
# the module is WebAssembly, and the README says how to serve it.
pagina="$raiz/usr/share/pluvenco-web"
for archivo in index.html pagina.js lote.js trabajador_lote.js pluvenco.js pluvenco.wasm; do
  [ -f "$pagina/$archivo" ] || falla "pluvenco-web sin $archivo"
done
for nombrado in $(grep -ho 'src="[^":]*"\|href="[^":]*"\|from "\./[^"]*"\|URL("[^"]*"' \
    "$pagina/index.html" "$pagina"/lote.js "$pagina"/pagina.js "$pagina"/trabajador_lote.js |
    sed -E 's/^[^"]*"(\.\/)?//; s/"$//'); do
  [ -f "$pagina/$nombrado" ] || falla "pluvenco-web: falta $nombrado, que la página carga"
done
[ "$(head -c 4 "$pagina/pluvenco.wasm" | od -An -tx1 | tr -d ' ')" = 0061736d ] || falla "pluvenco.wasm no es WebAssembly"
# Its font is the one of Debian's fonts-dejavu-core, which it depends on.
[ "$(readlink "$pagina/DejaVuSans.ttf")" = ../fonts/truetype/dejavu/DejaVuSans.ttf ] ||
  falla "pluvenco-web no enlaza DejaVuSans.ttf de fonts-dejavu-core"
tiene_all() { grep -Eq "(^|, )$2( |,|$)" <<< "$(dpkg-deb -f "$trabajo/${1}_${version}_all.deb" Depends)"; }
tiene_all pluvenco-web fonts-dejavu-core || falla "pluvenco-web no depende de fonts-dejavu-core"
leeme="$raiz/usr/share/doc/pluvenco-web/README.Debian"
[ -f "$leeme" ] || { [ -f "$leeme.gz" ] && zcat "$leeme.gz" > "$trabajo/leeme" && leeme="$trabajo/leeme"; } ||
  falla "pluvenco-web sin README.Debian"
grep -q 'python3 -m http.server 8080 --bind 127.0.0.1 --directory /usr/share/pluvenco-web' "$leeme" ||
  falla "el README de pluvenco-web no dice cómo servir la página"

# The module lies where Debian's python3 looks, and imports from there.
modulos="$raiz/usr/lib/python3/dist-packages"
[ -f "$modulos/pluvenco/__init__.py" ] && [ -f "$modulos/pluvenco/py.typed" ] || falla "módulo pluvenco"
PYTHONPATH="$modulos" /usr/bin/python3 -c \
  "import pluvenco, sys; sys.exit(pluvenco.__version__ != '$version')" || falla "import pluvenco"

# The installed command-line tool runs from the unpacked root.
# --version gives the About window's version, then the package's.
versionCli="$("$raiz/usr/bin/pluvenco-cli" --version)" || falla "pluvenco-cli --version"
# The About form runs minor and two-digit patch together: 2.0.15 is 2.015.
IFS=. read -r mayor menor parche <<< "$version"
printf -v versionTexto '%s.%s%02d' "$mayor" "$menor" "$((10#$parche))"
[[ $versionCli == "pluvenco-cli $versionTexto (paquete $version)" ]] || falla "pluvenco-cli --version: $versionCli"
# The package's version is the one the build of this test has.
grep -q "^CMAKE_PROJECT_VERSION:STATIC=$version\$" "$construccion/CMakeCache.txt" ||
  falla "la construcción no tiene la versión $version de debian/changelog"
echo "paquetes correctos: pluvenco, pluvenco-cli, python3-pluvenco y pluvenco-web $version"
