// The printed sheet as PDF, read back as a person's tools read it:
// pdftotext for the text and its columns, pdfinfo for the pages and their
// size, pdfimages for pictures (a vector sheet has none). The 6- and
// 150-block sheets are also kept in the build folder to be looked at.

#include <sys/resource.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <chrono>
#include <cmath>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "aceptada.h"
#include "calculo.h"
#include "carpeta_temporal.h"
#include "conversiones.h"
#include "formato_numero.h"
#include "hoja_tormenta.h"
#include "imagen_grafico.h"
#include "lamina_grafico.h"
#include "parametros_prueba.h"
#include "resultado_calculo.h"
#include "salida_tormenta.h"
#include "version.h"

namespace pluvenco::prueba {
namespace {

struct Storm {
    TormentaAceptada aceptada;
    GraficoTormenta grafico;
};

// A refused storm fails the test and gives an empty sheet, without a crash.
Storm Calcular(const ParametrosTormenta& p, const ConfiguracionRegional& regional) {
    Storm s;
    s.aceptada = AceptadaDe(Aceptada(CalcularTormenta(p)), regional, FormatoGeneral(p.paso, regional));
    s.grafico = GraficoDe(s.aceptada, regional);
    return s;
}

QString Ejecutar(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(120000) || proceso.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " failed (poppler-utils installed?): "
                      << proceso.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// A written PDF as the tools read it: the text of each page (-layout keeps
// the table's columns on one line), the page count, and pdfinfo's report.
struct PdfLeido {
    QStringList paginas;
    QString info;
    int numPaginas = 0;
};

PdfLeido Leer(const std::string& ruta) {
    PdfLeido pdf;
    const QString archivo = QString::fromStdString(ruta);
    pdf.info = Ejecutar(QStringLiteral("pdfinfo"), {archivo});
    const auto pags = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                         QRegularExpression::MultilineOption)
                          .match(pdf.info);
    if (pags.hasMatch()) pdf.numPaginas = pags.captured(1).toInt();
    // pdftotext ends every page with a form feed.
    pdf.paginas = Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo,
                                                         QStringLiteral("-")})
                      .split(QChar(u'\f'));
    if (!pdf.paginas.isEmpty() && pdf.paginas.back().trimmed().isEmpty()) pdf.paginas.pop_back();
    return pdf;
}

std::string Escribir(const CarpetaTemporal& carpeta, const std::string& nombre, const Storm& s,
                     const ConfiguracionRegional& regional) {
    const auto bytes = PdfTormenta(s.aceptada, s.grafico.grafico, s.grafico.etiquetas, regional);
    EXPECT_TRUE(bytes.has_value());
    const std::string ruta = carpeta / nombre;
    EscribirBytes(ruta, bytes.value_or(std::string()));
    return ruta;
}

// The table's row of block k as pdftotext -layout writes it: the five
// numbers, two decimals and the separator, apart in their columns.
QRegularExpression FilaDe(const TormentaCalculada& t, int k, const std::string& sep) {
    const double lluvia = t.hietograma[static_cast<std::size_t>(k - 1)];
    const std::string celdas[] = {std::to_string(k), FormatoDecimales((k - 1) * t.paso, 2, sep),
                                  FormatoDecimales(k * t.paso, 2, sep), FormatoDecimales(lluvia, 2, sep),
                                  FormatoDecimales(60 * lluvia / t.paso, 2, sep)};
    QString patron = QStringLiteral("^\\s*");
    for (const std::string& c : celdas) {
        if (&c != &celdas[0]) patron += QStringLiteral("\\s{2,}");
        patron += QRegularExpression::escape(QString::fromStdString(c));
    }
    return QRegularExpression(patron + QStringLiteral("$"), QRegularExpression::MultilineOption);
}

// A4 portrait, 210 x 297 mm: 595.276 x 841.89 points, which Qt writes
// rounded to whole points.
bool EsA4Vertical(const PdfLeido& pdf) {
    const auto tamano = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                            .match(pdf.info);
    return tamano.hasMatch() && std::abs(tamano.captured(1).toDouble() - 595.276) < 1 &&
           std::abs(tamano.captured(2).toDouble() - 841.89) < 1;
}

const QRegularExpression kEncabezado(
    QStringLiteral("Bloque\\s+Inicio \\(min\\)\\s+Fin \\(min\\)\\s+Lluvia \\(mm\\)\\s+Intensidad \\(mm/h\\)"));

int Veces(const QString& texto, const QRegularExpression& patron) {
    int n = 0;
    for (auto it = patron.globalMatch(texto); it.hasNext(); it.next()) ++n;
    return n;
}

const ConfiguracionRegional kComa{",", "."};
const ConfiguracionRegional kPunto{".", ","};

struct Caso {
    const char* nombre;
    ParametrosTormenta parametros;
    ConfiguracionRegional regional;
    const char* forma;                 // the shape's line
    std::vector<const char*> textos;   // lines or parts the first page shows
};

TEST(HojaPdf, UnaPaginaConElTituloLaRelacionLaFormaElGraficoYLaTabla) {
    const Caso casos[] = {
        {"dgc_coma", Dgc(100, 10, 60, 10), kComa, "General",
         {"Hietograma de la tormenta de diseño", "Curva IDF de la Instrucción de Carreteras 5.2-IC",
          "Precipitación máxima en 24 h (P24)", "100 mm", "Factor regional (FR)", "Duración de la lluvia",
          "60 min", "Intervalo de tiempo", "10 min", "Número de bloques",
          "Lluvia (mm)", "Intensidad (mm/h)", "Duración de lluvia (minutos)", "Página 1 de 1"}},
        {"dgc_alternados", Dgc(100, 10, 60, 10, {Orden::General, 0.375}), kComa, "Alternados, pico 0,375", {}},
        {"dgc_centrada", Dgc(100, 10, 60, 10, {Orden::Centrada, {}}), kPunto, "Centrada", {}},
        {"dgc_media", Dgc(100, 10, 60, 10, {Orden::GeneralMedia, {}}), kPunto, "General Media", {}},
        // 100 / 7 is not whole: the step used is the shortened one.
        {"tipica_chicago", Idf(0.75, 10, 1000, 0.8, 100, 7, {Orden::Chicago, 0.375}), kPunto, "Chicago, pico 0.375",
         {"Relación (I en mm/h, t en min)", "Ecuación típica I = c / (t^a + b)^d", "Parámetro a", "0.75", "Parámetro c", "1000",
          "Parámetro d", "0.8", "6.66666666666667 min", "Página 1 de 1"}},
        {"tipica_coma", Idf(0.75, 10, 1000, 0.8, 100, 10, {Orden::Chicago, {}}), kComa, "Chicago, pico 0,375",
         {"0,75", "0,8"}},
        // The area, its K_A and the rainfall factor, when given ("fi" may come
        // out of the PDF as one ligature, so "de la cuenca" is looked for).
        {"dgc_scs", Dgc(100, 10, 1440, 120, {Orden::ScsII, std::nullopt, 100.0, 1.2}), kComa, "SCS tipo II",
         {"1440 min", "de la cuenca", "100 km²", "Reducción areal (K_A)", "0,8667",
          "Factor de lluvia", "1,2"}},
        {"dgc_superficie", Dgc(100, 10, 60, 10, {Orden::General, std::nullopt, 0.5, std::nullopt}), kPunto, "General",
         {"de la cuenca", "0.5 km²", "Reducción areal (K_A)", "1.0000"}},
    };
    const CarpetaTemporal carpeta;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Storm s = Calcular(caso.parametros, caso.regional);
        const TormentaCalculada& t = s.aceptada.tormenta;
        const PdfLeido pdf = Leer(Escribir(carpeta, std::string(caso.nombre) + ".pdf", s, caso.regional));
        ASSERT_EQ(pdf.numPaginas, 1);
        ASSERT_EQ(pdf.paginas.size(), 1);
        const QString& texto = pdf.paginas[0];
        EXPECT_TRUE(texto.contains(QStringLiteral("Pluvenco ") + QString::fromLatin1(kVersionTexto)));
        EXPECT_TRUE(texto.contains(QRegularExpression(
            QStringLiteral("^Forma de la tormenta\\s+") + QRegularExpression::escape(QString::fromUtf8(caso.forma)) + "$",
            QRegularExpression::MultilineOption)))
            << caso.forma << "\n" << texto.toStdString();
        for (const char* esperado : caso.textos)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("de la cuenca")), caso.parametros.forma.area.has_value());
        EXPECT_EQ(texto.contains(QStringLiteral("Factor de lluvia")), caso.parametros.forma.factor.has_value());

        // The totals, the header, every block's row in its columns, and Total.
        const std::string& sep = caso.regional.separadorDecimal;
        double total = 0, maximo = 0;
        for (const double lluvia : t.hietograma) {
            total += lluvia;
            maximo = std::max(maximo, lluvia);
        }
        const QString lluvia = QString::fromStdString(FormatoDecimales(total, 2, sep));
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Lluvia total\\s+") +
                                                      QRegularExpression::escape(lluvia) + " mm")));
        EXPECT_TRUE(texto.contains(QRegularExpression(
            QStringLiteral("Intensidad máxima\\s+") +
            QRegularExpression::escape(QString::fromStdString(FormatoDecimales(maximo * 60 / t.paso, 2, sep))) +
            " mm/h")));
        EXPECT_EQ(Veces(texto, kEncabezado), 1);
        for (int k = 1; k <= t.Bloques(); ++k)
            EXPECT_TRUE(texto.contains(FilaDe(t, k, sep))) << "block " << k << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(
            QStringLiteral("^\\s*Total\\s+") + QRegularExpression::escape(lluvia) + "\\s*$",
            QRegularExpression::MultilineOption)));
        // No number of the table with the other separator.
        const QString otro = sep == "," ? QStringLiteral("\\d\\.\\d\\d\\b") : QStringLiteral("\\d,\\d\\d\\b");
        EXPECT_FALSE(texto.contains(QRegularExpression(otro))) << texto.toStdString();
    }
}

TEST(HojaPdf, A4VerticalVectorialYConTituloYCreadorPluvenco) {
    const CarpetaTemporal carpeta;
    const Storm s = Calcular(Dgc(100, 10, 60, 10), kComa);
    const std::string ruta = Escribir(carpeta, "hoja.pdf", s, kComa);
    const PdfLeido pdf = Leer(ruta);
    EXPECT_TRUE(EsA4Vertical(pdf)) << pdf.info.toStdString();
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(QStringLiteral("^Title:.*Pluvenco"),
                                                     QRegularExpression::MultilineOption)));
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(QStringLiteral("^Creator:\\s+Pluvenco"),
                                                     QRegularExpression::MultilineOption)));
    // The chart is figures and text, never a picture: no image in the file,
    // and its labels read as text.
    const QString imagenes =
        Ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QString::fromStdString(ruta)});
    EXPECT_EQ(imagenes.split(u'\n', Qt::SkipEmptyParts).size(), 2) << imagenes.toStdString();  // header only
    for (const auto& [etiqueta, valor] : s.grafico.etiquetas)
        EXPECT_TRUE(pdf.paginas.value(0).contains(QString::fromStdString(valor))) << valor;
}

TEST(HojaPdf, PoneA4VerticalEnUnDispositivoQueTeniaOtraPagina) {
    const CarpetaTemporal carpeta;
    const Storm s = Calcular(Dgc(100, 10, 60, 10), kPunto);
    const std::string ruta = carpeta / "carta.pdf";
    {
        QPdfWriter pdf(QString::fromStdString(ruta));
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setPageOrientation(QPageLayout::Landscape);
        ASSERT_TRUE(PintarHoja(pdf, s.aceptada, s.grafico.grafico, s.grafico.etiquetas, kPunto));
    }
    const PdfLeido pdf = Leer(ruta);
    EXPECT_TRUE(EsA4Vertical(pdf)) << pdf.info.toStdString();
    EXPECT_EQ(pdf.numPaginas, 1);
}

TEST(HojaPdf, CientoCincuentaBloquesSiguenEnMasPaginasConElEncabezadoEnCadaUna) {
    const CarpetaTemporal carpeta;
    for (const ConfiguracionRegional& regional : {kComa, kPunto}) {
        SCOPED_TRACE(regional.separadorDecimal);
        const Storm s = Calcular(Dgc(100, 10, 150, 1), regional);
        const TormentaCalculada& t = s.aceptada.tormenta;
        ASSERT_EQ(t.Bloques(), 150);
        const std::string ruta = Escribir(carpeta, "hoja150.pdf", s, regional);
        const PdfLeido pdf = Leer(ruta);
        ASSERT_GT(pdf.numPaginas, 1);
        ASSERT_EQ(pdf.paginas.size(), pdf.numPaginas);
        // Every page A4 portrait, not only the first.
        const QString tamanos = Ejecutar(QStringLiteral("pdfinfo"),
                                         {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QString::number(pdf.numPaginas), QString::fromStdString(ruta)});
        EXPECT_EQ(Veces(tamanos, QRegularExpression(QStringLiteral("Page\\s+\\d+ size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))),
                  pdf.numPaginas) << tamanos.toStdString();
        // Every block once, in order, across the pages; each page has the
        // header and its number; Total closes the last one.
        const QRegularExpression fila(QStringLiteral("^\\s*(\\d+)\\s{2,}\\d+[.,]\\d\\d\\s"),
                                      QRegularExpression::MultilineOption);
        std::vector<int> bloques;
        for (int p = 0; p < pdf.numPaginas; ++p) {
            SCOPED_TRACE(p + 1);
            const QString& texto = pdf.paginas[p];
            EXPECT_EQ(Veces(texto, kEncabezado), 1) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pdf.numPaginas)));
            EXPECT_EQ(texto.contains(QStringLiteral("Total")), p + 1 == pdf.numPaginas);
            EXPECT_EQ(texto.contains(QStringLiteral("Hietograma de la tormenta de diseño (continuación)")), p > 0);
            for (auto it = fila.globalMatch(texto); it.hasNext();) bloques.push_back(it.next().captured(1).toInt());
        }
        ASSERT_EQ(bloques.size(), 150u);
        for (int k = 1; k <= 150; ++k) EXPECT_EQ(bloques[k - 1], k);
        for (int k : {1, 75, 150})
            EXPECT_TRUE(pdf.paginas.join(QString()).contains(FilaDe(t, k, regional.separadorDecimal))) << k;
    }
}

// On paper the chart's lines are drawn `grosor` wide and scale with the
// sheet, where one device pixel would be a hair: painted four times larger,
// a dotted guide of the sheet is two pixels thick and still dotted, the
// window's is one pixel.
TEST(HojaPdf, LasLineasDelGraficoEnPapelEscalanConLaHoja) {
    const Storm s = Calcular(Dgc(100, 10, 60, 10), kComa);
    ASSERT_LT(s.aceptada.tormenta.hietograma[0], s.aceptada.tormenta.topeProfundidad * 3 / 4);
    auto guia = [&s](double grosor) {
        constexpr int kEscala = 4;
        QImage imagen(lamina::kAncho * kEscala, lamina::kAlto * kEscala, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        pintor.scale(kEscala, kEscala);
        PintarLamina(pintor, s.grafico.grafico, s.grafico.etiquetas, grosor);
        pintor.end();
        // The guide at three quarters of the top, over the first (low) bar.
        const int y = (lamina::kGrafY + lamina::kGrafAlto / 4) * kEscala;
        const int x1 = (lamina::kGrafX + 4) * kEscala;
        const int x2 = (lamina::kGrafX + lamina::kGrafAncho / 6 - 4) * kEscala;
        auto oscuro = [&imagen](int x, int y) { return qGray(imagen.pixel(x, y)) < 128; };
        int grueso = 0;  // dark rows in one column at most
        for (int x = x1; x < x2; ++x) {
            int filas = 0;
            for (int dy = -6; dy <= 6; ++dy) filas += oscuro(x, y + dy);
            grueso = std::max(grueso, filas);
        }
        int puntos = 0;  // dots on the darkest row
        for (int dy = -6; dy <= 6; ++dy) {
            int n = 0;
            for (int x = x1; x < x2; ++x) n += !oscuro(x - 1, y + dy) && oscuro(x, y + dy);
            puntos = std::max(puntos, n);
        }
        return std::pair{grueso, puntos};
    };
    const auto [gruesoPapel, puntosPapel] = guia(0.5);
    const auto [gruesoVentana, puntosVentana] = guia(0);
    EXPECT_EQ(gruesoVentana, 1);
    EXPECT_GE(gruesoPapel, 2);
    EXPECT_GT(puntosPapel, 10);
    EXPECT_GT(puntosVentana, 10);
}

// A storm of the command-line tool: 5000 blocks on some hundred pages,
// painted without a fault; the time and the peak memory are printed.
TEST(HojaPdf, CincoMilBloquesSinFallo) {
    ParametrosTormenta p = Dgc(100, 10, 5000, 1);
    p.maxIntervalos = 5000;
    const Storm s = Calcular(p, kComa);
    ASSERT_EQ(s.aceptada.tormenta.Bloques(), 5000);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const long antes = uso.ru_maxrss;
    const auto inicio = std::chrono::steady_clock::now();
    const auto bytes = PdfTormenta(s.aceptada, s.grafico.grafico, s.grafico.etiquetas, kComa);
    const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
    ASSERT_TRUE(bytes.has_value());
    getrusage(RUSAGE_SELF, &uso);
    const CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "hoja5000.pdf";
    EscribirBytes(ruta, *bytes);
    const PdfLeido pdf = Leer(ruta);
    ASSERT_GT(pdf.numPaginas, 50);
    EXPECT_TRUE(pdf.paginas.back().contains(QStringLiteral("Total")));
    EXPECT_TRUE(pdf.paginas.back().contains(QStringLiteral("Página %1 de %1").arg(pdf.numPaginas)));
    std::cout << "[ medida  ] 5000 bloques: " << pdf.numPaginas << " páginas, " << bytes->size() / 1024
              << " KiB, " << segundos.count() << " s, memoria máxima del proceso " << antes / 1024
              << " MiB antes y " << uso.ru_maxrss / 1024 << " MiB después\n";
}

// The sheets of 6 and 150 blocks and one of the typical equation under
// Spanish settings, kept in the build folder to be looked at (pdftoppm turns
// a page into PNG).
TEST(HojaPdf, SeGuardanEnLaCarpetaDeCompilacion) {
    const std::string carpeta = PLUVENCO_CARPETA_CAPTURAS;
    for (const auto& [nombre, parametros] :
         {std::pair{"hoja_6.pdf", Dgc(100, 10, 60, 10)}, std::pair{"hoja_150.pdf", Dgc(100, 10, 150, 1)},
          std::pair{"hoja_tipica.pdf", Idf(0.75, 10, 1000, 0.8, 100, 7, {Orden::Chicago, 0.375})}}) {
        const Storm s = Calcular(parametros, kComa);
        const auto bytes = PdfTormenta(s.aceptada, s.grafico.grafico, s.grafico.etiquetas, kComa);
        ASSERT_TRUE(bytes.has_value());
        EscribirBytes(carpeta + "/" + nombre, *bytes);
        EXPECT_EQ(LeerBytes(carpeta + "/" + nombre), *bytes);
    }
}

}  // namespace
}  // namespace pluvenco::prueba
