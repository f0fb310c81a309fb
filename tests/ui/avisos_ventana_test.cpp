// The window's notice line: what a distribution computed as asked but the
// user may not expect, right of the logo, cleared by the next distribution,
// never a message box and never a change to the storm or its files.

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include "apoyo_ventana.h"
#include "linea_avisos.h"
#include "entrada_swmm.h"
#include "serie_swmm.h"

namespace pluvenco::prueba {
namespace {

// Rows of text that the line's own height cuts off: the same text painted on
// a copy twice as tall must leave those rows blank.
int FilasCortadas(const QLabel& linea) {
    QLabel copia;
    copia.setFont(linea.font());
    copia.setStyleSheet(linea.styleSheet());
    copia.setAlignment(linea.alignment());
    copia.setTextFormat(linea.textFormat());
    copia.setText(linea.text());
    copia.resize(linea.width(), linea.height() * 2);
    const QImage imagen = copia.grab().toImage();
    const QRgb fondo = imagen.pixel(imagen.width() - 1, imagen.height() - 1);
    int filas = 0;
    for (int y = linea.height(); y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            if (imagen.pixel(x, y) != fondo) {
                ++filas;
                break;
            }
        }
    }
    return filas;
}

// The notices as the line shows them, each put together again from its
// lines (the lines after a notice's first are indented).
QStringList Leidos(const QLabel& linea) {
    QStringList leidos;
    for (const QString& vista : linea.text().split('\n', Qt::SkipEmptyParts)) {
        if (vista.startsWith(' ') && !leidos.isEmpty()) {
            leidos.last() += ' ' + vista.trimmed();
        } else {
            leidos.append(vista);
        }
    }
    return leidos;
}

class AvisosVentana : public VentanaPrueba {
protected:
    LineaAvisos* Linea() const { return ventana_->Avisos(); }
    void Dgc(const QString& p, const QString& fr, const QString& duracion, const QString& paso) {
        Pulsar("TipoFR");
        Escribir("PDd", p);
        Escribir("FRd", fr);
        Escribir("DTd", duracion);
        Escribir("ATd", paso);
    }
};

TEST_F(AvisosVentana, CadaCasoDiceLoSuyoYLaSiguienteDistribucionLoBorra) {
    struct Caso {
        ConfiguracionRegional regional;
        bool dgc;
        std::vector<std::pair<const char*, const char*>> campos;
        QStringList avisos;
    };
    const std::vector<Caso> casos = {
        {RegionalPunto(), true, {{"PDd", "100"}, {"FRd", "9,5"}, {"DTd", "60"}, {"ATd", "10"}},
         {"FR '9,5' se lee como 9: el separador decimal es '.'"}},
        {RegionalComa(), false, {{"a", "0,75"}, {"b", "12"}, {"c", "1.500"}, {"d", "0,78"}, {"DTd", "60"}, {"ATd", "10"}},
         {"c '1.500' se lee como 1,5; si es mil quinientos, escriba 1500"}},
        {RegionalPunto(), true, {{"PDd", "0"}, {"FRd", "9"}, {"DTd", "60"}, {"ATd", "10"}},
         {"La tormenta no tiene lluvia: el total es 0 mm"}},
        {RegionalComa(), true, {{"PDd", "100"}, {"FRd", "0,5"}, {"DTd", "60"}, {"ATd", "10"}},
         {"FR 0,5 es menor que 1: con la curva 5.2-IC la intensidad crece con la duración y la "
          "tormenta ordenada sale al revés, con el pico en los extremos"}},
        {RegionalComa(), true, {{"PDd", "100"}, {"FRd", "9"}, {"DTd", "25"}, {"ATd", "2,5"}},
         {"El intervalo de 2,5 min no es un número entero de minutos: la serie .dat de SWMM, con las "
          "horas en minutos enteros, no puede llevar esta tormenta"}},
        // FR 1 is even blocks, as asked; the units are no cause.
        {RegionalPunto(), true, {{"PDd", "100 mm"}, {"FRd", "1"}, {"DTd", "60 min"}, {"ATd", "10"}}, {}},
    };
    for (const auto& c : casos) {
        Crear(c.regional);
        Pulsar(c.dgc ? "TipoFR" : "TipoMo");
        for (const auto& [campo, texto] : c.campos) Escribir(campo, QString::fromUtf8(texto));
        Pulsar("Option1");
        const QString primero = c.campos.front().first;
        EXPECT_TRUE(caja_->mensajes.empty()) << primero.toStdString();
        EXPECT_EQ(Linea()->Avisos(), c.avisos);
        EXPECT_EQ(Linea()->toolTip(), c.avisos.join('\n'));
        EXPECT_EQ(Linea()->text().isEmpty(), c.avisos.isEmpty());
        // The fields keep what the user typed, as they always did.
        if (c.dgc) {
            EXPECT_EQ(Campo("FRd")->text(), QString::fromUtf8(c.campos[1].second));
        }

        // The next distribution starts with the line empty: a clean storm
        // leaves nothing.
        Pulsar("TipoFR");
        Escribir("PDd", "100");
        Escribir("FRd", "10");
        Escribir("DTd", "60");
        Escribir("ATd", "10");
        Pulsar("Option2");
        EXPECT_TRUE(Linea()->Avisos().isEmpty()) << Linea()->Avisos().join('|').toStdString();
        EXPECT_EQ(Linea()->text(), "");
        EXPECT_EQ(Linea()->toolTip(), "");
    }
}

TEST_F(AvisosVentana, ElAvisoNoCambiaLaTormenta) {
    // FR '9,5' read as 9 gives the storm of FR 9, warned or not.
    Dgc("100", "9", "60", "10");
    Pulsar("Option1");
    const TormentaCalculada sin = ventana_->UltimaAceptada().tormenta;
    Dgc("100", "9,5", "60", "10");
    Pulsar("Option2");
    Pulsar("Option1");
    ASSERT_EQ(Linea()->Avisos().size(), 1);
    const TormentaCalculada& con = ventana_->UltimaAceptada().tormenta;
    ASSERT_EQ(con.Bloques(), sin.Bloques());
    EXPECT_EQ(con.hietograma, sin.hietograma);
}

TEST_F(AvisosVentana, UnaTormentaRechazadaDiceSuMensajeYLaLecturaQueLoCausa) {
    Dgc("100", "9", "0,5h", "10");
    Pulsar("Option1");
    ASSERT_EQ(caja_->mensajes.size(), 1u);
    EXPECT_EQ(Linea()->Avisos(), QStringList{"Duración '0,5h' se lee como 0: el separador decimal es '.'"});
}

TEST_F(AvisosVentana, MuchosAvisosSeVenEnterosYTodosEnLaAyudaEmergente) {
    Pulsar("TipoMo");
    Escribir("a", "0,75");
    Escribir("b", "12");
    Escribir("c", "1500");
    Escribir("d", "0,78");
    Escribir("DTd", "25");
    Escribir("ATd", "2,5");
    Pulsar("Option1");
    ASSERT_TRUE(caja_->mensajes.empty());
    const QStringList avisos = Linea()->Avisos();
    // Three readings (the step '2,5' is read as 2), the step shortened to
    // 1.92 min, which is not whole minutes, and the rain of a and d read as
    // 0 (1500 mm/h throughout), more than the world's records.
    ASSERT_EQ(avisos.size(), 6) << avisos.join('|').toStdString();
    EXPECT_EQ(Linea()->toolTip(), avisos.join('\n'));
    // Each notice whole over the lines it takes, each line within the
    // line's width, none cut by its lower edge.
    EXPECT_EQ(Leidos(*Linea()), avisos);
    const QFontMetrics medidas(Linea()->font());
    for (const QString& vista : Linea()->text().split('\n')) {
        EXPECT_LE(medidas.horizontalAdvance(vista), Linea()->width());
    }
    EXPECT_EQ(FilasCortadas(*Linea()), 0);
    EXPECT_TRUE(Control("cliente")->rect().contains(Linea()->geometry()));
}

// More notices than kMaxLineas lines hold: the first ones whole, the last
// line saying how many more there are.
TEST(LineaDeAvisos, MasAvisosQueLineasDicenCuantosQuedan) {
    LineaAvisos linea;
    linea.resize(400, 48);
    QStringList avisos;
    for (int i = 1; i <= 12; ++i) {
        avisos << QStringLiteral("Aviso %1: un texto de prueba lo bastante largo para ocupar dos líneas de "
                                 "la banda de avisos de la ventana")
                      .arg(i);
    }
    linea.Poner(avisos);
    linea.resize(400, linea.AltoNecesario());
    const QStringList vistas = linea.text().split('\n');
    EXPECT_LE(vistas.size(), LineaAvisos::kMaxLineas);
    QStringList leidos = Leidos(linea);
    const QString cuenta = leidos.takeLast();
    ASSERT_FALSE(leidos.isEmpty());
    EXPECT_EQ(leidos, avisos.mid(0, leidos.size()));
    EXPECT_EQ(cuenta, QStringLiteral("y %1 avisos más (pase el ratón por aquí)").arg(avisos.size() - leidos.size()));
    EXPECT_EQ(linea.toolTip(), avisos.join('\n'));
    EXPECT_EQ(FilasCortadas(linea), 0);
}

// One notice left over is counted in the singular.
TEST(LineaDeAvisos, UnAvisoQueNoCabeSeCuentaEnSingular) {
    LineaAvisos linea;
    linea.resize(400, 48);
    const QString dos = QStringLiteral("Un texto de prueba lo bastante largo para ocupar dos líneas de la "
                                       "banda de avisos de la ventana");
    // Four notices of two lines, then one of three or more: eleven lines.
    QStringList avisos{dos, dos, dos, dos, dos + QStringLiteral(", y aún más largo para que pase a la tercera línea de la banda")};
    linea.Poner(avisos);
    linea.resize(400, linea.AltoNecesario());
    QStringList leidos = Leidos(linea);
    ASSERT_EQ(leidos.size(), 5) << leidos.join('|').toStdString();
    EXPECT_EQ(leidos.takeLast(), QStringLiteral("y 1 aviso más (pase el ratón por aquí)"));
    EXPECT_EQ(leidos, avisos.mid(0, 4));
}

// Four notices (a text not read whole, a shortened step that is not whole
// minutes, FR below 1): every line shown whole, none cut by the line's edge.
TEST_F(AvisosVentana, CuatroAvisosSeVenEnterosSinCortarLaUltimaLinea) {
    Dgc("100,5", "0.5", "125", "10");
    Pulsar("Option1");
    ASSERT_TRUE(caja_->mensajes.empty());
    ASSERT_EQ(Linea()->Avisos().size(), 4) << Linea()->Avisos().join('|').toStdString();
    EXPECT_EQ(FilasCortadas(*Linea()), 0) << Linea()->text().toStdString();
}

TEST_F(AvisosVentana, EnLaBandaLibreALaDerechaDelLogoYBajoElTituloDelTiempo) {
    const QRect linea = Linea()->geometry();
    const QRect logo = Control("Image3")->geometry();
    const QRect titulo = Control("Label8")->geometry();
    EXPECT_GT(linea.left(), logo.right());
    EXPECT_GT(linea.top(), titulo.bottom());
    EXPECT_TRUE(Control("cliente")->rect().contains(linea)) << linea.x() << "," << linea.y();
    for (const char* otro : {"Graf", "xx", "Label9", "Dist"}) {
        if (auto* w = ventana_->findChild<QWidget*>(otro)) {
            EXPECT_FALSE(w->geometry().intersects(linea)) << otro;
        }
    }
}

TEST_F(AvisosVentana, GuardarParaSWMMDiceLoQueElDatNoPuedeLlevar) {
    QTemporaryDir carpeta;
    ventana_ = nullptr;
    Crear(RegionalComa());
    Dgc("100", "9", "25", "2,5");
    Pulsar("Option1");
    ASSERT_EQ(Linea()->Avisos().size(), 1);
    const QString ruta = carpeta.filePath("t.dat");
    dialogo_->respuestas.push_back(ruta);
    Accion("SWMM")->trigger();
    EXPECT_TRUE(caja_->mensajes.empty());
    const QStringList avisos = Linea()->Avisos();
    ASSERT_EQ(avisos.size(), 2) << avisos.join('|').toStdString();
    EXPECT_EQ(avisos[1], "La serie .dat lleva las horas en minutos enteros y no puede llevar bloques de 2,5 "
                         "min: SWMM los llovería a otra intensidad; Archivo > Guardar para SWMM (.inp) la "
                         "escribe exacta, en horas decimales");
    // The file is written as always.
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll().toStdString(), ContenidoSerieSWMM(ventana_->UltimaAceptada().tormenta));
    // Saved again: said once.
    dialogo_->respuestas.push_back(ruta);
    Accion("SWMM")->trigger();
    EXPECT_EQ(Linea()->Avisos().size(), 2);
}

// A step that is not whole minutes (121 min in steps of 10, shortened to
// 9.3077): the series file is written as always with its notice, the .inp
// sections carry the storm exact, and every notice is read whole on the
// window, without the tooltip: the window grows below the notices while
// they need it.
TEST_F(AvisosVentana, UnPasoDeMinutosNoEnterosSeLeeEnteroYSeGuardaExactoEnInp) {
    QTemporaryDir carpeta;
    Mostrar();
    const QSize tamano = ventana_->size();
    Dgc("100", "9", "121", "10");
    Pulsar("Option1");
    dialogo_->respuestas = {carpeta.filePath("t.dat"), carpeta.filePath("t.inp")};
    Accion("SWMM")->trigger();
    Accion("EntradaSWMM")->trigger();
    EXPECT_TRUE(caja_->mensajes.empty());
    const QStringList avisos = Linea()->Avisos();
    ASSERT_EQ(avisos.size(), 3) << avisos.join('|').toStdString();
    EXPECT_TRUE(avisos[2].endsWith("Archivo > Guardar para SWMM (.inp) la escribe exacta, en horas decimales"))
        << avisos[2].toStdString();
    QFile inp(carpeta.filePath("t.inp"));
    ASSERT_TRUE(inp.open(QIODevice::ReadOnly));
    const std::string secciones = inp.readAll().toStdString();
    EXPECT_EQ(secciones, ContenidoEntradaSWMM(ventana_->UltimaAceptada().tormenta, "t"));
    EXPECT_NE(secciones.find("0.155128"), std::string::npos);   // the second block's start, in hours

    EXPECT_EQ(Leidos(*Linea()), avisos);
    EXPECT_FALSE(Linea()->text().contains(QChar(0x2026)));
    EXPECT_EQ(FilasCortadas(*Linea()), 0);
    EXPECT_TRUE(Control("cliente")->rect().contains(Linea()->geometry()));
    EXPECT_GT(ventana_->height(), tamano.height());
    EXPECT_EQ(ventana_->width(), tamano.width());
    ASSERT_TRUE(ventana_->grab().save(QStringLiteral(PLUVENCO_CARPETA_CAPTURAS "/avisos-ventana.png")));
    // With the notices gone the window is as it was.
    Accion("New")->trigger();
    EXPECT_EQ(ventana_->size(), tamano);
}

}  // namespace
}  // namespace pluvenco::prueba
