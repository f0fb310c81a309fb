/*
 * Writes the exported chart page as an SVG document from a recorded chart and its labels.
 * LaminaSvg emits the page, a clip path over Graf, the recorded figures mapped through the scale
 * each was drawn with, a grey frame one pixel outside Graf, then the labels and titles at their
 * window positions moved by the page's origin. Every coordinate passes through Numero, so the text
 * never depends on the locale or on floating-point printing.
 */
#include "lamina_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "lamina_grafico.h"

namespace pluvenco {
namespace {

using namespace lamina;

// A coordinate with two decimals at most, without the locale and without
// floating-point text: hundredths counted as an integer.
std::string Numero(double valor) {
    // Non-finite values print as 0; the clamp keeps llround within range.
    if (!std::isfinite(valor)) return "0";
    const double limitado = std::clamp(valor, -1e9, 1e9);
    // -0.456 gives -46 hundredths, integer part 0 and remainder 46, so "-0.46"; 12.5 gives "12.5";
    // 3 gives "3".
    const long long centesimas = std::llround(limitado * 100);
    const long long entero = centesimas / 100;
    const long long resto = std::llabs(centesimas % 100);
    // Integer division truncates toward zero, so the sign of values between -1 and 0 would be lost
    // without "-0".
    std::string texto = centesimas < 0 && entero == 0 ? "-0" : std::to_string(entero);
    if (resto != 0) {
        texto += '.';
        texto += static_cast<char>('0' + resto / 10);
        // A trailing zero is dropped: 50 hundredths prints as ".5".
        if (resto % 10 != 0) texto += static_cast<char>('0' + resto % 10);
    }
    return texto;
}

std::string Color(ColorRGB c) {
    // Two lowercase hex digits per channel: {220, 0, 0} gives "#dc0000".
    static constexpr char kHex[] = "0123456789abcdef";
    std::string texto = "#";
    for (const std::uint8_t v : {c.r, c.g, c.b}) {
        texto += kHex[v >> 4];
        texto += kHex[v & 0xF];
    }
    return texto;
}

// Escapes the characters that would break text content or a double-quoted attribute.
std::string Escapado(std::string_view texto) {
    std::string salida;
    for (const char c : texto) {
        switch (c) {
            case '&': salida += "&amp;"; break;
            case '<': salida += "&lt;"; break;
            case '>': salida += "&gt;"; break;
            case '"': salida += "&quot;"; break;
            default: salida += c;
        }
    }
    return salida;
}

// Qt's dotted pen: dots one pixel long, two apart.
std::string_view Trazado(EstiloLinea estilo) {
    return estilo == EstiloLinea::Punteada ? " stroke-dasharray=\"1 2\"" : "";
}

// Graf's user coordinates in page pixels, as the recorded scale maps them.
struct Mapa {
    EscalaGrafico escala;
    // A linear map: with scale (0, 40, 750, 0), x = 375 lands at 64 + 212.5 and y = 10 at 16 +
    // 0.75 * 161, since depth 40 is the top edge.
    double X(double x) const { return kGrafX + (x - escala.xa) / (escala.xb - escala.xa) * kGrafAncho; }
    double Y(double y) const { return kGrafY + (y - escala.ya) / (escala.yb - escala.ya) * kGrafAlto; }
};

// A one-pixel outline drawn on the pixels from the box's left edge to its
// right edge, both included, as a painter without antialiasing draws it.
void Caja(std::string& svg, const Mapa& mapa, const CajaGrabada& caja) {
    // Min and max give a positive width and height whatever order the corners were recorded in.
    const double x1 = std::min(mapa.X(caja.x1), mapa.X(caja.x2));
    const double x2 = std::max(mapa.X(caja.x1), mapa.X(caja.x2));
    const double y1 = std::min(mapa.Y(caja.y1), mapa.Y(caja.y2));
    const double y2 = std::max(mapa.Y(caja.y1), mapa.Y(caja.y2));
    // The half-pixel shift centres the one-pixel stroke on pixel centres, so with crispEdges it
    // covers the pixels of both edges.
    svg += "<rect x=\"" + Numero(x1 + 0.5) + "\" y=\"" + Numero(y1 + 0.5) + "\" width=\"" +
           Numero(x2 - x1) + "\" height=\"" + Numero(y2 - y1) + "\" fill=\"" +
           (caja.estiloRelleno == EstiloRelleno::Solido ? Color(caja.relleno) : std::string("none")) +
           "\" stroke=\"" + Color(caja.contorno) + "\"" + std::string(Trazado(caja.estiloLinea)) + "/>\n";
}

// Lines take no colour from the recording; the stroke is black.
void Trazo(std::string& svg, const Mapa& mapa, const TrazoGrabado& trazo) {
    svg += "<line x1=\"" + Numero(mapa.X(trazo.x1) + 0.5) + "\" y1=\"" + Numero(mapa.Y(trazo.y1) + 0.5) +
           "\" x2=\"" + Numero(mapa.X(trazo.x2) + 0.5) + "\" y2=\"" + Numero(mapa.Y(trazo.y2) + 0.5) +
           "\" stroke=\"#000000\"" + std::string(Trazado(trazo.estiloLinea)) + "/>\n";
}

void Figuras(std::string& svg, const GraficoGrabado& grafico) {
    // Everything inside is clipped to Graf and drawn over its white background.
    svg += "<g clip-path=\"url(#graf)\" shape-rendering=\"crispEdges\" stroke-width=\"1\">\n";
    svg += "<rect x=\"" + Numero(kGrafX) + "\" y=\"" + Numero(kGrafY) + "\" width=\"" + Numero(kGrafAncho) +
           "\" height=\"" + Numero(kGrafAlto) + "\" fill=\"#ffffff\"/>\n";
    for (const auto& elemento : grafico.Elementos()) {
        // A zero-width or zero-height scale would divide by zero in Mapa, so such elements are
        // skipped.
        if (!elemento.escala.Valida()) continue;
        const Mapa mapa{elemento.escala};
        if (const auto* caja = std::get_if<CajaGrabada>(&elemento.figura)) {
            Caja(svg, mapa, *caja);
        } else if (const auto* trazo = std::get_if<TrazoGrabado>(&elemento.figura)) {
            Trazo(svg, mapa, *trazo);
        }
    }
    svg += "</g>\n";
}

std::string_view TextoRotulo(const EtiquetasGrafico& etiquetas, const Rotulo& rotulo) {
    if (!rotulo.etiqueta) return rotulo.texto;
    const auto it = etiquetas.find(*rotulo.etiqueta);
    // A missing label gives an empty view, which Textos skips.
    return it == etiquetas.end() ? std::string_view() : std::string_view(it->second);
}

void Textos(std::string& svg, const EtiquetasGrafico& etiquetas) {
    svg += "<g font-family=\"'" + std::string(kFuente) + "', 'Liberation Sans', Arial, sans-serif\" font-size=\"" +
           std::to_string(kTamanoFuente) + "\" fill=\"#000000\" dominant-baseline=\"central\">\n";
    for (const Rotulo& rotulo : kRotulos) {
        const std::string_view texto = TextoRotulo(etiquetas, rotulo);
        if (texto.empty()) continue;
        // x is the label's left edge; y adds half of kAltoRotulo for the central baseline: {61,
        // 312} lands at 45, 14.5.
        svg += "<text x=\"" + Numero(rotulo.x - kOrigenX) + "\" y=\"" +
               Numero(rotulo.y - kOrigenY + kAltoRotulo / 2.0) + "\">" + Escapado(texto) + "</text>\n";
    }
    for (const Titulo& titulo : kTitulos) {
        // The box's centre is both anchor and rotation pivot: {24, 356, 20, 79} gives 18, 91.5.
        const std::string cx = Numero(titulo.x - kOrigenX + titulo.ancho / 2.0);
        const std::string cy = Numero(titulo.y - kOrigenY + titulo.alto / 2.0);
        svg += "<text x=\"" + cx + "\" y=\"" + cy + "\" text-anchor=\"middle\" transform=\"rotate(" +
               Numero(titulo.giro) + " " + cx + " " + cy + ")\">" + Escapado(titulo.texto) + "</text>\n";
    }
    svg += "</g>\n";
}

}  // namespace

std::string LaminaSvg(const GraficoGrabado& grafico, const EtiquetasGrafico& etiquetas) {
    const std::string ancho = std::to_string(kAncho);
    const std::string alto = std::to_string(kAlto);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + ancho + "\" height=\"" + alto +
                      "\" viewBox=\"0 0 " + ancho + " " + alto + "\">\n"
                      "<title>Hietograma</title>\n<desc>Hietograma de la tormenta de diseño</desc>\n";
    // The clip rectangle is Graf itself, so bars taller than the top are cut at its edge.
    svg += "<defs><clipPath id=\"graf\"><rect x=\"" + Numero(kGrafX) + "\" y=\"" + Numero(kGrafY) +
           "\" width=\"" + Numero(kGrafAncho) + "\" height=\"" + Numero(kGrafAlto) + "\"/></clipPath></defs>\n";
    svg += "<rect width=\"" + ancho + "\" height=\"" + alto + "\" fill=\"#ffffff\"/>\n";
    Figuras(svg, grafico);
    // At 63.5, 15.5 with a width of 426 and a height of 162, the grey stroke falls on the pixels
    // just outside Graf on every side.
    svg += "<rect x=\"" + Numero(kGrafX - 1 + 0.5) + "\" y=\"" + Numero(kGrafY - 1 + 0.5) + "\" width=\"" +
           Numero(kGrafAncho + 1) + "\" height=\"" + Numero(kGrafAlto + 1) + "\" fill=\"none\" stroke=\"" +
           Color(kColorMarco) + "\" shape-rendering=\"crispEdges\"/>\n";
    // Text comes last so it is drawn over the frame and the figures.
    Textos(svg, etiquetas);
    svg += "</svg>\n";
    return svg;
}

}  // namespace pluvenco
