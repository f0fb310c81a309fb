// The help of pluvenco-cli: its prose here, each option's entry from the
// table of options.
#include "texto_ayuda.h"

#include <algorithm>

#include "opciones.h"

namespace pluvenco::cli {
namespace {

// The help's prose; a line "@@name@@" stands for the entry of --name, and
// "@@a,b@@" for one entry of several options that share their text.
constexpr std::string_view kPlantilla =
    R"AYUDA(Uso:
  pluvenco-cli [--curve idf|dgc]
               [--order general|centrada|general-media|chicago|scs-i|scs-ia|scs-ii|scs-iii]
               [--peak R] [--area KM2] [--factor F] [--duration TEXTO] [--step TEXTO]
               [--p24 TEXTO] [--fr TEXTO]
               [--a TEXTO] [--b TEXTO] [--c TEXTO] [--d TEXTO]
               [--decimal-separator CAR] [--output-decimal-separator CAR] [--quiet]
               [--strict] [--force] [--encoding cp1252|utf-8]
               [--report ARCHIVO] [--swmm ARCHIVO] [--swmm-inp ARCHIVO]
               [--csv ARCHIVO] [--json ARCHIVO] [--chart ARCHIVO.svg|ARCHIVO.png[,svg]]
               [--hecras ARCHIVO]
  pluvenco-cli --batch TORMENTAS.csv|- --out-dir CARPETA
               [--report] [--swmm] [--swmm-inp] [--csv] [--json] [--chart[=svg|png|png,svg]]
               [--hecras] [--summary RESUMEN.csv]
               [--json=-] [--name-template PLANTILLA]
  pluvenco-cli --help | --version

Calcula el hietograma de una tormenta de diseño por el método de los bloques
alternados, igual que la ventana de Pluvenco.

Curva y distribución:
@@curve@@
@@order@@
@@peak@@
@@area@@
@@factor@@

Formas de la tormenta (N bloques; ejemplo: curva dgc, P24 100, FR 10, 60 min
en pasos de 10, bloques calculados 18.049 7.405 5.314 4.241 3.565 3.093 mm):
  general sin --peak     el orden General de la ventana, bloques alternados
                         con el pico en el centro. Toma los bloques en el orden
                         en que se calculan, sin ordenarlos: si no decrecen con
                         la duración (curva dgc con FR menor que 1, cuya
                         intensidad crece con la duración), el centro recibe el
                         menor y la tormenta sale al revés; --peak 0.5 los
                         ordena antes de mayor a menor
  general --peak R       bloques alternados alrededor de un pico en R: el bloque
                         más profundo va al bloque ceil(R·N) (entre 1 y N) y cada
                         siguiente, de mayor a menor, al lado cuya parte llena
                         queda menor; cada lado se llena desde el pico hacia
                         fuera. Con R = 0.5 es el orden General.
                           --peak 0.25:  3.565 18.049 7.405 5.314 4.241 3.093
  chicago [--peak R]     la tormenta de Chicago (Keifer y Chu, 1957), con el
                         pico en R (0.375 si no se da): toda ventana de tiempo que
                         contiene el pico en proporción R recibe la lluvia total
                         de la curva para su duración; el total es el de la
                         curva para toda la duración.
                           --peak 0.375: 3.522 6.628 17.852 6.254 4.183 3.228
  Elija general --peak para colocar los mismos bloques calculados en otra
  posición (el total y cada bloque se conservan); chicago cuando la norma pide
  la tormenta de Chicago con su coeficiente de avance r (a menudo 0.375), o
  cuando cada duración alrededor del pico debe tener la lluvia de la curva.
  centrada y general-media no admiten --peak.
  scs-i, scs-ia, scs-ii, scs-iii
                         las tormentas de 24 horas del NRCS (antes SCS) de tipo
                         I, IA, II y III: el total es la lluvia de la curva en
                         24 horas y cada bloque recibe la parte que da la curva
                         adimensional del tipo (tablas del NRCS cada 0.1 h,
                         interpoladas). Solo con --duration 1440; el intervalo
                         es el que se dé (6 min cae en los puntos de la tabla).
                         Para proyectos que siguen la práctica del NRCS:
                         tipo II en casi todo EE. UU. y mucha de Latinoamérica,
                         III en costas con tormentas tropicales, I y IA en
                         la costa del Pacífico (IA, lluvias largas y suaves).
  La superficie y el factor valen con todas las formas.

Parámetros (los mismos textos que se escriben en los campos de la ventana;
se lee el número con que empieza el texto, así que "10 min" vale 10):
@@duration@@
@@step@@
@@p24@@
@@fr@@
@@a,b,c,d@@
Los que la curva necesita (duración e intervalo siempre; P24 y FR con dgc;
a, b, c y d con idf) hay que darlos, con un número: si faltan, o se dan vacíos
(--fr=), sin ningún número (--fr=abc, n/d, -) o fuera de rango (1e-400), es un
error de uso que nombra la opción; en un lote, la celda así rechaza su fila.

Límites (los de la ventana, salvo el número de bloques):
  duración               hasta 5000 min, redondeada al minuto entero (5000.4
                         vale; 5001 se rechaza), y mayor que el intervalo
  intervalo              de 1 a 1440 min, sin redondear
  P24 y FR               P24 de 0 a 500 mm; FR de 0 a 13
  bloques                hasta 5000 bloques (la ventana, hasta 150). Con el
                         intervalo mínimo, 1 min, 5000 min son 5000 bloques:
                         en pluvenco-cli manda el límite de la duración. Un día
                         en pasos de 1 min (1440 bloques) vale, también en
                         chicago

Configuración regional (por defecto, el separador decimal del entorno:
LC_ALL, LC_NUMERIC o LANG):
@@decimal-separator@@
@@output-decimal-separator@@
El punto es siempre separador decimal, y también el de la configuración. Los
separadores de millares no se leen: con coma decimal "1.500" es 1,5 (sin
aviso, porque se lee entero) y con punto decimal "1,500" es 1 (con aviso).
Escriba 1500.

Avisos (en la salida de errores, con "aviso:", sin cambiar el código de
salida): un texto que no se lee entero ("--fr '9,5' se lee como 9"; los
blancos y la unidad del campo, "min" o "mm", no cuentan), un intervalo que se
acorta para caber en la duración, una tormenta sin lluvia, una superficie de
más de 10000 km², un factor de lluvia fuera de 0.5 a 2, un --area o --factor
con punto de millares (como los parámetros), una curva cuya intensidad crece
con la duración, una tormenta que en algún tramo llueve más que los récords
mundiales (unos 422·D^0.475 mm, D en horas), un informe cuyo separador decimal
no existe en Windows-1252 (lleva "." o ",") y un archivo SWMM cuyos dos
decimales cambian el total en más de un 0,5 %.
@@quiet@@
@@strict@@
En un lote cada clase de aviso se muestra entera cinco veces; las siguientes
solo se cuentan en el resumen final.

Salidas de una tormenta (ARCHIVO "-" es la salida estándar; solo una salida
puede ir a ella). Una tubería (FIFO, >(jq ...)), un dispositivo (/dev/null) o
/dev/stdout se escriben directamente, sin temporal; una tubería que nadie lee
falla a los dos segundos ("es una tubería que nadie lee"). Un archivo cuyos
bytes no cambiarían no se toca (conserva su fecha, para make); --force lo
reescribe. Los archivos se escriben todos o ninguno: si uno falla,
ninguno de los anteriores cambia. Un archivo sin permiso de escritura (0444)
o que este usuario no puede escribir no se sustituye ("es de solo lectura").
Dos salidas a un mismo archivo, se escriba como se escriba (t.json y
./t.json), son un error de uso. El enlace de otro usuario en una carpeta
compartida (/tmp) no se sigue, tampoco en mitad de la ruta ni como --out-dir.
Un límite de tamaño de archivo (ulimit -f) o una salida estándar cerrada dan
su motivo y el código 1; SIGINT o SIGTERM borran los archivos temporales.
@@report@@
@@swmm@@
@@swmm-inp@@
@@csv@@
@@json@@
@@chart@@
@@force@@
@@encoding@@
@@hecras@@

Lote (--batch): un CSV con cabecera y una tormenta por fila. Columnas (en
cualquier orden, todas opcionales): curve, order, peak, duration, step, p24,
fr, a, b, c, d, name, area, factor, o en español curva, orden, pico,
duracion, paso o intervalo, p24, fr, a, b, c, d, nombre, superficie (sin
importar mayúsculas ni tildes; una unidad entre paréntesis o corchetes ha de
ser la de la columna: "Duración (min)", "Duración (h)" (en horas, que se
pasan a minutos), "P24 (mm)", "Paso [min]"; otra unidad rechaza el archivo).
Una celda area o factor vacía no da ninguno. Las demás columnas ("Municipio", "T", "Observaciones") se
dejan aparte con un solo aviso que las nombra todas:
  aviso: columnas que no se usan: Municipio, T, Observaciones
El archivo va en UTF-8 (con BOM o sin él), en UTF-16 con BOM o en
Windows-1252, el de un CSV de LibreOffice o Excel en Europa occidental: un
archivo sin BOM que no es UTF-8 válido se lee como Windows-1252 ("aviso:
TORMENTAS.csv se lee como Windows-1252", el primer aviso). Nombres, mensajes y
salidas salen en UTF-8 igualmente. El separador es ";" si la cabecera lo
lleva y si no ","; los campos pueden ir entre comillas dobles, que no cambian
cómo se lee un número: en un archivo con "," la celda "85,5" vale 85,5 solo si
el separador decimal es la coma (del entorno o --decimal-separator ,); con
el punto se lee 85, con aviso. Un archivo con ";" (el de una hoja de cálculo
en español) lee los números con coma decimal, salvo --decimal-separator. Las
filas vacías (también ";;;;") se saltan y los campos vacíos tras la última
columna no cuentan. Una comilla que no se cierra se nombra con su línea. Lo
que falta en el archivo lo dan las opciones de la línea de órdenes; una celda
vacía o sin número de un parámetro que la fila necesita rechaza la fila, y
una celda peak vacía es una fila sin pico. Un pico no válido, o un pico en una fila
centrada o general-media, rechaza la fila.
En un lote las salidas no llevan archivo: nombran el tipo de salida, y cada
fila escribe en CARPETA los archivos NOMBRE.txt (--report), NOMBRE.dat
(--swmm), NOMBRE.inp (--swmm-inp), NOMBRE.csv (--csv), NOMBRE.json (--json,
con el nombre de la fila), NOMBRE.svg o NOMBRE.png (--chart, --chart=svg,
--chart=png) y NOMBRE.hecras (--hecras). NOMBRE es la columna name o, sin
ella, el número de la fila (1 es la primera fila tras la cabecera).
  --batch -              lee las tormentas de la entrada estándar
  --chart=png,svg        el gráfico en los dos formatos (o --chart dos veces)
@@summary@@
@@name-template@@
Se rechaza la fila con un nombre vacío, con "/", "\" o "..", o repetido, sin
distinguir mayúsculas en ningún alfabeto (LOGROÑO tras Logroño, ΑΘΗΝΑ tras
αθηνα, МОСКВА tras москва). --json=- escribe
una línea JSON por tormenta aceptada en la salida estándar. Sin ninguna
salida, el lote solo comprueba las filas. Una fila rechazada se informa con
su línea del archivo ("línea 5: ...") y no detiene las demás; los archivos
de una fila se escriben todos o ninguno. Un disco lleno detiene el lote con
una línea: "lote detenido: no queda espacio en CARPETA; 12 de 40 filas
escritas". La carpeta solo se crea si el lote acepta la cabecera. En un
terminal, un lote de más de 100 filas muestra una barra de progreso en la
salida de errores, con el ritmo y el tiempo que queda. Un lote con barra,
con avisos que solo se cuentan, --strict o --summary termina con una línea:
"resumen: N filas leídas, M tormentas escritas, R filas rechazadas, avisos
por clase".

Toda opción admite también la forma --opción=TEXTO, necesaria cuando el texto
empieza por un guion (--duration=-5).

En SWMM: el archivo .dat da la lluvia de cada bloque en mm, así que el
pluviómetro que lo lee debe tener formato VOLUME (con INTENSITY, el formato
por defecto, el modelo recibe la lluvia dividida entre las horas del bloque)
e intervalo de lluvia igual al intervalo en minutos enteros (0:10 para 10
min; si el intervalo se acortó, el que indica el aviso). El .dat es una serie
temporal en archivo externo: entra por [TIMESERIES] ... FILE, no como archivo
de lluvia del pluviómetro (Fuente FILE), cuyo formato es otro (SWMM lo
rechaza con ERROR 319). Las líneas de un modelo en unidades SI (FLOW_UNITS
CMS, LPS o MLD, para que la lluvia sea en mm):
  [RAINGAGES]
  ;;Nombre  Formato  Intervalo  SCF  Fuente
  P1        VOLUME   0:10       1.0  TIMESERIES T1
  [TIMESERIES]
  T1        FILE "tormenta.dat"
  [SUBCATCHMENTS]
  ;;Nombre  Pluviómetro  Salida  Área  %Imperm  Ancho  Pendiente
  C1        P1           N1      5     60       200    1
--swmm-inp escribe el [RAINGAGES] y la [TIMESERIES] con los datos dentro, en
Windows-1252 con fin de línea CR LF, como el .dat: péguelos en un .inp con
esa codificación. El .dat da las horas en minutos enteros (hh:mm): con un
intervalo que no es un número entero de minutos (2.5, o 125 min en pasos de
10 acortados a 9.615) no puede llevar la tormenta, y se avisa. Entonces
--swmm-inp escribe el intervalo y las horas en horas decimales (0.041667 para
2.5 min), y SWMM da a cada bloque su lluvia en su intervalo, exacta.

En HEC-RAS: --hecras escribe, sin cabecera ni columna de tiempo, las líneas
  Interval=10MIN
  Precipitation Hydrograph= 6
  3.5650815.31380518.049037.4052464.2407763.092724
la palabra de HEC-RAS para el intervalo (1MIN 2MIN 3MIN 4MIN 5MIN 6MIN 10MIN
12MIN 15MIN 20MIN 30MIN 1HOUR 2HOUR 3HOUR 4HOUR 6HOUR 8HOUR 12HOUR 1DAY), el
número de bloques N y la lluvia de cada bloque en mm, en orden de tiempo, diez
por línea, cada una en un campo de 8 caracteres con todos los decimales que
caben (los campos llenos se tocan: HEC-RAS los lee por columnas), con punto
decimal y fin de línea CR LF. En el archivo .u de HEC-RAS (cerrado el
proyecto), dentro del "Boundary Location=" del área 2D, sustituyen la línea
"Interval=", la línea "Precipitation Hydrograph=" y los valores que la siguen.
El proyecto del área 2D debe estar en unidades SI para que la lluvia sea en mm
(en unidades de EE. UU. HEC-RAS la leería en pulgadas). Un intervalo sin
palabra de HEC-RAS (7 min, o uno acortado que no es de minutos enteros) o un
bloque de 100000 mm o más se rechaza sin escribir nada, con el código 2; si los
valores escritos no suman el total de la tormenta con 0.001 mm, se avisa. Como
el bloque no admite comentarios, la salida de errores dice qué se escribió:
  HEC-RAS: Interval=10MIN, 6 valores
(en un lote, tras "línea N: "; --quiet lo calla).

Códigos de salida:
  0   todo bien
  1   no se pudo leer o escribir un archivo (se indica la ruta y el motivo)
  2   tormenta rechazada (se muestra el mensaje de Pluvenco), o que HEC-RAS no
      puede leer (--hecras), o alguna fila del lote rechazada, o una columna
      repetida en la cabecera del lote, con una unidad que no es la suya o con
      una comilla sin cerrar
  3   --strict: hubo avisos y no se escribió lo avisado (1 y 2 van antes)
  64  error en la línea de órdenes (también --peak fuera de 0..1, que no es un
      número decimal, o con --order centrada o general-media; --area o
      --factor que no son un número mayor que 0; un orden scs con una
      duración que no es 1440 min; un parámetro vacío, sin número o fuera de
      rango; dos salidas al mismo archivo)
  130, 143  lote interrumpido por SIGINT o SIGTERM (sin archivos temporales),
            tras la línea "lote interrumpido: N de M filas escritas"; una sola
            tormenta interrumpida termina por la señal, sin temporales
)AYUDA";

// The column where an entry's text starts.
constexpr std::size_t kColumna = 25;

// Builds "--" plus the long name. With a value, it adds the option's own placeholder or else the
// ValoresDe list joined by "|". For example, an option with no placeholder whose values are idf
// and dgc gives "--curve idf|dgc".
std::string Cabeza(const Opcion& opcion, bool conValor) {
    std::string cabeza = "--" + std::string(opcion.largo);
    // EntradaAyuda asks for the bare name when several options share one entry.
    if (!conValor) return cabeza;
    // An explicit placeholder wins over the list of values.
    if (!opcion.valor.empty()) return cabeza + " " + std::string(opcion.valor);
    std::string lista;
    // A "|" goes before every value but the first.
    for (const std::string& v : ValoresDe(opcion)) lista += (lista.empty() ? "" : "|") + v;
    // With no placeholder and no values, the option is shown as a bare flag.
    return lista.empty() ? cabeza : cabeza + " " + lista;
}

}  // namespace

// Requires a non-empty list whose pointers can all be dereferenced, because front() and *o are
// used unchecked. Only the first option's help text is written; the others contribute their names.
std::string EntradaAyuda(const std::vector<const Opcion*>& opciones) {
    // The two-blank indent also lets the size test below tell whether a name has been added yet.
    std::string cabeza = "  ";
    for (const Opcion* o : opciones) {
        // The names in a shared entry are separated by ", ", as in "--a, --b, --c, --d".
        if (cabeza.size() > 2) cabeza += ", ";
        // Several options in one entry are named without their value.
        cabeza += Cabeza(*o, opciones.size() == 1);
    }
    // A head too long for the column starts its text at the next one, or
    // two blanks after it.
    const std::size_t columna = cabeza.size() < kColumna ? kColumna : std::max<std::size_t>(28, cabeza.size() + 2);
    // A help text that starts with a newline leaves the head unpadded. Its text then begins on the
    // next line, indented by the loop below.
    if (!opciones.front()->ayuda.starts_with('\n')) cabeza.resize(columna, ' ');
    std::string entrada = cabeza;
    // The help text is copied character by character. After each newline, kColumna blanks are
    // added, so continuation lines always start at column 25, even when a long head pushed the
    // first line further right.
    for (const char c : opciones.front()->ayuda) {
        entrada += c;
        if (c == '\n') entrada.append(kColumna, ' ');
    }
    // The entry ends with exactly one newline, which takes the place of the template line it
    // replaces.
    return entrada + "\n";
}

// Walks the template one line at a time. Plain lines are copied, and each "@@names@@" line is
// replaced by the help entry of the named options.
std::string TextoAyuda() {
    std::string texto;
    // The template ends with a newline, so splitting the last line leaves resto empty and the loop
    // stops without adding a blank line.
    for (std::string_view resto = kPlantilla; !resto.empty();) {
        const auto fin = resto.find('\n');
        const std::string_view linea = resto.substr(0, fin);
        // A last line with no newline (npos) takes the rest of the text, and the loop then ends.
        resto = fin == std::string_view::npos ? std::string_view{} : resto.substr(fin + 1);
        // The size guard matters: "@@@" starts and ends with "@@" through overlap, and without the
        // guard linea.size() - 4 would wrap around in the substr below.
        if (linea.size() < 4 || !linea.starts_with("@@") || !linea.ends_with("@@")) {
            // The split dropped the newline, so it is put back.
            texto.append(linea).append("\n");
            continue;
        }
        std::vector<const Opcion*> opciones;
        // Strips the "@@" on each side; for example, "@@a,b,c,d@@" leaves "a,b,c,d".
        std::string_view nombres = linea.substr(2, linea.size() - 4);
        // Splits on commas. For "a,b,c,d" it looks up "a", "b" and "c", then "d" with coma at
        // npos; substr(0, npos) takes the whole rest and the loop stops, giving four options for
        // one entry.
        for (;;) {
            const auto coma = nombres.find(',');
            // The result is pushed without a check, and EntradaAyuda dereferences every pointer,
            // so each name in the template must resolve to an option.
            opciones.push_back(BuscarOpcion(nombres.substr(0, coma)));
            if (coma == std::string_view::npos) break;
            nombres.remove_prefix(coma + 1);
        }
        // The entry already ends with its newline, so nothing is added here.
        texto += EntradaAyuda(opciones);
    }
    return texto;
}

}  // namespace pluvenco::cli
