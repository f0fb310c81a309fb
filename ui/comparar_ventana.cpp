// The main window's comparison: "Comparar" keeps the storm on screen as a
// reference drawn with the next storms, "Quitar comparación" lets them go.

#include <QAction>
#include <QLabel>

#include "form1.h"
#include "grafico_widget.h"
#include "linea_avisos.h"
#include "nombre_tormenta.h"

namespace pluvenco {

void Form1::Comparar() {
    if (!comparar_->isEnabled()) return;
    switch (comparacion_.Guardar(ComparadaDe(aceptada_.tormenta, regional_))) {
        case Comparacion::Resultado::Guardada:
            ++cambiosComparacion_;
            ActualizarComparacion();
            return;
        case Comparacion::Resultado::Repetida:
            avisos_->Agregar({QStringLiteral("La tormenta en pantalla ya está en la comparación.")});
            return;
        case Comparacion::Resultado::Llena:
            avisos_->Agregar({QStringLiteral("Solo se comparan %1 tormentas: pulse «Quitar comparación» "
                                             "para empezar otra comparación.")
                                  .arg(kMaxComparadas)});
            return;
    }
}

void Form1::QuitarComparacion() {
    if (comparacion_.Vacia()) return;
    comparacion_.Quitar();
    ++cambiosComparacion_;
    ActualizarComparacion();
}

void Form1::ActualizarComparacion() {
    quitarComparacion_->setEnabled(!comparacion_.Vacia());
    // An empty chart (at start, after "Nuevo") stays empty until the next storm.
    if (datosEnPantalla_) RedibujarComparacion();
    if (tabla_) tabla_->Mostrar(aceptada_.tormenta, NombreAceptada(), comparacion_.Guardadas());
}

void Form1::RedibujarComparacion() {
    const EtiquetasGrafico etiquetas = DibujarComparacion(ComparadaDe(aceptada_.tormenta, regional_),
                                                          comparacion_.Guardadas(), graf_->Grafico(), regional_);
    for (const auto& [etiqueta, texto] : etiquetas) PonerEtiqueta(etiqueta, texto);
    GuardarGraficoAceptado();
    graf_->update();
    PonerMarcasTiempo();
}

}  // namespace pluvenco
