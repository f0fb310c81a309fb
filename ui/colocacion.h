#pragma once
// Where the program's windows open on the screen: the main window centred,
// its companions (the Help window, the table of blocks) beside it. Sizes and
// places are of the whole window with its frame, so that a window manager's
// title bar is counted too.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace pluvenco {

// Pixels between the main window and a window beside it.
inline constexpr int kSeparacionVentanas = 8;

// Top-left corner of a window of the given size centred in the free area of
// the screen; never above or left of that area, so the title bar can always
// be reached, even when the window is taller than the screen.
QPoint LugarCentrado(const QSize& ventana, const QRect& zona);

// Top-left corner of a window beside the main one: to its right where the
// screen has room, else to its left, else over it as far right as fits;
// level with its top, kept inside the free area with the title bar showing.
QPoint LugarAlLado(const QRect& principal, const QSize& ventana, const QRect& zona);

// A window already on the screen that a new one should not cover, and what
// covering one of its pixels costs: the main window's inputs cost more than
// its chart, so that a companion that cannot miss it covers the chart.
struct Obstaculo {
    QRect zona;
    int peso = 1;
};

// Top-left corner of a companion window: where LugarAlLado puts it when
// that covers nothing; otherwise, of the places beside the main window and
// against the screen's edges, the one that covers the least (by the costs
// of the obstacles), the first tried on a tie. Always inside the free area
// with the title bar showing.
QPoint LugarMenosTapado(const QRect& principal, const QSize& ventana,
                        const std::vector<Obstaculo>& obstaculos, const QRect& zona);

// The size of a window with the frame the main window has: before a window
// is shown the window manager has not framed it yet.
QSize ConMarco(const QSize& cliente, const QRect& marcoPrincipal, const QRect& clientePrincipal);

}  // namespace pluvenco
