// The core's warnings on the window's notice line: a relation that makes a
// nonsense storm, and a report saved under a decimal separator that its
// code page has not.

#include <QFile>
#include <QTemporaryDir>

#include "apoyo_ventana.h"
#include "linea_avisos.h"

namespace pluvenco::prueba {
namespace {

// Fixture on the shared window test base whose tests read the core's warnings from the notice
// line, while the message box must stay empty.
class AvisosNucleoVentana : public VentanaPrueba {
protected:
    LineaAvisos* Linea() const { return ventana_->Avisos(); }
};

TEST_F(AvisosNucleoVentana, UnaCurvaSinSentidoSeDiceYLaTormentaSeDibuja) {
    Crear(RegionalPunto());
    Pulsar("TipoMo");
    for (const auto& [campo, texto] : {std::pair{"a", "1"}, {"b", "10"}, {"c", "1000"}, {"d", "-0.8"},
                                       {"DTd", "120"}, {"ATd", "10"}}) {
        Escribir(campo, texto);
    }
    Pulsar("Option1");
    EXPECT_TRUE(caja_->mensajes.empty());
    // The storm is still drawn despite the warnings: 120 min in steps of 10 gives 12 blocks.
    EXPECT_EQ(ventana_->UltimaAceptada().tormenta.Bloques(), 12);
    const QStringList avisos = Linea()->Avisos();
    ASSERT_EQ(avisos.size(), 2) << avisos.join('|').toStdString();
    EXPECT_TRUE(avisos[0].startsWith("La intensidad de la curva crece con la duración")) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[1].startsWith("La tormenta llueve 13769.1 mm en 10 min, más que la mayor lluvia "
                                     "registrada en el mundo")) << avisos[1].toStdString();
}

TEST_F(AvisosNucleoVentana, ElInformeSinSeparadorDeWindows1252LlevaPuntoYLoDice) {
    QTemporaryDir carpeta;
    // Decimal separator U+066B and thousands separator U+066C, neither of which Windows-1252 can
    // encode.
    Crear({"\u066B", "\u066C"});
    Pulsar("TipoFR");
    for (const auto& [campo, texto] : {std::pair{"PDd", "100"}, {"FRd", "9"}, {"DTd", "60"}, {"ATd", "10"}}) {
        Escribir(campo, texto);
    }
    Pulsar("Option1");
    // The distribution itself must leave the line empty, so the notice checked below comes only
    // from saving.
    ASSERT_TRUE(Linea()->Avisos().isEmpty()) << Linea()->Avisos().join('|').toStdString();
    // The test dialog answers the save prompt with this path.
    dialogo_->respuestas.push_back(carpeta.filePath("t.txt"));
    Accion("Guardar")->trigger();
    EXPECT_TRUE(caja_->mensajes.empty());
    EXPECT_EQ(Linea()->Avisos(),
              QStringList{"El separador decimal '\u066B' no existe en Windows-1252, la codificación del "
                          "informe: el informe lleva los decimales con '.'"});
    QFile archivo(carpeta.filePath("t.txt"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = archivo.readAll();
    EXPECT_TRUE(bytes.contains("Precipitaci\xF3n M\xE1x 24 hr. = 100.00 mm")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains('?'));
}

}  // namespace
}  // namespace pluvenco::prueba
