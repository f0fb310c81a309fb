// The two save commands through the shared dialog: what they write, the
// dialog's filter and suffix, and a save that cannot be written.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "apoyo_ventana.h"
#include "carpeta_temporal.h"
#include "enlace_ajeno.h"
#include "linea_avisos.h"

namespace pluvenco::prueba {
namespace {

using GuardarPrueba = VentanaConCarpeta;

TEST_F(GuardarPrueba, CorridaTipicaGuardadaParaSWMM) {
    CorridaTipica();
    dialogo_->respuestas.push_back(Ruta("tipica.dat"));
    Accion("SWMM")->trigger();
    ASSERT_TRUE(caja_->mensajes.empty());
    const QList<QByteArray> lineas = Leer(Ruta("tipica.dat")).split('\n');
    // Six data lines after two comments, each ending in CR LF.
    ASSERT_EQ(lineas.size(), 9);
    EXPECT_TRUE(lineas[8].isEmpty());
    EXPECT_EQ(lineas[0], QByteArray(";Fichero de serie temporal de precipitaci\xF3n para SWMM 5.0.015\r"));
    EXPECT_TRUE(lineas[1].startsWith(";generado por Pluvenco Alternados - Rivexa ("));
    const char* horas[] = {"00:00", "00:10", "00:20", "00:30", "00:40", "00:50"};
    for (int k = 0; k < 6; ++k) {
        const QByteArray& linea = lineas[k + 2];
        EXPECT_TRUE(linea.endsWith('\r')) << k;
        EXPECT_EQ(linea.left(28), QByteArray(14, ' ') + horas[k] + QByteArray(9, ' ')) << k;
    }
    EXPECT_EQ(lineas[2], QByteArray(14, ' ') + "00:00" + QByteArray(9, ' ') + "3.57\r");
    EXPECT_EQ(lineas[4].mid(28), "18.05\r");
    EXPECT_EQ(lineas[7], QByteArray(14, ' ') + "00:50" + QByteArray(9, ' ') + "3.09\r");
}

// Parameters whose cumulative depth falls with the duration: one message,
// the fields rewritten, nothing saved while the fields differ from the storm
// on screen, and the SWMM file keeps the storm accepted before once they
// hold its data again.
TEST_F(GuardarPrueba, LluviaNegativaRechazadaYElSWMMGuardaLaTormentaAnterior) {
    CorridaTipica();
    dialogo_->respuestas.push_back(Ruta("antes.dat"));
    Accion("SWMM")->trigger();
    const QByteArray antes = Leer(Ruta("antes.dat"));
    ASSERT_FALSE(antes.isEmpty());

    Pulsar("TipoMo");
    Escribir("c", "-1000");
    Escribir("a", ".8");
    Escribir("b", "10");
    Escribir("d", "0.9");
    Pulsar("Option2");
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_EQ(caja_->mensajes[0], QStringLiteral(" !La curva da lluvia negativa con estos parámetros¡ "));
    EXPECT_EQ(Campo("a")->text(), "0.8");
    EXPECT_EQ(Texto("yy"), "20");
    EXPECT_FALSE(Control<QRadioButton>("Option2")->isChecked());
    EXPECT_FALSE(Accion("SWMM")->isEnabled());

    Pulsar("TipoFR");
    dialogo_->respuestas.push_back(Ruta("despues.dat"));
    Accion("SWMM")->trigger();
    EXPECT_EQ(Leer(Ruta("despues.dat")), antes);
}

TEST_F(GuardarPrueba, CadaOrdenMuestraSuTipoDeArchivoAunqueLaOtraSeHayaCancelado) {
    struct Orden {
        const char* accion;
        const char* filtro;
        const char* extension;
    };
    const Orden ordenes[] = {
        {"Guardar", "Texto (*.txt)", "txt"},
        {"SWMM", "Texto (*.dat)", "dat"},
        {"EntradaSWMM", "Entrada de SWMM (*.inp)", "inp"},
    };
    CorridaTipica();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Orden& orden : ordenes) Accion(orden.accion)->trigger();   // each cancelled
    }
    ASSERT_EQ(dialogo_->vistas.size(), 2 * std::size(ordenes));
    for (std::size_t i = 0; i < dialogo_->vistas.size(); ++i) {
        const Orden& orden = ordenes[i % std::size(ordenes)];
        EXPECT_EQ(dialogo_->vistas[i].filtro, orden.filtro) << i;
        EXPECT_EQ(dialogo_->vistas[i].extension, orden.extension) << i;
    }
    EXPECT_TRUE(caja_->mensajes.empty());
    EXPECT_TRUE(QDir(carpeta_.path()).isEmpty());
}

// Each save command proposes the file it saved last, or the other's name
// with its own extension: Return after "Guardar Resultados..." never
// replaces the SWMM series with a report, nor the other way round.
TEST_F(GuardarPrueba, CadaOrdenProponeSuUltimoArchivoYNuncaElDeLaOtra) {
    struct Paso {
        const char* accion;
        std::optional<QString> respuesta;
        QString propuesta;  // what the dialog must propose
    };
    CorridaTipica();
    const Paso pasos[] = {
        {"Guardar", Ruta("informe1.txt"), QString()},
        {"SWMM", std::nullopt, Ruta("informe1.dat")},  // the report's base name, cancelled
        {"SWMM", Ruta("serie.dat"), Ruta("informe1.dat")},
        {"Guardar", std::nullopt, Ruta("informe1.txt")},  // its own, not serie.dat
        {"SWMM", std::nullopt, Ruta("serie.dat")},
        {"Guardar", Ruta("informe2.txt"), Ruta("informe1.txt")},
        {"SWMM", std::nullopt, Ruta("serie.dat")},
        // The sections take the series' name, then their own.
        {"EntradaSWMM", Ruta("modelo.inp"), Ruta("serie.inp")},
        {"EntradaSWMM", std::nullopt, Ruta("modelo.inp")},
        {"SWMM", std::nullopt, Ruta("serie.dat")},
    };
    for (const auto& paso : pasos) {
        dialogo_->respuestas.push_back(paso.respuesta);
        Accion(paso.accion)->trigger();
    }
    ASSERT_EQ(dialogo_->vistas.size(), std::size(pasos));
    for (std::size_t i = 0; i < std::size(pasos); ++i) {
        EXPECT_EQ(dialogo_->vistas[i].propuesta, pasos[i].propuesta) << i;
    }
    // The series is still a series: no report was written over it.
    EXPECT_TRUE(Leer(Ruta("serie.dat")).startsWith(";"));
    EXPECT_TRUE(QFile::exists(Ruta("informe2.txt")));
}

TEST_F(GuardarPrueba, UnArchivoQueNoSePuedeEscribirDaUnMensajeConLaRutaYNoDejaNada) {
    CorridaTipica();
    const QString ruta = Ruta("no_existe/tipica.txt");
    for (const char* orden : {"Guardar", "SWMM", "EntradaSWMM"}) {
        caja_->mensajes.clear();
        dialogo_->respuestas.push_back(ruta);
        Accion(orden)->trigger();
        ASSERT_EQ(caja_->mensajes.size(), 1u) << orden;
        EXPECT_TRUE(caja_->mensajes[0].contains(ruta)) << caja_->mensajes[0].toStdString();
        EXPECT_FALSE(QFile::exists(ruta));
        EXPECT_TRUE(QDir(carpeta_.path()).isEmpty());
    }
    // The storm is still there for a save that works.
    dialogo_->respuestas.push_back(Ruta("tipica.txt"));
    Accion("Guardar")->trigger();
    EXPECT_FALSE(Leer(Ruta("tipica.txt")).isEmpty());
}

// In a folder like /tmp anyone may plant a link at the name the user types:
// another user's link there is not followed, and what it names stays as it was.
TEST_F(GuardarPrueba, UnEnlaceDeOtroUsuarioEnUnaCarpetaCompartidaNoSeSigue) {
    const auto otro = OtroUsuario();
    if (!otro) GTEST_SKIP() << kSinOtroUsuario;
    CorridaTipica();
    const std::string compartida = Ruta("compartida").toStdString();
    ASSERT_TRUE(CrearCarpeta(compartida, 01777));
    const std::string privado = Ruta("privado.txt").toStdString();
    EscribirBytes(privado, "de root\n");
    ASSERT_EQ(::chmod(privado.c_str(), 0600), 0);
    const std::string enlace = compartida + "/tipica.txt";
    ASSERT_TRUE(PlantarEnlace(privado, enlace, otro));
    for (const char* orden : {"Guardar", "SWMM", "EntradaSWMM"}) {
        caja_->mensajes.clear();
        dialogo_->respuestas.push_back(QString::fromStdString(enlace));
        Accion(orden)->trigger();
        ASSERT_EQ(caja_->mensajes.size(), 1u) << orden;
        EXPECT_EQ(caja_->mensajes[0].toStdString(),
                  "No se pudo guardar el archivo " + enlace +
                      ": es un enlace de otro usuario en una carpeta compartida");
        EXPECT_EQ(LeerBytes(privado), "de root\n");
        EXPECT_EQ(TextoEnlace(enlace), privado);
        EXPECT_EQ(QDir(QString::fromStdString(compartida)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("tipica.txt")});
    }
}

TEST_F(GuardarPrueba, ElInformeEscribeLaTormentaAceptadaNoLoQueSeEscribioDespues) {
    CorridaTipica();
    // A rejected run and edits after the accepted one change nothing saved
    // once the fields hold the accepted storm's data again.
    Escribir("PDd", "999");
    Pulsar("Option1");
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    Pulsar("TipoMo");
    Escribir("c", "1200");
    Pulsar("TipoFR");
    Escribir("PDd", "100");
    dialogo_->respuestas.push_back(Ruta("informe.txt"));
    Accion("Guardar")->trigger();
    const QByteArray informe = Leer(Ruta("informe.txt"));
    EXPECT_TRUE(informe.contains("Curva IDF seg\xFAn la Direcci\xF3n General de Carreteras\r\n"));
    EXPECT_TRUE(informe.contains(" Precipitaci\xF3n M\xE1x 24 hr. = 100.00 mm\r\n"));
    EXPECT_FALSE(informe.contains("Parametro c"));
    EXPECT_TRUE(informe.endsWith(QByteArray(14, ' ') + "60" + QByteArray(12, ' ') + "3.09" +
                                 QByteArray(10, ' ') + "18.56\r\n"));
}

// New empties the chart: the storm is kept, but not offered to save until
// the next one is on screen.
TEST_F(GuardarPrueba, NuevoNoBorraLaTormentaPeroNoLaOfreceHastaLaSiguiente) {
    CorridaTipica();
    Accion("New")->trigger();
    EXPECT_EQ(ventana_->UltimaAceptada().tormenta.Bloques(), 6);
    EXPECT_FALSE(Accion("SWMM")->isEnabled());
    EXPECT_TRUE(ventana_->Avisos()->Avisos().isEmpty());
    CorridaTipica();
    dialogo_->respuestas.push_back(Ruta("tras_nuevo.dat"));
    Accion("SWMM")->trigger();
    EXPECT_EQ(Leer(Ruta("tras_nuevo.dat")).count("\r\n"), 8);
}

}  // namespace
}  // namespace pluvenco::prueba
