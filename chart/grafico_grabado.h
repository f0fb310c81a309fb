#pragma once
// A drawing surface that records the chart's operations, so the window can
// replay them on every repaint at any scale, and the command-line tool can
// replay the same chart into SVG or PNG.

#include <variant>
#include <vector>

#include "superficie_dibujo.h"

namespace pluvenco {

// A box or a line in user coordinates, with the state it was drawn in.
struct CajaGrabada {
    double x1, y1, x2, y2;
    ColorRGB relleno;
    EstiloRelleno estiloRelleno;
    ColorRGB contorno;
    EstiloLinea estiloLinea;
};
struct TrazoGrabado {
    double x1, y1, x2, y2;
    EstiloLinea estiloLinea;
};
using FiguraGrabada = std::variant<CajaGrabada, TrazoGrabado>;

struct EscalaGrafico {
    double xa = 0, ya = 0, xb = 1, yb = 1;
    // A scale of zero width or height maps nothing: the chart draws nothing.
    bool Valida() const { return xa != xb && ya != yb; }
};

class GraficoGrabado final : public SuperficieDibujo {
public:
    void Limpiar() override;
    void Escala(double xa, double ya, double xb, double yb) override;
    void ColorRelleno(ColorRGB color) override;
    void Relleno(EstiloRelleno estilo) override;
    void Caja(double x1, double y1, double x2, double y2, ColorRGB contorno) override;
    void Linea(EstiloLinea estilo) override;
    void Trazo(double x1, double y1, double x2, double y2) override;
    void RetenerImagen() override;
    void Leyenda(const std::vector<EntradaLeyenda>& entradas) override;

    // What a repaint shows: figures with the scale in force when each was drawn.
    struct Elemento {
        EscalaGrafico escala;
        FiguraGrabada figura;
    };
    const std::vector<Elemento>& Elementos() const { return elementos_; }
    bool Retenido() const { return retenido_; }
    bool Vacio() const { return elementos_.empty(); }
    const std::vector<EntradaLeyenda>& Leyenda() const { return leyenda_; }

private:
    std::vector<Elemento> elementos_;
    std::vector<EntradaLeyenda> leyenda_;
    EscalaGrafico escala_;
    ColorRGB relleno_{};
    EstiloRelleno estiloRelleno_ = EstiloRelleno::Solido;
    EstiloLinea estiloLinea_ = EstiloLinea::Solida;
    bool retenido_ = false;
};

}  // namespace pluvenco
