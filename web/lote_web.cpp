/*
 * Turns the batch worker's request into the options of a .zip batch and checks a storms file
 * before that batch starts. OpcionesDe maps each requested type name to a Salida, refuses an
 * unknown name or an empty list with a message, and fills the rest from the form, with PintarSvg
 * as the chart painter. ProblemaDelArchivo refuses a file by its size first and then by null
 * bytes, returning the message to show.
 */
#include "lote_web.h"

#include "codificacion.h"
#include "parametros.h"
#include "lamina_svg.h"

namespace pluvenco::web {
namespace {

// Unknown names give nullopt, which OpcionesDe turns into a refusal naming the type.
std::optional<Salida> SalidaDe(const std::string& tipo) {
    if (tipo == "informe") return Salida::Informe;
    if (tipo == "swmm") return Salida::Swmm;
    if (tipo == "inp") return Salida::EntradaSwmm;
    if (tipo == "csv") return Salida::Csv;
    if (tipo == "json") return Salida::Json;
    if (tipo == "svg") return Salida::Grafico;
    if (tipo == "hecras") return Salida::HecRas;
    return std::nullopt;
}

// The chart drawn without Qt, as the page shows it: SVG only.
std::optional<std::string> PintarSvg(const GraficoGrabado& grafico, const EtiquetasGrafico& etiquetas,
                                     FormatoGrafico formato) {
    // Every other chart format gives nullopt, so only SVG charts are painted.
    if (formato != FormatoGrafico::Svg) return std::nullopt;
    return LaminaSvg(grafico, etiquetas);
}

// "32 MB", "100,3 MB": a size as the page says it.
std::string Megas(std::size_t bytes) {
    // Rounds to the nearest tenth of 2^20 bytes, since adding 2^19 is half of one. For 105172582
    // bytes: (1051725820 + 524288) >> 20 = 1003 tenths, which is written "100,3 MB".
    const std::size_t decimas = (bytes * 10 + (1u << 19)) >> 20;
    return std::to_string(decimas / 10) + (decimas % 10 ? "," + std::to_string(decimas % 10) : "") + " MB";
}

}  // namespace

std::variant<OpcionesLoteZip, std::string> OpcionesDe(const PedidoLote& pedido) {
    OpcionesLoteZip o;
    for (const auto& tipo : pedido.tipos) {
        const auto salida = SalidaDe(tipo);
        if (!salida) return "tipo de archivo desconocido '" + tipo + "'";
        o.tipos.push_back(*salida);
    }
    // A request whose type list is empty is refused here, before any batch starts.
    if (o.tipos.empty()) return "elija al menos un tipo de archivo para cada tormenta";
    // The form offers the two curves only; pluvenco-cli's default otherwise.
    o.porDefecto.curva = CurvaDeNombre(pedido.curva).value_or(Curva::Idf);
    // A decimal separator is set, and flagged as given, only when the form sends one.
    if (!pedido.decimal.empty()) {
        o.regional.separadorDecimal = pedido.decimal;
        o.separadorDecimalDado = true;
    }
    // Any value other than exactly "utf-8", the empty one included, selects Windows-1252.
    o.codificacion = pedido.codificacion == "utf-8" ? Codificacion::Utf8 : Codificacion::Windows1252;
    if (!pedido.plantilla.empty()) o.plantillaNombre = pedido.plantilla;
    o.estricto = pedido.estricto;
    o.rutaTormentas = pedido.archivo;
    o.pintar = PintarSvg;
    return o;
}

std::optional<std::string> ProblemaDelArchivo(const std::string& nombre, std::size_t tamano,
                                              std::string_view texto) {
    // The size is checked before the text is looked at, so a caller can make this check before
    // copying the file in.
    if (tamano > kMaxBytesLote) {
        return nombre + " ocupa " + Megas(tamano) + " y la página lee archivos de tormentas de hasta " +
               Megas(kMaxBytesLote) + " (un .zip guarda a lo sumo 65534 archivos): divídalo en varios, o "
               "use pluvenco-cli --batch, que lo lee por partes";
    }
    const MarcaOrden marca = LeerMarcaOrden(texto);
    const bool utf16 = marca.largo > 0 && marca.codificacion != Codificacion::Utf8;
    // Null bytes refuse the file unless a byte-order mark names an encoding other than UTF-8.
    if (!utf16 && texto.find('\0') != std::string_view::npos) {
        return nombre + " no es un archivo de texto: lleva bytes nulos, como un programa, una imagen o una hoja de "
               "cálculo en su propio formato (o un texto UTF-16 sin marca de orden de bytes); guárdelo como CSV, "
               "en UTF-8 o Windows-1252";
    }
    return std::nullopt;
}

}  // namespace pluvenco::web
