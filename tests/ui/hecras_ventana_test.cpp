// "Guardar para HEC-RAS..." in the Archivo menu: the block pluvenco-cli
// --hecras writes, through the shared save dialog with a type of its own,
// what the notice line says of it, and the storm it refuses before asking
// for a path.

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <algorithm>

#include "apoyo_ventana.h"
#include "linea_avisos.h"

namespace pluvenco::prueba {
namespace {

using HecRasVentana = VentanaConCarpeta;

TEST_F(HecRasVentana, JuntoALasDeSwmmGuardaElBloqueYLaLineaDiceLoEscrito) {
    // Right after the two SWMM saves, enabled when they are.
    const auto archivo = ventana_->menuBar()->actions()[0]->menu()->actions();
    const auto swmm = std::find(archivo.begin(), archivo.end(), Accion("EntradaSWMM"));
    ASSERT_NE(swmm, archivo.end());
    ASSERT_NE(swmm + 1, archivo.end());
    QAction* hecras = *(swmm + 1);
    EXPECT_EQ(hecras, Accion("HecRas"));
    EXPECT_EQ(hecras->text(), "Guardar para &HEC-RAS...");
    EXPECT_EQ(hecras->isEnabled(), (*swmm)->isEnabled());

    CorridaTipica();
    dialogo_->respuestas.push_back(Ruta("lluvia.hecras"));
    Accion("HecRas")->trigger();
    EXPECT_TRUE(caja_->mensajes.empty());
    EXPECT_EQ(Leer(Ruta("lluvia.hecras")),
              QByteArray("Interval=10MIN\r\n"
                         "Precipitation Hydrograph= 6\r\n"
                         "3.5650815.31380518.049037.4052464.2407763.092724\r\n"));
    ASSERT_EQ(dialogo_->vistas.size(), 1u);
    EXPECT_EQ(dialogo_->vistas[0].filtro, "HEC-RAS (*.hecras)");
    EXPECT_EQ(dialogo_->vistas[0].extension, "hecras");
    EXPECT_EQ(ventana_->Avisos()->Avisos(), QStringList{"HEC-RAS: Interval=10MIN, 6 valores"});
}

// A step HEC-RAS has no keyword for: the window's message box says why, no
// path is asked for, and the file saved before stays as it was.
TEST_F(HecRasVentana, UnIntervaloSinPalabraSeRechazaSinPedirArchivo) {
    CorridaTipica();
    dialogo_->respuestas.push_back(Ruta("lluvia.hecras"));
    Accion("HecRas")->trigger();
    const QByteArray antes = Leer(Ruta("lluvia.hecras"));
    ASSERT_FALSE(antes.isEmpty());

    Escribir("DTd", "70");
    Escribir("ATd", "7");
    Pulsar("Option1");
    const auto vistas = dialogo_->vistas.size();
    dialogo_->respuestas.push_back(Ruta("lluvia.hecras"));
    Accion("HecRas")->trigger();
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_EQ(caja_->mensajes[0],
              "HEC-RAS no tiene intervalo de 7 min: los más cercanos que tiene son 6MIN (6 min) y 10MIN "
              "(10 min); calcule la tormenta con uno de ellos, que divida la duración");
    EXPECT_EQ(dialogo_->vistas.size(), vistas);
    EXPECT_EQ(Leer(Ruta("lluvia.hecras")), antes);
}

}  // namespace
}  // namespace pluvenco::prueba
