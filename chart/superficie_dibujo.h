#pragma once
// The drawing surface of the chart: the few operations the hyetograph needs.
// The window records them and replays them on every repaint; the command-line
// tool replays the same record into SVG or PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace pluvenco {

struct ColorRGB {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const ColorRGB&, const ColorRGB&) = default;
};

inline constexpr ColorRGB kAzulPuro{0, 0, 255};
inline constexpr ColorRGB kNegro{0, 0, 0};

enum class EstiloLinea { Solida, Punteada };
enum class EstiloRelleno { Solido, Transparente };

// A line of the chart's legend: a sample of the bars and the text beside it.
struct EntradaLeyenda {
    std::string texto;
    ColorRGB color;
    EstiloRelleno relleno = EstiloRelleno::Solido;   // solid bars, or outlines in `color`
    friend bool operator==(const EntradaLeyenda&, const EntradaLeyenda&) = default;
};

class SuperficieDibujo {
public:
    virtual ~SuperficieDibujo() = default;

    // Paint the whole area in the background colour and forget earlier drawing.
    virtual void Limpiar() = 0;
    // From now on x = xa at the left edge, xb at the right; y = ya at the top, yb at the bottom.
    virtual void Escala(double xa, double ya, double xb, double yb) = 0;
    virtual void ColorRelleno(ColorRGB color) = 0;
    virtual void Relleno(EstiloRelleno estilo) = 0;
    // Axis-parallel box between two opposite corners, outlined one pixel wide.
    virtual void Caja(double x1, double y1, double x2, double y2, ColorRGB contorno) = 0;
    virtual void Linea(EstiloLinea estilo) = 0;
    // A one-pixel black line in the current line style.
    virtual void Trazo(double x1, double y1, double x2, double y2) = 0;
    // The drawing stays on the surface across repaints until the next clear.
    virtual void RetenerImagen() = 0;
    // The legend shown in a corner of the chart until the next clear.
    virtual void Leyenda(const std::vector<EntradaLeyenda>& entradas) = 0;
};

}  // namespace pluvenco
