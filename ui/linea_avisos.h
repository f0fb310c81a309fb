#pragma once
// The window's notice line, in the free band right of the logo: the warnings
// of the last distribution (and of the last save for SWMM), one per line,
// cut with "…" where they do not fit, all of them whole in the tooltip. It
// only informs: it is not a message box and never changes the storm.

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

namespace pluvenco {

class LineaAvisos : public QLabel {
public:
    explicit LineaAvisos(QWidget* padre = nullptr);

    // Shows these warnings instead of the ones shown.
    void Poner(const QStringList& avisos);
    // Adds the warnings not already shown.
    void Agregar(const QStringList& avisos);
    void Limpiar() { Poner({}); }
    const QStringList& Avisos() const { return avisos_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Mostrar();
    // The notices in at most `lineas` lines of `ancho` pixels, the last
    // saying how many more there are.
    QStringList Lineas(const QFontMetrics& medidas, int lineas, int ancho) const;

    QStringList avisos_;
};

}  // namespace pluvenco
