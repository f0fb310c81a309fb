#pragma once
// The exported chart page: Graf at the window's size with the labels and
// titles around it, placed as in the main window (positions in pixels,
// twips / 15, moved so the page starts 8 pixels before the leftmost and
// topmost control).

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

}  // namespace pluvenco::lamina
