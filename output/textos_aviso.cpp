/*
 * Turns the core's warnings and the refusals of the outputs into Spanish sentences, with every
 * number written under the regional settings passed in. TextoAviso switches on the warning's type
 * and hands both reading warnings to TextoAvisoLectura. For thousands groups, that function
 * rebuilds the intended number in figures and words through NumeroPretendido. The SWMM, report and
 * HEC-RAS sum warnings return nothing when there is nothing to say, while the HEC-RAS refusals
 * always return a sentence.
 */
#include "textos_aviso.h"

#include <cmath>
#include <cstdint>

#include "conversiones.h"
#include "numeros_texto.h"
#include "topes.h"
#include "entrada_swmm.h"
#include "formato_numero.h"
#include "informe.h"
#include "numero_letras.h"
#include "precipitacion_hecras.h"
#include "serie_swmm.h"

namespace pluvenco {
namespace {

// A figure of a warning: to a tenth, or, where that cannot be written in
// figures, to four significant digits ("1,517E+298").
std::string Cifra(double valor, const ConfiguracionRegional& regional) {
    // Below 1e15 the value is rounded to a tenth: 12.345 becomes 123.45, then 123, then 12.3.
    // Larger values go through scientific text with three digits after the point and are read
    // back, so FormatoGeneral writes the rounded number with the regional separator. If that read
    // fails, the value stays unrounded.
    if (std::fabs(valor) < 1e15) return FormatoGeneral(std::round(valor * 10) / 10, regional);
    char bufer[32];
    const auto fin = TextoCientifico(bufer, bufer + sizeof bufer, valor, 3).ptr;
    double redondeado = valor;
    LeerDouble(bufer, fin, redondeado);
    return FormatoGeneral(redondeado, regional);
}

}  // namespace

std::string TextoAviso(const Aviso& aviso, const TormentaAceptada& aceptada,
                       const ConfiguracionRegional& regional) {
    const TormentaCalculada& t = aceptada.tormenta;
    switch (aviso.tipo) {
        case TipoAviso::PasoAcortado: {
            // The asked step is a number written in the general format, while the shortened one is
            // the accepted storm's own text, textoPaso.
            return "el intervalo de " + FormatoGeneral(t.pasoPedido, regional) +
                   " min no divide la duración de " + std::to_string(t.duracion) +
                   " min: se acorta a " + aceptada.textoPaso + " min (" +
                   std::to_string(t.Bloques()) + " bloques)";
        }
        case TipoAviso::SinLluvia: return "la tormenta no tiene lluvia: el total es 0 mm";
        case TipoAviso::PasoNoEntero:
            return "el intervalo de " + aceptada.textoPaso +
                   " min no es un número entero de minutos: la serie .dat de SWMM, con las horas en "
                   "minutos enteros, no puede llevar esta tormenta";
        case TipoAviso::FactorMenorQueUno:
            return "FR " + FormatoGeneral(aviso.valor, regional) +
                   " es menor que 1: con la curva 5.2-IC la intensidad crece con la duración y la "
                   "tormenta ordenada sale al revés, con el pico en los extremos";
        case TipoAviso::SuperficieGrande:
            return "la superficie de " + FormatoGeneral(aviso.valor, regional) +
                   " km² pasa de " + FormatoGeneral(kSuperficieMaximaKA, regional) + " km²: la reducción areal K_A de la 5.2-IC no está pensada "
                   "para cuencas tan grandes";
        case TipoAviso::FactorLluvia:
            return "el factor de lluvia " + FormatoGeneral(aviso.valor, regional) +
                   " está fuera de " + FormatoGeneral(kFactorLluviaMinimo, regional) + " a " +
                   FormatoGeneral(kFactorLluviaMaximo, regional) +
                   ": compruebe que multiplica la lluvia como quiere";
        case TipoAviso::IntensidadCreciente: {
            // The mean intensity over the first minutes is compared with that of the first
            // computed block; with no computed blocks, the first is given as 0.
            const double primera = t.calculados.empty() ? 0 : Intensidad(t.calculados.front(), t.paso);
            return "la intensidad de la curva crece con la duración: en los primeros " +
                   Cifra(aviso.minutos, regional) + " min llueve a " + Cifra(aviso.valor, regional) +
                   " mm/h de media, más que los " + Cifra(primera, regional) +
                   " mm/h del primer bloque; la tormenta ordenada sale al revés, con el pico en los "
                   "extremos: compruebe los parámetros de la curva";
        }
        case TipoAviso::LluviaSobreRecord:
            return "la tormenta llueve " + Cifra(aviso.valor, regional) + " mm en " +
                   Cifra(aviso.minutos, regional) +
                   " min, más que la mayor lluvia registrada en el mundo en ese tiempo (unos " +
                   FormatoDecimales(LluviaRecordMundial(aviso.minutos), 0, regional.separadorDecimal) +
                   " mm): compruebe los parámetros de la curva";
        case TipoAviso::LecturaParcial:
        // Both reading warnings have no place to name here, so the text starts with the quoted
        // input.
        case TipoAviso::Miles: return TextoAvisoLectura("", aviso, regional);
    }
    // Reached only by a type outside the cases above, which gets empty text.
    return {};
}

namespace {

// What a text grouped in thousands would mean: "1.500" is 1500, "12.000,5"
// is 12000,5 (with the regional decimal separator), in figures and words.
struct Pretendido {
    std::string cifras, letras;
};

// Parses the text as a number grouped in thousands: blanks, an optional sign, then digits with
// every dot dropped wherever it stands, then the regional separator and its decimals. Anything
// after that is ignored. With ',' as the separator, "12.000,5" gives 12000 and decimals 5.
std::optional<Pretendido> NumeroPretendido(std::string_view texto, const ConfiguracionRegional& regional) {
    std::size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    std::string signo;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        if (texto[i] == '-') signo = "-";
        ++i;
    }
    std::string enteros;
    while (i < texto.size() && ((texto[i] >= '0' && texto[i] <= '9') || texto[i] == '.')) {
        if (texto[i] != '.') enteros += texto[i];
        ++i;
    }
    std::string decimales;
    const std::string& coma = regional.separadorDecimal;
    if (!coma.empty() && texto.substr(i, coma.size()) == coma) {
        i += coma.size();
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') decimales += texto[i++];
    }
    // Up to 12 integer digits fit in 64 bits. More digits, none, or a number NumeroEnLetras cannot
    // spell give no suggestion.
    if (enteros.empty() || enteros.size() > 12) return std::nullopt;
    std::uint64_t entero = 0;
    for (char c : enteros) entero = entero * 10 + static_cast<std::uint64_t>(c - '0');
    auto letras = NumeroEnLetras(entero);
    if (!letras) return std::nullopt;
    // A '+' sign is dropped from the figures; a '-' is kept and spoken as "menos".
    Pretendido p{signo + enteros, (signo.empty() ? "" : "menos ") + *letras};
    // Decimals longer than 12 digits are left out of both the figures and the words.
    if (!decimales.empty() && decimales.size() <= 12) {
        p.cifras += coma + decimales;
        std::size_t ceros = 0;
        while (ceros + 1 < decimales.size() && decimales[ceros] == '0') ++ceros;
        std::uint64_t resto = 0;
        for (char c : decimales.substr(ceros)) resto = resto * 10 + static_cast<std::uint64_t>(c - '0');
        p.letras += " coma";
        for (std::size_t k = 0; k < ceros; ++k) p.letras += " cero";
        // If the rest cannot be spelled, the decimal digits are written as typed.
        p.letras += " " + NumeroEnLetras(resto).value_or(decimales);
    }
    return p;
}

}  // namespace

std::string TextoAvisoLectura(std::string_view donde, const Aviso& aviso,
                              const ConfiguracionRegional& regional) {
    // The place and its space are written only when donde is not empty.
    std::string texto = std::string(donde) + (donde.empty() ? "" : " ") + "'" + aviso.texto +
                        "' se lee como " + FormatoGeneral(aviso.valor, regional);
    if (aviso.tipo == TipoAviso::Miles) {
        if (const auto pretendido = NumeroPretendido(aviso.texto, regional)) {
            texto += "; si es " + pretendido->letras + ", escriba " + pretendido->cifras;
        }
        return texto;
    }
    // The rest of the text starts with the other decimal mark.
    const LecturaInicial lectura = LeerNumeroInicialConResto(aviso.texto, regional);
    if (!lectura.resto.empty()) {
        const char primero = lectura.resto.front();
        // For a partial read, the hint is added only when the unread rest begins with ',' or '.'
        // and that mark is not the regional separator: "9,5" with '.' reads 9 with the rest ",5",
        // so the separator is named. A separator longer than one byte never equals a single mark.
        if ((primero == ',' || primero == '.') && std::string(1, primero) != regional.separadorDecimal) {
            texto += ": el separador decimal es '" + regional.separadorDecimal + "'";
        }
    }
    return texto;
}

std::optional<std::string> AvisoSeparadorInforme(const ConfiguracionRegional& regional,
                                                 Codificacion codificacion) {
    const std::string usado = SeparadorDecimalInforme(regional, codificacion);
    // No warning with an empty regional separator, or when the report can write it.
    if (regional.separadorDecimal.empty() || usado == regional.separadorDecimal) return std::nullopt;
    return "el separador decimal '" + regional.separadorDecimal +
           "' no existe en Windows-1252, la codificación del informe: el informe lleva los decimales con '" +
           usado + "'";
}

std::optional<std::string> AvisoHorasSWMM(const TormentaAceptada& aceptada, std::string_view exacta) {
    const TormentaCalculada& t = aceptada.tormenta;
    // No warning for steps that are whole minutes, or for a storm without blocks.
    if (PasoEnMinutosEnteros(t.paso) || t.Bloques() < 1) return std::nullopt;
    return "la serie .dat lleva las horas en minutos enteros y no puede llevar bloques de " +
           aceptada.textoPaso + " min: SWMM los llovería a otra intensidad; " + std::string(exacta) +
           " la escribe exacta, en horas decimales";
}

std::optional<std::string> AvisoRedondeoSWMM(const TormentaAceptada& aceptada,
                                             const ConfiguracionRegional& regional,
                                             std::string_view exacta) {
    const TormentaCalculada& t = aceptada.tormenta;
    const double total = t.Total();
    const double serie = TotalSerieSWMM(t);
    // !(total > 0) also covers a zero or NaN total. The bound is half a percent: a 100 mm storm
    // whose two-decimal blocks sum to 99.4 mm is 0.6 off and warns, while 99.6 would not.
    if (!(total > 0) || std::fabs(serie - total) <= 0.005 * total) return std::nullopt;
    return "con dos decimales la serie SWMM suma " + FormatoDecimales(serie, 2, regional.separadorDecimal) +
           " mm y la tormenta " + FormatoDecimales(total, 2, regional.separadorDecimal) +
           " mm; " + std::string(exacta) + " escribe la serie con " + std::to_string(kDecimalesEntrada) + " decimales";
}

std::string RechazoPasoHecRas(const TormentaAceptada& aceptada) {
    const TormentaCalculada& t = aceptada.tormenta;
    std::string texto = "HEC-RAS no tiene intervalo de " + aceptada.textoPaso + " min";
    // The shortening note tells the user that the refused step is not the one they asked for.
    if (t.pasoAcortado) {
        texto += " (el intervalo pedido se acortó para dividir la duración de " +
                 std::to_string(t.duracion) + " min)";
    }
    const IntervalosCercanos cercanos = IntervalosCercanosHecRas(t.paso);
    const auto nombre = [](const IntervaloHecRas& i) {
        return std::string(i.clave) + " (" + std::to_string(i.minutos) + " min)";
    };
    // Two neighbours, one, or none: with none, the sentence goes straight on to the closing
    // advice.
    if (cercanos.menor && cercanos.mayor) {
        texto += ": los más cercanos que tiene son " + nombre(*cercanos.menor) + " y " + nombre(*cercanos.mayor);
    } else if (cercanos.menor || cercanos.mayor) {
        texto += ": el más cercano que tiene es " + nombre(cercanos.menor ? *cercanos.menor : *cercanos.mayor);
    }
    return texto + "; calcule la tormenta con uno de ellos, que divida la duración";
}

std::string RechazoProfundidadHecRas(int bloque, double profundidad, const ConfiguracionRegional& regional) {
    return "El bloque " + std::to_string(bloque) + " tiene " + FormatoGeneral(profundidad, regional) +
           " mm: HEC-RAS lee cada lluvia en un campo de " + std::to_string(kAnchoCampoHecRas) +
           " caracteres, que con dos decimales llega a " +
           FormatoDecimales(99999.99, kDecimalesMinimosHecRas, regional.separadorDecimal) + " mm";
}

std::string RechazoSinBloquesHecRas() { return "No hay tormenta que escribir para HEC-RAS: calcule una primero"; }

std::optional<std::string> AvisoSumaHecRas(const PrecipitacionHecRas& bloque, const ConfiguracionRegional& regional) {
    const double diferencia = bloque.sumaEscrita - bloque.total;
    // Written as !(… > …) so that a difference equal to the tolerance, or a NaN one, gives no
    // warning.
    if (!(std::fabs(diferencia) > kToleranciaSumaHecRas)) return std::nullopt;
    const auto mm = [&](double valor) { return FormatoDecimales(valor, 4, regional.separadorDecimal) + " mm"; };
    return "los valores para HEC-RAS suman " + mm(bloque.sumaEscrita) + " y la tormenta " + mm(bloque.total) +
           ": " + mm(std::fabs(diferencia)) + " de diferencia por los decimales que caben en " +
           std::to_string(kAnchoCampoHecRas) + " caracteres";
}

std::string NotaHecRas(const PrecipitacionHecRas& bloque) {
    // "valor" only when exactly one value is written; any other count, zero included, takes
    // "valores".
    return "HEC-RAS: Interval=" + std::string(bloque.intervalo.clave) + ", " + std::to_string(bloque.valores) +
           (bloque.valores == 1 ? " valor" : " valores");
}

}  // namespace pluvenco
