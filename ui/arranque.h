#pragma once
// What the program sets up on the application before it creates any window:
// the desktop entry, the default font, Qt's own texts in Spanish, the
// program icon, its style and painting on one thread. The start-up benchmark builds its windows the same way.

class QApplication;

namespace pluvenco {

// The window's default font, named so the look does not depend on the desktop.
// Liberation Sans has the metrics the window's layout was drawn for: every
// caption fits its control at 8 points. (DejaVu Sans, a wider face, cuts
// "General Media" and runs "Duración de Lluvia" into "Inter. de Tiempo".)
inline constexpr const char* kFuentePrograma = "Liberation Sans";
inline constexpr int kPuntosFuente = 8;

// The name of the desktop entry (without .desktop), which is also the
// program's AppStream id: the desktop finds the windows' icon and menu entry by it.
inline constexpr const char* kEntradaEscritorio = "org.pluvenco.pluvenco";

void PrepararAplicacion(QApplication& aplicacion);

// Registers the compiled-in pictures; the library is static, so the program
// asks for them once before the first window needs them.
void CargarRecursos();

}  // namespace pluvenco
