// What the window remembers from one start to the next, what "Nuevo" lets
// the user take back, and when "Salir" asks first. Every settings file here
// is a temporary one: the user's own is never read or written.

#include <QFile>
#include <QSettings>
#include <QTimer>

#include "apoyo_ventana.h"
#include "grafico_widget.h"
#include "preferencias.h"

namespace pluvenco::prueba {
namespace {

void EscribirTexto(const QString& ruta, const QByteArray& texto) {
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    archivo.write(texto);
}

TEST(Preferencias, SeLeeLoQueSeEscribio) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("pluvenco.conf"));
    Preferencias escritas;
    escritas.curva = Curva::Dgc;
    const char* textos[8] = {"10", "1440", "83,5", "1.000", "", "b?", "900", "0.8"};
    for (int i = 0; i < 8; ++i) escritas.campos[i] = QString::fromUtf8(textos[i]);
    escritas.orden = Orden::GeneralMedia;
    escritas.forma = Forma{Orden::Chicago, 0.1 + 0.2, 12.5, 1.15};
    escritas.geometria = QByteArray("\x01\x02\x00\xff", 4);
    ASSERT_TRUE(EscribirPreferencias(ruta, escritas));

    const Preferencias leidas = LeerPreferencias(ruta);
    EXPECT_EQ(leidas.curva, escritas.curva);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(leidas.campos[i], escritas.campos[i]) << i;
    EXPECT_EQ(leidas.orden, escritas.orden);
    EXPECT_FALSE(leidas.ultimaDeForma);
    // The last storm from the shape dialog.
    escritas.ultimaDeForma = true;
    ASSERT_TRUE(EscribirPreferencias(ruta, escritas));
    EXPECT_TRUE(LeerPreferencias(ruta).ultimaDeForma);
    ASSERT_TRUE(leidas.forma);
    EXPECT_EQ(leidas.forma->orden, Orden::Chicago);
    EXPECT_EQ(leidas.forma->pico, escritas.forma->pico);   // every bit of 0.30000000000000004
    EXPECT_EQ(leidas.forma->area, 12.5);
    EXPECT_EQ(leidas.forma->factor, 1.15);
    EXPECT_EQ(leidas.geometria, escritas.geometria);
}

// Each entry is judged on its own: one of the wrong type, out of range or
// unknown is left out, the rest kept; a file that is not settings at all
// gives nothing, and nothing crashes.
TEST(Preferencias, CadaEntradaMalaSeDejaSinPerderLasDemas) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("pluvenco.conf"));
    struct Caso {
        const char* que;
        QByteArray texto;
        std::function<void(const Preferencias&)> comprobar;
    };
    const QByteArray largo = "campos/DTd=" + QByteArray(500, '6') + "\n";
    const Caso casos[] = {
        {"una lista donde va un texto",
         "[campos]\nPDd=100, 200\nFRd=10\n",
         [](const Preferencias& p) {
             EXPECT_FALSE(p.campos[static_cast<int>(Campo::p24)]);
             EXPECT_EQ(p.campos[static_cast<int>(Campo::fr)], QStringLiteral("10"));
         }},
        {"un texto de 500 cifras y un carácter de control",
         "[General]\n" + largo + "campos/ATd=\"1\\t0\"\ncampos/c=900\n",
         [](const Preferencias& p) {
             EXPECT_FALSE(p.campos[static_cast<int>(Campo::duracion)]);
             EXPECT_FALSE(p.campos[static_cast<int>(Campo::paso)]);
             EXPECT_EQ(p.campos[static_cast<int>(Campo::c)], QStringLiteral("900"));
         }},
        {"un pico fuera de 0..1, un área negativa, un factor que no es número",
         "[forma]\norden=chicago\npico=1.5\narea=-3\nfactor=nan\n",
         [](const Preferencias& p) {
             ASSERT_TRUE(p.forma);
             EXPECT_EQ(p.forma->orden, Orden::Chicago);
             EXPECT_FALSE(p.forma->pico);
             EXPECT_FALSE(p.forma->area);
             EXPECT_FALSE(p.forma->factor);
         }},
        {"una forma que el diálogo no hace; un pico para SCS",
         "[General]\nforma/orden=centrada\nforma/pico=0.3\norden=general-media\n",
         [](const Preferencias& p) {
             EXPECT_FALSE(p.forma);
             EXPECT_EQ(p.orden, Orden::GeneralMedia);
         }},
        {"SCS no lleva pico",
         "[forma]\norden=scs-ii\npico=0.3\nfactor=1e400\n",
         [](const Preferencias& p) {
             ASSERT_TRUE(p.forma);
             EXPECT_EQ(p.forma->orden, Orden::ScsII);
             EXPECT_FALSE(p.forma->pico);
             EXPECT_FALSE(p.forma->factor);
         }},
        {"nombres desconocidos, una orden que no es de botón y una geometría de texto",
         "[General]\ncurva=otra\norden=chicago\nventana/geometria=ancha\n[campos]\nd=0.8\n",
         [](const Preferencias& p) {
             EXPECT_FALSE(p.curva);
             EXPECT_FALSE(p.orden);
             EXPECT_FALSE(p.ultimaDeForma);
             EXPECT_FALSE(p.geometria);
             EXPECT_EQ(p.campos[static_cast<int>(Campo::d)], QStringLiteral("0.8"));
         }},
        {"de una versión posterior: se lee entrada a entrada",
         "[General]\nversion=99\ncurva=dgc\nnueva=algo\n",
         [](const Preferencias& p) { EXPECT_EQ(p.curva, Curva::Dgc); }},
        {"no es un archivo de ajustes",
         QByteArray("\x00\xff[\x01=\n=\n[[[\xfe", 12) + QByteArray(3000, '\xc3'),
         [](const Preferencias& p) {
             EXPECT_FALSE(p.curva);
             EXPECT_FALSE(p.forma);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        EscribirTexto(ruta, caso.texto);
        caso.comprobar(LeerPreferencias(ruta));
    }
    // A folder where the file should be, or no file at all: nothing.
    EXPECT_FALSE(LeerPreferencias(carpeta.path()).curva);
    EXPECT_FALSE(LeerPreferencias(carpeta.filePath(QStringLiteral("no-existe.conf"))).curva);
}

TEST(Preferencias, ElArchivoDeUnaVersionPosteriorNoSeSobrescribe) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("pluvenco.conf"));
    const QByteArray posterior = "[General]\nversion=2\ncurva=idf\n";
    EscribirTexto(ruta, posterior);
    Preferencias nuevas;
    nuevas.curva = Curva::Dgc;
    EXPECT_FALSE(EscribirPreferencias(ruta, nuevas));
    EXPECT_EQ(Leer(ruta), posterior);
}

// Runs `orden` inside the application's event loop, as the program runs its
// commands: 0 when it ended the program, 7 when the program goes on. The
// timers go with the call, so none can end a later test's loop.
int EnElBucle(const std::function<void()>& orden) {
    QObject contexto;
    QTimer::singleShot(0, &contexto, [&] {
        orden();
        QTimer::singleShot(0, &contexto, [] { QCoreApplication::exit(7); });
    });
    return QApplication::exec();
}

class Recuerdos : public VentanaPrueba {
protected:
    void SetUp() override {
        Crear();
        ventana_->confirmarSalida = [this](const QString& pregunta) {
            preguntas_ << pregunta;
            return respuesta_;
        };
    }
    // A window of a later start, reading the same settings.
    void Reabrir() {
        Crear();
        ventana_->Recordar(archivo_);
    }
    bool GuardadosOfrecidos() const { return Accion("Guardar")->isEnabled(); }

    QTemporaryDir carpeta_;
    QString archivo_ = carpeta_.filePath(QStringLiteral("pluvenco.conf"));
    QStringList preguntas_;
    bool respuesta_ = true;
};

// What one session leaves, the next start shows: the relation, the fields
// and the order; no storm is computed, so nothing is offered for saving.
TEST_F(Recuerdos, ElSiguienteArranqueTieneLosDatosPeroNingunaTormenta) {
    ventana_->Recordar(archivo_);
    CorridaTipica();
    Pulsar("Option2");
    Escribir("DTd", "90");   // the field as the user left it, not the storm's
    respuesta_ = true;
    ASSERT_EQ(EnElBucle([this] { ventana_->Salir(); }), 0);

    Reabrir();
    EXPECT_TRUE(Control<QRadioButton>("TipoFR")->isChecked());
    EXPECT_TRUE(Control("FRame")->isVisibleTo(ventana_.get()));
    EXPECT_EQ(ventana_->EstadoTormenta().CurvaDGC, true);
    const std::pair<const char*, const char*> campos[] = {
        {"PDd", "100"}, {"FRd", "10"}, {"DTd", "90"}, {"ATd", "10"}};
    for (const auto& [campo, texto] : campos) EXPECT_EQ(Campo(campo)->text(), texto) << campo;
    EXPECT_EQ(ventana_->OrdenElegida(), Orden::Centrada);
    EXPECT_TRUE(ventana_->Grafico()->Grafico().Vacio());
    EXPECT_EQ(Texto("xx"), QString());
    EXPECT_FALSE(GuardadosOfrecidos());
    for (const char* opcion : {"Option1", "Option2", "Option3"}) {
        EXPECT_FALSE(Control<QRadioButton>(opcion)->isChecked()) << opcion;
    }
    EXPECT_TRUE(caja_->mensajes.empty());
    // The user's button computes it.
    Pulsar("Option2");
    EXPECT_EQ(Texto("xx"), "90");
}

// A file the window cannot use leaves it as a fresh start would.
TEST_F(Recuerdos, UnArchivoIlegibleDejaLaVentanaComoNueva) {
    EscribirTexto(archivo_, QByteArray("\x00\x01\x02[[[=", 7) + QByteArray(100, '\xff'));
    Reabrir();
    EXPECT_TRUE(Control<QRadioButton>("TipoMo")->isChecked());
    EXPECT_EQ(Campo("DTd")->text(), QString());
    EXPECT_FALSE(ventana_->OrdenElegida());
    EXPECT_TRUE(caja_->mensajes.empty());
}

// "Nuevo" can be taken back with Ctrl+Z, storm and all, until the next
// storm; a field with typing of its own undoes that first.
TEST_F(Recuerdos, CtrlZDeshaceNuevoHastaLaSiguienteTormenta) {
    Mostrar();
    CorridaTipica();
    const QString antes = Texto("yy");
    Accion("New")->trigger();
    ASSERT_EQ(Campo("PDd")->text(), QString());
    ASSERT_FALSE(GuardadosOfrecidos());
    EXPECT_TRUE(Accion("DeshacerNuevo")->isEnabled());

    Campo("DTd")->setFocus();
    QTest::keyClicks(Campo("DTd"), "5");
    QTest::keyClick(Campo("DTd"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Campo("DTd")->text(), QString());   // the field's own typing
    EXPECT_EQ(Campo("PDd")->text(), QString());
    QTest::keyClick(Campo("DTd"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Campo("PDd")->text(), "100");
    EXPECT_EQ(Campo("DTd")->text(), "60");
    EXPECT_EQ(Texto("yy"), antes);
    EXPECT_FALSE(ventana_->Grafico()->Grafico().Vacio());
    EXPECT_TRUE(GuardadosOfrecidos());
    EXPECT_FALSE(Accion("DeshacerNuevo")->isEnabled());

    // Cleared again, then a new storm: there is nothing to take back.
    Accion("New")->trigger();
    Accion("New")->trigger();   // clearing an empty window keeps the first
    Accion("DeshacerNuevo")->trigger();
    EXPECT_EQ(Campo("PDd")->text(), "100");
    Accion("New")->trigger();
    Pulsar("TipoMo");
    Escribir("c", "900");
    Escribir("a", "0");
    Escribir("b", "10");
    Escribir("d", "0.8");
    Escribir("DTd", "30");
    Escribir("ATd", "10");
    Pulsar("Option1");
    ASSERT_EQ(Texto("xx"), "30");
    EXPECT_FALSE(Accion("DeshacerNuevo")->isEnabled());
    QTest::keyClick(Campo("ATd"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Campo("PDd")->text(), QString());
    EXPECT_EQ(Texto("xx"), "30");
}

// "Salir" and the frame's close ask once, only for a storm never saved.
TEST_F(Recuerdos, SalirPreguntaSoloPorUnaTormentaSinGuardar) {
    struct Caso {
        const char* que;
        std::function<void()> antes;
        bool pregunta;
    };
    const Caso casos[] = {
        {"sin tormenta", [] {}, false},
        {"tormenta sin guardar", [this] { CorridaTipica(); }, true},
        {"tormenta guardada",
         [this] {
             CorridaTipica();
             dialogo_->respuestas.push_back(carpeta_.filePath(QStringLiteral("t.txt")));
             Accion("Guardar")->trigger();
         },
         false},
        {"guardar falló",
         [this] {
             CorridaTipica();
             dialogo_->respuestas.push_back(carpeta_.filePath(QStringLiteral("no/hay/t.txt")));
             Accion("Guardar")->trigger();
         },
         true},
        {"tras Nuevo", [this] {
             CorridaTipica();
             Accion("New")->trigger();
         },
         false},
    };
    for (const auto& caso : casos) {
        for (const bool sale : {false, true}) {
            SCOPED_TRACE(std::string(caso.que) + (sale ? ", sale" : ", se queda"));
            SetUp();
            preguntas_.clear();
            Mostrar();
            caso.antes();
            respuesta_ = sale;
            const bool sigue = caso.pregunta && !sale;
            EXPECT_EQ(EnElBucle([this] { ventana_->close(); }), sigue ? 7 : 0);
            EXPECT_EQ(preguntas_.size(), caso.pregunta ? 1 : 0);
            EXPECT_EQ(ventana_->isVisible(), sigue);
        }
    }
}

}  // namespace
}  // namespace pluvenco::prueba
