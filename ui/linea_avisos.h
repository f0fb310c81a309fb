#pragma once
// The window's notice line, in the free band right of the logo: the warnings
// of the last distribution (and of the last save for SWMM), each wrapped
// whole over the lines it takes, so none has to be hovered to be read; all
// of them also in the tooltip. Past kMaxLineas lines the last line says how
// many more there are. It only informs: it is not a message box and never
// changes the storm.

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <functional>

namespace pluvenco {

class LineaAvisos : public QLabel {
public:
    // Lines at most: with the window's font, about a tenth of a small screen.
    static constexpr int kMaxLineas = 10;

    explicit LineaAvisos(QWidget* padre = nullptr);

    // Shows these warnings instead of the ones shown.
    void Poner(const QStringList& avisos);
    // Adds the warnings not already shown.
    void Agregar(const QStringList& avisos);
    void Limpiar() { Poner({}); }
    const QStringList& Avisos() const { return avisos_; }

    // The height the notices take at the line's width, margins included.
    int AltoNecesario() const { return altoNecesario_; }
    // Told the new height whenever the notices need another: the window
    // makes room for them.
    std::function<void(int alto)> alCambiarAlto;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Mostrar();
    // The notices wrapped at `ancho` pixels in at most `lineas` lines, the
    // last saying how many more there are when they do not all fit.
    QStringList Lineas(const QFontMetrics& medidas, int lineas, int ancho) const;

    QStringList avisos_;
    int altoNecesario_ = 0;
};

// The text cut at blanks into lines no wider than `ancho`, the lines after
// the first indented; a word wider than that is cut with "…".
QStringList PartirEnLineas(const QString& texto, const QFontMetrics& medidas, int ancho);

}  // namespace pluvenco
