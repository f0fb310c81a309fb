#!/bin/sh
# Dibuja el mapa del factor regional FR de la ventana de Ayuda:
# España peninsular con sus vecinos rotulados, costa y fronteras en rojo,
# ríos principales en azul, capitales de provincia con su nombre e
# isolíneas verdes de FR rotuladas 8, 9, 10 y 11.
#
# Escribe ui/resources/imagenes/mapa_fr.png, de 504 x 378 píxeles
# (5.25 x 3.9375 pulgadas a 96 puntos por pulgada). El PNG se guarda en el
# repositorio, así que la compilación no necesita GMT; este guion sólo hace
# falta para rehacerlo.
#
# Paquetes Debian: gmt gmt-gshhg-high ghostscript
# Datos: ui/resources/mapa/capitales.txt, ui/resources/mapa/isolineas_fr.txt
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
datos="$raiz/ui/resources/mapa"
salida="$raiz/ui/resources/imagenes/mapa_fr.png"

trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
cd "$trabajo"
export GMT_USERDIR="$trabajo" GMT_TMPDIR="$trabajo"

# Encuadre: Mercator de 5.25 pulgadas de ancho; las latitudes se eligen
# para que la altura sea 358 píxeles. Encima queda una franja blanca de
# 20 píxeles, bajo el título de la ventana de Ayuda, que se superpone a la
# parte alta de la imagen.
R=-R-10.1/4.7/35.87/43.95
J=-JM5.25i
ps=mapa.ps

gmt set PS_MEDIA 5.25ix3.9375i PS_PAGE_ORIENTATION portrait \
    MAP_ORIGIN_X 0i MAP_ORIGIN_Y 0i \
    MAP_FRAME_TYPE plain MAP_FRAME_PEN 1.2p,black \
    PS_CHAR_ENCODING ISOLatin1+ FONT_LABEL 6p \
    PS_LINE_JOIN round PS_LINE_CAP round
if [ -d /usr/share/gmt/dcw ]; then gmt set DIR_DCW /usr/share/gmt/dcw; fi

mar=215/232/245
vecinos=238/236/230
espana=white
rojo=220/0/0
azul=0/60/200
verde=0/150/40

# Mar, tierra y países vecinos en gris claro.
gmt pscoast $R $J -Dh -A20 -S$mar -G$espana -K > $ps
gmt pscoast $R $J -Dh -EPT,FR,AD,MA,DZ,GI+g$vecinos -O -K >> $ps

# Ríos principales en azul.
gmt pscoast $R $J -Dh -A20 -I1/1p,$azul -I2/1p,$azul -I3/0.7p,$azul -O -K >> $ps

# Isolíneas de FR, recortadas al territorio español: línea verde con su
# valor intercalado en el centro de cada tramo.
gmt pscoast $R $J -EES+c -O -K >> $ps
gmt psxy "$datos/isolineas_fr.txt" $R $J \
    -W1.1p,$verde \
    -Sqn1:+Lh+f7.5p,Helvetica-Bold,$verde+gwhite+c0.8p/0.4p+a0 \
    -O -K >> $ps
gmt psclip -C -O -K >> $ps

# Costa y fronteras en rojo, por encima de las isolíneas.
gmt pscoast $R $J -Dh -A20 -W1/0.7p,$rojo -N1/0.6p,$rojo -O -K >> $ps

# Capitales de provincia: punto y nombre.
grep -v '^#' "$datos/capitales.txt" | awk '{print $1, $2}' > puntos.txt
gmt psxy puntos.txt $R $J -Sc0.04i -Gblack -O -K >> $ps
grep -v '^#' "$datos/capitales.txt" |
    gmt pstext $R $J -F+f5.5p,Helvetica,black=~1.5p,white+j -Dj0.045i/0.03i -O -K >> $ps

# Países y mares.
gmt pstext $R $J -F+f+j+a -O -K >> $ps <<'EOF'
-8.30 39.30 7.5p,Helvetica-Bold,90/90/90 CM 0 PORTUGAL
1.40 43.70 7.5p,Helvetica-Bold,90/90/90 CM 0 FRANCIA
-8.45 36.25 7p,Helvetica-Bold,30/70/140 CM 0 OCEANO ATLANTICO
2.10 37.90 7p,Helvetica-Bold,30/70/140 CM 0 MAR MEDITERRANEO
EOF

# Marco.
gmt psbasemap $R $J -Bnesw -O >> $ps

gmt psconvert $ps -Tg -E96 -Qt4 -Qg4 -Fmapa
cp mapa.png "$salida"
echo "Escrito $salida"
