#pragma once
// The exported chart page: Graf at the window's size with the labels and
// titles around it, placed as in the main window (positions in pixels,
// twips / 15, moved so the page starts 8 pixels before the leftmost and
// topmost control). The Qt painter and the SVG writer both draw from here.

#include <optional>
#include <string_view>

#include "etiquetas.h"
#include "superficie_dibujo.h"

namespace pluvenco::lamina {

inline constexpr int kOrigenX = 16;   // window x of the page's left edge
inline constexpr int kOrigenY = 304;  // window y of the page's top edge
inline constexpr int kAncho = 552;
inline constexpr int kAlto = 213;

// Graf: 1200, 4800, 6375, 2415 twips.
inline constexpr int kGrafX = 80 - kOrigenX;
inline constexpr int kGrafY = 320 - kOrigenY;
inline constexpr int kGrafAncho = 425;
inline constexpr int kGrafAlto = 161;
// The grey frame one pixel outside Graf.
inline constexpr ColorRGB kColorMarco{128, 128, 128};

// The text: DejaVu Sans of 11 pixels, as the window's labels.
inline constexpr std::string_view kFuente = "DejaVu Sans";
inline constexpr int kTamanoFuente = 11;

// A self-sizing label of the window: one line of kAltoRotulo pixels from its
// left edge at window pixels (x, y), vertically centred; it shows the chart's
// label or, when it has none, its own text.
inline constexpr int kAltoRotulo = 13;
inline constexpr int kAnchoRotulo = 200;
struct Rotulo {
    int x, y;
    std::optional<Etiqueta> etiqueta;
    std::string_view texto;
};

// Depth labels on the left, intensity labels on the right, as in Form1.
inline constexpr Rotulo kRotulos[] = {
    {61, 312, Etiqueta::topeProfundidad, {}},
    {61, 351, Etiqueta::tresCuartosProfundidad, {}},
    {61, 390, Etiqueta::mitadProfundidad, {}},
    {61, 429, Etiqueta::cuartoProfundidad, {}},
    {60, 468, std::nullopt, "0"},
    {512, 312, Etiqueta::topeIntensidad, {}},
    {512, 352, Etiqueta::tresCuartosIntensidad, {}},
    {512, 392, Etiqueta::mitadIntensidad, {}},
    {512, 432, Etiqueta::cuartoIntensidad, {}},
    {512, 472, std::nullopt, "0"},
    {64, 488, std::nullopt, "0"},
    {496, 488, Etiqueta::duracion, {}},
    {223, 496, std::nullopt, "Duración de lluvia (minutos)"},
};

// A vertical axis title centred in its picture's box (window pixels), turned
// `giro` degrees: -90 reads bottom to top.
struct Titulo {
    int x, y, ancho, alto;
    double giro;
    std::string_view texto;
};
inline constexpr Titulo kTitulos[] = {
    {24, 356, 20, 79, -90, "Lluvia (mm)"},
    {540, 344, 20, 116, 90, "Intensidad (mm/h)"},
};

}  // namespace pluvenco::lamina
