#pragma once
// The program's style: the desktop's own, with the pictures Qt's styles
// read from their files at a window's first paint read more cheaply.

#include <QPixmap>
#include <QProxyStyle>

namespace pluvenco {

// Every menu bar asks for its overflow arrow as it is built, though the
// arrow shows only when the menus do not fit. Reading its pictures means
// asking every image plug-in installed, which costs the window's start more
// than all its own pictures; this style hands out the arrow unread.
class EstiloPrograma : public QProxyStyle {
    Q_OBJECT
public:
    // `base`: the name of the style to draw with (QStyle::name()).
    explicit EstiloPrograma(const QString& base);

    QIcon standardIcon(StandardPixmap icono, const QStyleOption* opcion = nullptr,
                       const QWidget* control = nullptr) const override;

    // Fusion draws a frame's border from a PNG of Qt's own, read the way
    // that asks every image plug-in first; this reads the same PNG as PNG
    // and draws the same border.
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* pintor,
                       const QWidget* control = nullptr) const override;

private:
    bool fusion_;
    mutable QPixmap bordeMarco_;
};

}  // namespace pluvenco
