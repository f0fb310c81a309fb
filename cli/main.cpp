// pluvenco-cli: the storms of the window from scripts, one at a time or in
// batches, with the window's report and SWMM files, JSON, CSV and the chart.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archivo_seguro.h"
#include "argumentos.h"
#include "avisos.h"
#include "entrada_swmm.h"
#include "exportar_grafico.h"
#include "informe.h"
#include "interrupcion.h"
#include "lector_csv.h"
#include "lineas.h"
#include "lote.h"
#include "precipitacion_hecras.h"
#include "regional_proceso.h"
#include "salidas.h"
#include "serie_swmm.h"
#include "tormenta_cli.h"
#include "version.h"


namespace {

using namespace pluvenco;
using namespace pluvenco::cli;

// Exit codes.
constexpr int kExito = 0;
constexpr int kErrorArchivo = 1;
constexpr int kRechazada = 2;
constexpr int kAvisosEstricto = 3;   // --strict: a warning; nothing written for what it warned of
constexpr int kErrorUso = 64;

constexpr const char* kAyuda =
    R"AYUDA(Uso:
  pluvenco-cli [--curve idf|dgc]
               [--order general|centrada|general-media|chicago|scs-i|scs-ia|scs-ii|scs-iii]
               [--peak R] [--area KM2] [--factor F] [--duration TEXTO] [--step TEXTO]
               [--p24 TEXTO] [--fr TEXTO]
               [--a TEXTO] [--b TEXTO] [--c TEXTO] [--d TEXTO]
               [--decimal-separator CAR] [--output-decimal-separator CAR] [--quiet]
               [--strict] [--force] [--encoding cp1252|utf-8]
               [--report ARCHIVO] [--swmm ARCHIVO] [--swmm-inp ARCHIVO]
               [--csv ARCHIVO] [--json ARCHIVO] [--chart ARCHIVO.svg|ARCHIVO.png]
               [--hecras ARCHIVO]
  pluvenco-cli --batch TORMENTAS.csv|- --out-dir CARPETA
               [--report] [--swmm] [--swmm-inp] [--csv] [--json] [--chart[=svg|png|png,svg]]
               [--hecras] [--summary RESUMEN.csv]
               [--json=-] [--name-template PLANTILLA]
  pluvenco-cli --help | --version

Calcula el hietograma de una tormenta de diseño por el método de los bloques
alternados, igual que la ventana de Pluvenco.

Curva y distribución:
  --curve idf|dgc        idf: ecuación típica I = c / (D^a + b)^d, con I en mm/h
                         y D en minutos (por defecto); dgc: curva IDF de la
                         Instrucción 5.2-IC (P24 y FR)
  --order ORDEN          general (por defecto), centrada, general-media, chicago,
                         scs-i, scs-ia, scs-ii o scs-iii
  --peak R               posición del pico como fracción de la duración, de 0
                         a 1, escrita en decimal: 0.3333 para un tercio, 0.375,
                         0.5 (1/3 no vale); solo con general y chicago. El
                         separador decimal es "." o el de la configuración
  --area KM2             superficie de la cuenca en km² (mayor que 0): la lluvia
                         de la curva se multiplica, en toda duración y con
                         cualquier orden, por la reducción areal K_A de la
                         5.2-IC (2016): 1 con menos de 1 km², 1 - log10(A)/15
                         desde 1 km² (10 km²: 0.933; 100 km²: 0.867; 1000 km²:
                         0.8). Con la curva dgc es P24 por K_A. Se avisa por
                         encima de 10000 km², para los que no está pensada
  --factor F             factor de lluvia (mayor que 0; 1 si no se da): multiplica
                         la lluvia de la curva, p. ej. 1.15 para un aumento por
                         cambio climático o un margen de seguridad. Se avisa
                         fuera de 0.5 a 2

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
  --duration TEXTO       duración de la lluvia (min)
  --step TEXTO           intervalo de tiempo (min)
  --p24 TEXTO            precipitación máxima en 24 horas (mm)
  --fr TEXTO             factor regional
  --a, --b, --c, --d     parámetros de la ecuación típica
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
  --decimal-separator CAR   separador decimal, p. ej. "," o "." (no ";")
  --output-decimal-separator CAR
                         separador decimal de lo que se escribe (informe, CSV,
                         rótulos), aparte del de la lectura; sin él, el mismo.
                         El .dat, el .inp y HEC-RAS llevan siempre punto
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
  --quiet                no muestra los avisos (en un lote queda el resumen final)
  --strict               un aviso hace fallar con el código 3 y no se escribe
                         nada de lo avisado: ningún archivo de la tormenta; en
                         un lote, nada de la fila avisada, y las demás siguen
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
  --report ARCHIVO       informe de resultados, igual que "Guardar Resultados..."
  --swmm ARCHIVO         serie temporal para SWMM, igual que "Guardar para SWMM..."
  --swmm-inp ARCHIVO     las secciones [RAINGAGES] y [TIMESERIES] de un archivo
                         .inp de SWMM, listas para pegar: un pluviómetro y una
                         serie con el nombre del archivo; la lluvia con cuatro
                         decimales, para que muchos bloques pequeños sumen el
                         total de la tormenta (el .dat lleva dos)
  --csv ARCHIVO          una fila por bloque: block, start_min, end_min, depth_mm,
                         intensity_mm_h; punto decimal y comas, o coma decimal y
                         punto y coma si el separador decimal es la coma
  --json ARCHIVO         un objeto JSON con los bloques, los topes del gráfico,
                         la intensidad máxima (peak_intensity_mm_h) y las etiquetas
  --chart ARCHIVO        el gráfico con sus rótulos, en SVG o PNG según la extensión
                         ("-" lo escribe en SVG)
  --force                reescribe también los archivos que no cambian
  --encoding cp1252|utf-8
                         codificación del informe, el .dat y el .inp:
                         Windows-1252 (cp1252, por defecto) o UTF-8 para
                         modelos guardados en UTF-8
  --hecras ARCHIVO       el hidrograma de precipitación de un archivo de flujo no
                         permanente de HEC-RAS (.u01, .u02...), listo para pegar
                         en la condición de contorno de lluvia de un área 2D:
                         Interval= y Precipitation Hydrograph= (véase "En
                         HEC-RAS" más abajo)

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
  --summary RESUMEN.csv  al terminar el lote, una fila por tormenta escrita:
                         name, sus entradas (curve, order, duration, step,
                         p24, fr, a, b, c, d, peak, area, factor), total_mm,
                         peak_intensity_mm_h, time_to_peak_min (comienzo del
                         bloque más profundo) y block_count; entero o nada
  --name-template PLANTILLA  NOMBRE hecho con las celdas de la fila: con
                         --name-template '{municipio}_T{t}' la fila de
                         Municipio "A Coruña" y T 10 se llama A Coruña_T10.
                         Entre llaves va una columna de la cabecera, sin
                         importar mayúsculas, tildes ni unidad; un "/" o "\"
                         de una celda se escribe "-". Una columna que no está
                         es un error de uso, antes de escribir nada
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

// What a refused --peak adds: a fraction such as 1/3 is written as a decimal.
// The full stop is read under any regional settings.
constexpr const char* kPistaPico =
    "R se escribe en decimal, p. ej. 0.3333 (un tercio), 0.375 o 0.5 (el centro)";

int ErrorDeUso(const std::string& mensaje) {
    std::fprintf(stderr, "pluvenco-cli: %s\nUse 'pluvenco-cli --help' para ver las opciones.\n",
                 mensaje.c_str());
    return kErrorUso;
}

void InformarError(const ErrorArchivo& error) {
    std::fprintf(stderr, "%s\n", error.Mensaje().c_str());
}

// Whether what was printed reached standard output: a full one gets its
// message instead of a silent success.
int SalidaEstandarEscrita() {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return kExito;
    const int codigo = errno;
    InformarError(ErrorArchivo{"(salida estándar)", codigo != 0 ? MotivoDeError(codigo)
                                                                : "no se pudieron escribir todos los datos"});
    return kErrorArchivo;
}

// The settings the outputs are written with: the input's, or its own
// decimal separator (--output-decimal-separator).
struct Escritura {
    ConfiguracionRegional regional;
    bool aparte = false;   // the separator differs from the one the texts are read with
    Codificacion codificacion = Codificacion::Windows1252;
};

int UnaTormenta(const Argumentos& args, const PedidoTormenta& pedido,
                const ConfiguracionRegional& regional, const Escritura& escritura) {
    const ResultadoTormenta resultado = CalcularTormenta(pedido, regional);
    if (!resultado.aceptada) {
        const auto texto = SinBlancos(resultado.mensaje);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(texto.size()), texto.data());
        return kRechazada;
    }
    auto avisos = AvisosTormenta(resultado, regional);
    if (args.archivos.contains(Salida::Swmm)) {
        if (auto aviso = AvisoHorasSWMM(resultado.tormenta, "--swmm-inp")) avisos.push_back(std::move(*aviso));
        if (auto aviso = AvisoRedondeoSWMM(resultado.tormenta, regional)) avisos.push_back(std::move(*aviso));
    }
    // A storm HEC-RAS cannot read is refused before any file is written.
    std::optional<PrecipitacionHecRas> hecras;
    if (args.archivos.contains(Salida::HecRas)) {
        auto bloque = BloqueHecRas(resultado.tormenta, regional);
        if (const auto* rechazo = std::get_if<RechazoHecRas>(&bloque)) {
            std::fprintf(stderr, "%s\n", rechazo->mensaje.c_str());
            return kRechazada;
        }
        hecras = std::move(std::get<PrecipitacionHecRas>(bloque));
        if (auto aviso = AvisoSumaHecRas(*hecras, regional)) avisos.push_back(std::move(*aviso));
    }
    if (args.archivos.contains(Salida::Informe)) {
        if (auto aviso = AvisoSeparadorInforme(escritura.regional, escritura.codificacion)) {
            avisos.push_back(std::move(*aviso));
        }
    }
    EmitirAvisos(avisos, args.callado);
    if (args.estricto && !avisos.empty()) return kAvisosEstricto;

    // Every file is written whole to a temporary file first and they take
    // their names together, so a failure leaves every old file as it was.
    GuardadoConjunto guardado(args.forzar);
    std::optional<std::pair<std::string, std::string>> aSalida;   // name, bytes
    for (const auto& [tipo, ruta] : args.archivos) {
        OpcionesSalida opciones;
        opciones.regional = escritura.regional;
        if (escritura.aparte) opciones.regionalEntrada = regional;
        opciones.codificacion = escritura.codificacion;
        // The SWMM gage and series take the file's name.
        if (ruta != "-") opciones.nombre = std::filesystem::path(ruta).stem().string();
        if (tipo == Salida::Grafico) opciones.formatoGrafico = *FormatoDeArchivo(ruta);
        opciones.pintar = ExportarGrafico;
        auto bytes = BytesSalida(tipo, resultado.tormenta, opciones);
        if (!bytes) {
            InformarError(ErrorArchivo{ruta, "no se pudo dibujar el gráfico"});
            return kErrorArchivo;
        }
        if (ruta == "-") {
            aSalida.emplace(ruta, std::move(*bytes));
        } else if (const auto error = guardado.Anadir(ruta, *bytes)) {
            InformarError(*error);
            return kErrorArchivo;
        }
    }
    // Standard output cannot be taken back: it goes once the files are
    // ready, and a failure there keeps the old files.
    if (aSalida) {
        if (const auto error = EscribirSalida(aSalida->first, aSalida->second)) {
            InformarError(*error);
            return kErrorArchivo;
        }
    }
    if (const auto error = guardado.Confirmar()) {
        InformarError(*error);
        return kErrorArchivo;
    }
    // The block has no room for a comment: what it holds is said here.
    if (hecras && !args.callado) std::fprintf(stderr, "%s\n", NotaHecRas(*hecras).c_str());
    return kExito;
}

int Lote(const Argumentos& args, const PedidoTormenta& porDefecto,
         const ConfiguracionRegional& regional, const Escritura& escritura) {
    const std::string& ruta = *args.lote;
    // "-" is standard input, read once as it comes (no progress bar).
    const int fd = ruta == "-" ? ::dup(STDIN_FILENO) : ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        std::fprintf(stderr, "No se pudo leer el archivo de tormentas %s: %s\n", ruta.c_str(),
                     error == ENOENT ? "el archivo no existe" : MotivoDeError(error).c_str());
        return kErrorArchivo;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "No se pudo leer el archivo de tormentas %s: es una carpeta\n", ruta.c_str());
        ::close(fd);
        return kErrorArchivo;
    }
    FuenteDescriptor fuente(fd);

    ConfigLote config;
    config.porDefecto = porDefecto;
    config.tipos = args.tipos;
    config.formatoGrafico = args.formatoLote;
    config.jsonLineas = args.jsonLineas;
    config.regional = regional;
    config.separadorDecimalDado = args.separadorDecimal.has_value();
    config.callado = args.callado;
    config.plantillaNombre = args.plantillaNombre;
    config.exportarGrafico = ExportarGrafico;
    config.formatosGrafico = args.formatosLote;
    config.estricto = args.estricto;
    config.reescribir = args.forzar;
    config.codificacion = escritura.codificacion;
    if (escritura.aparte) config.regionalSalida = escritura.regional;
    config.resumen = args.resumen;
    // The batch makes the folder only once it has accepted the file's header.
    if (args.dirSalida) config.dirSalida = *args.dirSalida;
    // JSON lines on the same terminal would be mixed into the bar, so then
    // there is none.
    config.rutaTormentas = ruta == "-" ? "(entrada estándar)" : ruta;
    config.progreso = isatty(STDERR_FILENO) != 0 && !(config.jsonLineas && isatty(STDOUT_FILENO) != 0);

    NotarInterrupciones();
    const auto resultado = EjecutarLote(config, fuente);
    ::close(fd);
    if (const auto* error = std::get_if<ErrorLote>(&resultado)) {
        if (error->deArchivo) {
            std::fprintf(stderr, "%s\n", error->mensaje.c_str());
            return kErrorArchivo;
        }
        if (error->deUso) return ErrorDeUso(ruta + ": " + error->mensaje);
        std::fprintf(stderr, "pluvenco-cli: %s: %s\n", ruta.c_str(), error->mensaje.c_str());
        return kRechazada;
    }
    const auto& resumen = std::get<ResumenLote>(resultado);
    if (resumen.senal != 0) return 128 + resumen.senal;
    if (resumen.fallosEscritura > 0) return kErrorArchivo;
    if (resumen.rechazadas > 0) return kRechazada;
    if (args.estricto && resumen.avisos > 0) return kAvisosEstricto;
    return kExito;
}

}  // namespace

int main(int argc, char** argv) {
    IgnorarSenalesDeEscritura();
    const std::vector<std::string> lista(argv + 1, argv + argc);
    const auto leidos = LeerArgumentos(lista);
    if (const auto* error = std::get_if<ErrorUso>(&leidos)) return ErrorDeUso(error->mensaje);
    const Argumentos& args = std::get<Argumentos>(leidos);

    if (args.ayuda) {
        std::fputs(kAyuda, stdout);
        std::printf("\n--version muestra la versión como la da la ventana en \"Acerca de\" (%s) y,\n"
                    "entre paréntesis, la del paquete y del módulo de Python (%s).\n",
                    kVersionTexto, kVersionPaquete);
        return SalidaEstandarEscrita();
    }
    if (args.version) {
        // The version the window's About shows, then the package's.
        std::printf("pluvenco-cli %s (paquete %s)\n", kVersionTexto, kVersionPaquete);
        return SalidaEstandarEscrita();
    }

    PedidoTormenta parametros;
    parametros.campos = args.campos;
    if (args.curva) {
        const auto curva = CurvaDeNombre(*args.curva);
        if (!curva) return ErrorDeUso("--curve vale idf o dgc, no '" + *args.curva + "'");
        parametros.curva = *curva;
    }
    if (args.orden) {
        const auto orden = OrdenDeNombre(*args.orden);
        if (!orden) {
            return ErrorDeUso("--order vale general, centrada, general-media, chicago, scs-i, "
                              "scs-ia, scs-ii o scs-iii, no '" +
                              *args.orden + "'");
        }
        parametros.orden = *orden;
    }
    std::optional<std::string> decimal;
    if (args.separadorDecimal) {
        decimal = SeparadorValido(*args.separadorDecimal);
        if (decimal == ";") {
            return ErrorDeUso("--decimal-separator no puede ser ';', que separa los campos de los "
                              "archivos CSV");
        }
        if (!decimal) {
            return ErrorDeUso("--decimal-separator necesita un solo carácter que no sea cifra, "
                              "signo, blanco ni 'e': '" + *args.separadorDecimal + "'");
        }
    }
    if (args.separadorHora && !SeparadorValido(*args.separadorHora)) {
        return ErrorDeUso("--time-separator necesita un solo carácter que no sea cifra, "
                          "signo, blanco ni 'e': '" + *args.separadorHora + "'");
    }
    const ConfiguracionRegional regional =
        AplicarSeparadores(LeerConfiguracionDelProceso(), decimal);
    Escritura escritura{regional};
    if (args.separadorDecimalSalida) {
        const auto salida = SeparadorValido(*args.separadorDecimalSalida);
        if (!salida || salida == ";") {
            return ErrorDeUso("--output-decimal-separator necesita un solo carácter que no sea cifra, signo, "
                            "blanco, 'e' ni ';': '" + *args.separadorDecimalSalida + "'");
        }
        escritura.regional = AplicarSeparadores(regional, salida);
        escritura.aparte = true;
    }
    if (args.codificacion) {
        const auto codificacion = CodificacionDeNombre(*args.codificacion);
        if (!codificacion) return ErrorDeUso("--encoding vale cp1252 o utf-8, no '" + *args.codificacion + "'");
        escritura.codificacion = *codificacion;
    }
    if (args.pico) {
        if (!AdmitePico(parametros.orden)) {
            return ErrorDeUso("--peak solo vale con --order general o --order chicago");
        }
        parametros.pico = LeerPico(*args.pico, regional);
        if (!parametros.pico) {
            return ErrorDeUso("--peak necesita un número entre 0 y 1 (la posición del pico como "
                              "fracción de la duración), no '" + *args.pico + "': " + kPistaPico);
        }
    }

    if (args.area) {
        parametros.area = LeerPositivo(*args.area, regional);
        if (!parametros.area) {
            return ErrorDeUso("--area necesita la superficie de la cuenca en km², un número mayor "
                              "que 0, no '" + *args.area + "'");
        }
    }
    if (args.factor) {
        parametros.factor = LeerPositivo(*args.factor, regional);
        if (!parametros.factor) {
            return ErrorDeUso("--factor necesita el factor de lluvia, un número mayor que 0 (1 deja "
                              "la lluvia igual), no '" + *args.factor + "'");
        }
    }

    std::vector<std::string> avisos;
    for (const auto& [opcion, texto] : {std::pair{"--peak", args.pico}, std::pair{"--area", args.area},
                                        std::pair{"--factor", args.factor}}) {
        if (!texto) continue;
        if (auto aviso = AvisoMiles(opcion, *texto, regional)) avisos.push_back(std::move(*aviso));
    }
    for (const auto& [campo, texto] : parametros.campos) {
        if (auto aviso = AvisoLectura("--" + std::string(NombreOpcion(campo)), campo, texto, regional)) {
            avisos.push_back(std::move(*aviso));
        }
    }
    if (args.lote) {
        EmitirAvisos(avisos, args.callado);
        // A warned option would warn every row it gives: under --strict nothing runs.
        if (args.estricto && !avisos.empty()) return kAvisosEstricto;
        return Lote(args, parametros, regional, escritura);
    }

    // A parameter the curve needs and that was not given at all is not taken
    // as an empty field: that would compute a storm of zeros without a word.
    for (const Campo campo : CamposNecesarios(parametros.curva)) {
        if (!parametros.campos.contains(campo)) {
            return ErrorDeUso("falta --" + std::string(NombreOpcion(campo)) + ": la curva " +
                              std::string(NombreCurva(parametros.curva)) + " lo necesita (un valor "
                              "vacío se da con --" + std::string(NombreOpcion(campo)) + "=)");
        }
    }
    // Nor is a text with no number in it: the window reads it as 0, which
    // here would write a storm the user never asked for.
    if (const auto problema = ParametroSinValor(parametros, CamposNecesarios(parametros.curva), regional,
                                                [](Campo c) { return "--" + std::string(NombreOpcion(c)); })) {
        return ErrorDeUso(*problema);
    }
    if (const auto problema = ProblemaScs(parametros, regional)) return ErrorDeUso(*problema);
    if (const auto problema = MismoArchivo(args.archivos)) return ErrorDeUso(*problema);
    EmitirAvisos(avisos, args.callado);
    if (args.estricto && !avisos.empty()) return kAvisosEstricto;
    BorrarTemporalesAlInterrumpir();
    return UnaTormenta(args, parametros, regional, escritura);
}
