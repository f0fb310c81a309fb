/*
 * Holds every option of the command line in one constant table, kept in the order the help lists
 * them, and answers questions about it. Each entry gives its long form, help text and kind, and
 * where its value goes: a bool or optional-string member pointer into Argumentos, a Campo, or a
 * pluvenco::Salida. Opciones hands out the whole table, BuscarOpcion finds one entry by long name,
 * ValoresDe gives the fixed names that completion offers, and AdmiteEnLote checks a batch output
 * value against an entry's space-separated list. Nothing here changes at run time, so the calls
 * need no particular order.
 */
#include "opciones.h"

#include <algorithm>

namespace pluvenco::cli {
namespace {

using enum TipoOpcion;

// In the order of the help. The help's text of each option has its lines
// after the first starting at the help's column.
constexpr Opcion kOpciones[] = {
    {.largo = "curve", .ayuda = "idf: ecuación típica I = c / (D^a + b)^d, con I en mm/h\n"
                                "y D en minutos (por defecto); dgc: curva IDF de la\n"
                                "Instrucción 5.2-IC (P24 y FR)",
     .tipo = Texto, .completado = Completado::Curvas, .texto = &Argumentos::curva},
    {.largo = "order", .valor = "ORDEN",
     .ayuda = R"(general (por defecto), centrada, general-media, chicago,
scs-i, scs-ia, scs-ii o scs-iii)",
     .tipo = Texto, .completado = Completado::Ordenes, .texto = &Argumentos::orden},
    {.largo = "peak", .valor = "R",
     .ayuda = R"(posición del pico como fracción de la duración, de 0
a 1, escrita en decimal: 0.3333 para un tercio, 0.375,
0.5 (1/3 no vale); solo con general y chicago. El
separador decimal es "." o el de la configuración)",
     .tipo = Texto, .texto = &Argumentos::pico},
    {.largo = "area", .valor = "KM2",
     .ayuda = "superficie de la cuenca en km² (mayor que 0): la lluvia\n"
              "de la curva se multiplica, en toda duración y con\n"
              "cualquier orden, por la reducción areal K_A de la\n"
              "5.2-IC (2016): 1 con menos de 1 km², 1 - log10(A)/15\n"
              "desde 1 km² (10 km²: 0.933; 100 km²: 0.867; 1000 km²:\n"
              "0.8). Con la curva dgc es P24 por K_A. Se avisa por\n"
              "encima de 10000 km², para los que no está pensada",
     .tipo = Texto, .texto = &Argumentos::area},
    {.largo = "factor", .valor = "F",
     .ayuda = "factor de lluvia (mayor que 0; 1 si no se da): multiplica\n"
              "la lluvia de la curva, p. ej. 1.15 para un aumento por\n"
              "cambio climático o un margen de seguridad. Se avisa\n"
              "fuera de 0.5 a 2",
     .tipo = Texto, .texto = &Argumentos::factor},

    {.largo = "duration", .valor = "TEXTO", .ayuda = "duración de la lluvia (min)", .tipo = Parametro,
     .campo = Campo::duracion},
    {.largo = "step", .valor = "TEXTO", .ayuda = "intervalo de tiempo (min)", .tipo = Parametro,
     .campo = Campo::paso},
    {.largo = "p24", .valor = "TEXTO", .ayuda = "precipitación máxima en 24 horas (mm)", .tipo = Parametro,
     .campo = Campo::p24},
    {.largo = "fr", .valor = "TEXTO", .ayuda = "factor regional", .tipo = Parametro, .campo = Campo::fr},
    {.largo = "a", .valor = "TEXTO", .ayuda = "parámetros de la ecuación típica", .tipo = Parametro,
     .campo = Campo::a},
    {.largo = "b", .valor = "TEXTO", .ayuda = "parámetros de la ecuación típica", .tipo = Parametro,
     .campo = Campo::b},
    {.largo = "c", .valor = "TEXTO", .ayuda = "parámetros de la ecuación típica", .tipo = Parametro,
     .campo = Campo::c},
    {.largo = "d", .valor = "TEXTO", .ayuda = "parámetros de la ecuación típica", .tipo = Parametro,
     .campo = Campo::d},

    {.largo = "decimal-separator", .valor = "CAR", .ayuda = "separador decimal, p. ej. \",\" o \".\" (no \";\")",
     .tipo = Texto, .texto = &Argumentos::separadorDecimal},
    {.largo = "output-decimal-separator", .valor = "CAR",
     .ayuda = "\nseparador decimal de lo que se escribe (informe, CSV,\n"
              "rótulos), aparte del de la lectura; sin él, el mismo.\n"
              "El .dat, el .inp y HEC-RAS llevan siempre punto",
     .tipo = Texto, .texto = &Argumentos::separadorDecimalSalida},
    // No output has a time in it any more; older scripts still give it.
    {.largo = "time-separator", .valor = "CAR", .tipo = Texto, .oculta = true,
     .texto = &Argumentos::separadorHora},
    {.largo = "quiet", .ayuda = "no muestra los avisos (en un lote queda el resumen final)", .tipo = Interruptor,
     .interruptor = &Argumentos::callado},
    {.largo = "strict",
     .ayuda = "un aviso hace fallar con el código 3 y no se escribe\n"
              "nada de lo avisado: ningún archivo de la tormenta; en\n"
              "un lote, nada de la fila avisada, y las demás siguen",
     .tipo = Interruptor, .interruptor = &Argumentos::estricto},

    {.largo = "report", .valor = "ARCHIVO", .ayuda = "informe de resultados, igual que \"Guardar Resultados...\"",
     .tipo = Salida, .completado = Completado::Archivos, .salida = pluvenco::Salida::Informe},
    {.largo = "swmm", .valor = "ARCHIVO", .ayuda = "serie temporal para SWMM, igual que \"Guardar para SWMM...\"",
     .tipo = Salida, .completado = Completado::Archivos, .salida = pluvenco::Salida::Swmm},
    {.largo = "swmm-inp", .valor = "ARCHIVO",
     .ayuda = "las secciones [RAINGAGES] y [TIMESERIES] de un archivo\n"
              ".inp de SWMM, listas para pegar: un pluviómetro y una\n"
              "serie con el nombre del archivo; la lluvia con cuatro\n"
              "decimales, para que muchos bloques pequeños sumen el\n"
              "total de la tormenta (el .dat lleva dos)",
     .tipo = Salida, .completado = Completado::Archivos, .salida = pluvenco::Salida::EntradaSwmm},
    {.largo = "csv", .valor = "ARCHIVO",
     .ayuda = "una fila por bloque: block, start_min, end_min, depth_mm,\n"
              "intensity_mm_h; punto decimal y comas, o coma decimal y\n"
              "punto y coma si el separador decimal es la coma",
     .tipo = Salida, .completado = Completado::Archivos, .salida = pluvenco::Salida::Csv},
    {.largo = "json", .valor = "ARCHIVO",
     .ayuda = "un objeto JSON con los bloques, los topes del gráfico,\n"
              "la intensidad máxima (peak_intensity_mm_h) y las etiquetas",
     .tipo = Salida, .completado = Completado::Archivos, .valoresLote = "-", .salida = pluvenco::Salida::Json},
    {.largo = "chart", .valor = "ARCHIVO",
     .ayuda = "el gráfico con sus rótulos, en SVG o PNG según la extensión\n"
              "(\"-\" lo escribe en SVG); en los dos formatos, --chart\n"
              "dos veces (t.png y t.svg) o --chart=t.png,svg",
     .tipo = Salida, .completado = Completado::Archivos, .valoresLote = "svg png png,svg",
     .salida = pluvenco::Salida::Grafico},
    {.largo = "force", .ayuda = "reescribe también los archivos que no cambian", .tipo = Interruptor,
     .interruptor = &Argumentos::forzar},
    {.largo = "encoding",
     .ayuda = "\ncodificación del informe, el .dat y el .inp:\n"
              "Windows-1252 (cp1252, por defecto) o UTF-8 para\n"
              "modelos guardados en UTF-8",
     .tipo = Texto, .completado = Completado::Codificaciones, .texto = &Argumentos::codificacion},
    {.largo = "hecras", .valor = "ARCHIVO",
     .ayuda = "el hidrograma de precipitación de un archivo de flujo no\n"
              "permanente de HEC-RAS (.u01, .u02...), listo para pegar\n"
              "en la condición de contorno de lluvia de un área 2D:\n"
              "Interval= y Precipitation Hydrograph= (véase \"En\n"
              "HEC-RAS\" más abajo)",
     .tipo = Salida, .completado = Completado::Archivos, .salida = pluvenco::Salida::HecRas},

    {.largo = "batch", .valor = "TORMENTAS.csv", .tipo = Texto, .completado = Completado::Archivos,
     .patron = "@(csv|CSV|txt|TXT)", .texto = &Argumentos::lote},
    {.largo = "out-dir", .valor = "CARPETA", .tipo = Texto, .completado = Completado::Carpetas,
     .texto = &Argumentos::dirSalida},
    {.largo = "summary", .valor = "RESUMEN.csv",
     .ayuda = "al terminar el lote, una fila por tormenta escrita:\n"
              "name, sus entradas (curve, order, duration, step,\n"
              "p24, fr, a, b, c, d, peak, area, factor), total_mm,\n"
              "peak_intensity_mm_h, time_to_peak_min (comienzo del\n"
              "bloque más profundo) y block_count; entero o nada",
     .tipo = Texto, .completado = Completado::Archivos, .patron = "@(csv|CSV)", .texto = &Argumentos::resumen},
    {.largo = "name-template", .valor = "PLANTILLA",
     .ayuda = "NOMBRE hecho con las celdas de la fila: con\n"
              "--name-template '{municipio}_T{t}' la fila de\n"
              "Municipio \"A Coruña\" y T 10 se llama A Coruña_T10.\n"
              "Entre llaves va una columna de la cabecera, sin\n"
              "importar mayúsculas, tildes ni unidad; un \"/\" o \"\\\"\n"
              "de una celda se escribe \"-\". Una columna que no está\n"
              "es un error de uso, antes de escribir nada",
     .tipo = Texto, .texto = &Argumentos::plantillaNombre},

    {.largo = "help", .corto = "h", .tipo = Interruptor, .interruptor = &Argumentos::ayuda},
    {.largo = "version", .tipo = Interruptor, .interruptor = &Argumentos::version},
};

// The curves ValoresDe offers after --curve, in this order; a curve left out of this list is
// simply not suggested by the completion.
constexpr Curva kCurvas[] = {Curva::Idf, Curva::Dgc};
// The orders offered after --order, in the same sequence the --order help text lists them: general
// first, the four SCS types last.
constexpr Orden kOrdenes[] = {Orden::General, Orden::Centrada, Orden::GeneralMedia, Orden::Chicago,
                              Orden::ScsI,    Orden::ScsIA,    Orden::ScsII,        Orden::ScsIII};
// The names --encoding is offered with; CodificacionDeNombre reads these and a few more.
constexpr std::string_view kCodificaciones[] = {"cp1252", "utf-8"};

}  // namespace

// The span covers the whole static table, hidden entries such as time-separator included, so
// whoever builds the help or the completion from it has to skip the entries marked oculta.
std::span<const Opcion> Opciones() { return kOpciones; }

// The name is compared with the stored text exactly, case included; the table stores names without
// dashes, so "curve" finds an entry and "--curve" finds nothing. Short forms such as "h" are not
// matched here, while hidden options are found like any other.
const Opcion* BuscarOpcion(std::string_view largo) {
    // A linear scan over the table; the first entry with that long name wins.
    const auto it = std::find_if(std::begin(kOpciones), std::end(kOpciones),
                                 [&](const Opcion& o) { return o.largo == largo; });
    // The pointer points into the static table, so it stays valid for the whole program; nullptr
    // means there is no such option.
    return it == std::end(kOpciones) ? nullptr : &*it;
}

// Only the three completion kinds with a fixed list produce names; Nada, Archivos and Carpetas
// give an empty vector.
std::vector<std::string> ValoresDe(const Opcion& opcion) {
    std::vector<std::string> valores;
    if (opcion.completado == Completado::Curvas) {
        // The offered spelling is whatever NombreCurva returns for each curve, so completion and
        // that function always agree.
        for (const Curva c : kCurvas) valores.emplace_back(NombreCurva(c));
    } else if (opcion.completado == Completado::Ordenes) {
        for (const Orden o : kOrdenes) valores.emplace_back(NombreOrden(o));
    } else if (opcion.completado == Completado::Codificaciones) {
        // Each view is copied into a std::string, so the returned vector owns its text.
        for (const std::string_view c : kCodificaciones) valores.emplace_back(c);
    }
    return valores;
}

// Example: for --chart, valoresLote is "svg png png,svg". The value "png" fails against "svg",
// then equals the second token, so the result is true. "png,svg" equals the last token. "pn" or
// "PNG" match nothing, because each token must equal the value exactly. An entry with no
// valoresLote, such as --report, accepts no value at all.
bool AdmiteEnLote(const Opcion& opcion, std::string_view valor) {
    // The loop ends once every token has been consumed and resto is empty; an empty list never
    // enters it.
    for (std::string_view resto = opcion.valoresLote; !resto.empty();) {
        // Tokens are split on single spaces; on the last token, find returns npos.
        const auto blanco = resto.find(' ');
        // substr(0, npos) takes the rest of the view, so the last token is compared whole.
        if (resto.substr(0, blanco) == valor) return true;
        // After the last token, resto becomes empty, which stops the loop.
        resto = blanco == std::string_view::npos ? std::string_view{} : resto.substr(blanco + 1);
    }
    return false;
}

}  // namespace pluvenco::cli
