#pragma once
// What the window remembers from one start of the program to the next: the
// curve, the texts of the eight fields, the order last run, the shape last
// chosen and the window's place. Kept in an INI file in the user's
// configuration folder. Each entry is read on its own: one of the wrong
// type, out of range or unknown is left out and the others are kept; an
// unreadable file gives nothing. Restoring only fills the window: no storm
// is computed until the user asks for one.

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

#include "parametros.h"

namespace pluvenco {

// The layout of the entries this program writes. A file written by a later
// layout is read entry by entry as any other, but never written over.
inline constexpr int kVersionPreferencias = 1;

struct Preferencias {
    std::optional<Curva> curva;
    std::array<std::optional<QString>, 8> campos;   // by Campo
    // The last storm came from an order button (which) or from the shape dialog.
    std::optional<Orden> orden;                     // General, Centrada or General Media
    bool ultimaDeForma = false;
    std::optional<Forma> forma;                     // a shape of "Forma de la tormenta..."
    std::optional<QByteArray> geometria;            // QWidget::saveGeometry
};

// The user's file: pluvenco/pluvenco.conf in the configuration folder.
QString ArchivoPreferencias();

Preferencias LeerPreferencias(const QString& archivo);

// Writes every entry given, keeps the file's others; false (and nothing
// written) when the file is of a later layout or cannot be written.
bool EscribirPreferencias(const QString& archivo, const Preferencias& preferencias);

}  // namespace pluvenco
