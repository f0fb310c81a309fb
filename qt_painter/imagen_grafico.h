#pragma once
// The chart page: Graf with its nine value labels, the zeros and the axis
// titles placed as in the main window, written as PNG or SVG bytes.

#include <optional>
#include <string>

#include "grafico_grabado.h"
#include "etiquetas.h"

class QPainter;

namespace pluvenco {

// Paints the page in the painter's coordinates, one unit a window pixel, from
// (0, 0) to (lamina::kAncho, lamina::kAlto): white background, Graf, its
// labels and the axis titles. The printed sheet scales the painter and calls
// it, so the chart on paper is the same drawing as the exported page, with
// its lines `grosor` pixels wide (PintarGrafico; 0: one device pixel).
void PintarLamina(QPainter& pintor, const GraficoGrabado& grafico,
                  const EtiquetasGrafico& etiquetas, double grosor = 0);

enum class FormatoImagen { Png, Svg };

// The page as bytes of the format, on a white background. `escala` multiplies
// the PNG's pixel size (2 prints sharply); an SVG is vector and keeps its
// text as text at any scale. Nothing when Qt cannot paint the page. Needs a
// QGuiApplication.
std::optional<std::string> ImagenGrafico(const GraficoGrabado& grafico,
                                         const EtiquetasGrafico& etiquetas,
                                         FormatoImagen formato, int escala = 1);

}  // namespace pluvenco
