#include "hoja_tormenta.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "conversiones.h"
#include "formato_numero.h"
#include "imagen_grafico.h"
#include "lamina_grafico.h"
#include "nombre_tormenta.h"
#include "texto_forma.h"
#include "topes.h"
#include "version.h"

namespace pluvenco {
namespace {

constexpr double kMargenMm = 15;

// Heights on the page, in millimetres.
constexpr double kCabeceraMm = 12;       // title and version over a rule
constexpr double kLineaDatoMm = 5.2;     // one line of the storm's data
constexpr double kSeparacionMm = 5;      // between data, chart and table
constexpr double kEncabezadoMm = 6.5;    // the table's header row
constexpr double kFilaMm = 4.4;          // one row of the table
constexpr double kPieMm = 9;             // the page number at the foot
constexpr double kEtiquetaDatoMm = 72;   // the labels of the data

// The table's five columns, widths in millimetres, every one aligned right.
constexpr int kColumnas = 5;
constexpr double kAnchoColumnaMm[kColumnas] = {22, 32, 32, 34, 40};
constexpr double kRellenoMm = 3;  // between a cell's right edge and its text

// The chart's lines in window pixels: a fine line of about 0,16 mm on the
// page, where one device pixel would be a hair and the dotted guides solid.
constexpr double kGrosorGrafico = 0.5;

const QString kTitulo = QStringLiteral("Hietograma de la tormenta de diseño");

QString Texto(const std::string& texto) { return QString::fromStdString(texto); }

QFont Fuente(double puntos, bool negrita = false) {
    QFont fuente;
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setFamily(QStringLiteral("DejaVu Sans"));
    fuente.setPointSizeF(puntos);
    fuente.setBold(negrita);
    return fuente;
}

// The storm's figures as the sheet writes them.
struct Cifras {
    int bloques = 0;
    double total = 0;              // mm, the sum of the blocks
    double intensidadMaxima = 0;   // mm/h of the deepest block
};

Cifras CifrasDe(const TormentaCalculada& t) {
    Cifras c;
    c.bloques = t.Bloques();
    double maximo = 0;
    for (const double lluvia : t.hietograma) {
        c.total += lluvia;
        maximo = std::max(maximo, lluvia);
    }
    c.intensidadMaxima = Intensidad(maximo, t.paso);
    return c;
}

struct Dato {
    QString etiqueta, valor;
};

// The lines over the chart: the relation with its parameters as used, the
// duration and step, the shape, the total depth and the peak intensity.
std::vector<Dato> DatosDe(const TormentaAceptada& aceptada, const Cifras& cifras,
                          const ConfiguracionRegional& regional, const std::string& separador) {
    const TormentaCalculada& t = aceptada.tormenta;
    const Forma& forma = t.forma;
    auto general = [&regional](double valor) { return Texto(FormatoGeneral(valor, regional)); };
    auto decimales = [&separador](double valor, int n) {
        return Texto(FormatoDecimales(valor, n, separador));
    };
    std::vector<Dato> datos;
    if (t.relacion.dgc) {
        datos.push_back({QStringLiteral("Relación"),
                         QStringLiteral("Curva IDF de la Instrucción de Carreteras 5.2-IC")});
        datos.push_back({QStringLiteral("Precipitación máxima en 24 h (P24)"),
                         general(t.relacion.P24) + QStringLiteral(" mm")});
        datos.push_back({QStringLiteral("Factor regional (FR)"), general(t.relacion.FR)});
    } else {
        datos.push_back({QStringLiteral("Relación (I en mm/h, t en min)"),
                         QStringLiteral("Ecuación típica I = c / (t^a + b)^d")});
        datos.push_back({QStringLiteral("Parámetro a"), Texto(aceptada.textos.a)});
        datos.push_back({QStringLiteral("Parámetro b"), Texto(aceptada.textos.b)});
        datos.push_back({QStringLiteral("Parámetro c"), Texto(aceptada.textos.c)});
        datos.push_back({QStringLiteral("Parámetro d"), Texto(aceptada.textos.d)});
    }
    datos.push_back({QStringLiteral("Duración de la lluvia"), decimales(t.duracion, 0) + QStringLiteral(" min")});
    datos.push_back({QStringLiteral("Intervalo de tiempo"), general(t.paso) + QStringLiteral(" min")});
    datos.push_back({QStringLiteral("Número de bloques"), decimales(cifras.bloques, 0)});
    datos.push_back({QStringLiteral("Forma de la tormenta"), Texto(TextoForma(forma, regional))});
    // What scaled the relation's depth, only when given.
    if (forma.area) {
        datos.push_back({QStringLiteral("Superficie de la cuenca"),
                         general(*forma.area) + QStringLiteral(" km²")});
        datos.push_back({QStringLiteral("Reducción areal (K_A)"),
                         decimales(ReduccionAreal(*forma.area), 4)});
    }
    if (forma.factor) {
        datos.push_back({QStringLiteral("Factor de lluvia"), general(*forma.factor)});
    }
    datos.push_back({QStringLiteral("Lluvia total"), decimales(cifras.total, 2) + QStringLiteral(" mm")});
    datos.push_back({QStringLiteral("Intensidad máxima"),
                     decimales(cifras.intensidadMaxima, 2) + QStringLiteral(" mm/h")});
    return datos;
}

// Where everything goes, in device units, and how the table's rows fall on
// the pages: worked out once, before the first page is painted, so every
// page knows the page count.
struct Disposicion {
    double mm = 1;              // device units per millimetre
    double ancho = 0, alto = 0; // the printable area
    double yDatos = 0;
    QRectF grafico;
    double xTabla = 0;
    double yTablaPrimera = 0;      // top of the table's header on the first page
    double yTablaSiguientes = 0;   // and on the following ones
    int filas = 0;                 // the blocks and the Total row
    int filasPrimera = 0;
    int filasSiguientes = 1;
    int paginas = 1;

    double Mm(double valor) const { return valor * mm; }
    double AnchoTabla() const {
        double suma = 0;
        for (double a : kAnchoColumnaMm) suma += a;
        return Mm(suma);
    }
    // The rows [primera, fin) of a page, 0-based; the last row is Total.
    int PrimeraFila(int pagina) const {
        return pagina == 0 ? 0 : filasPrimera + (pagina - 1) * filasSiguientes;
    }
    int FinFilas(int pagina) const {
        const int cabe = pagina == 0 ? filasPrimera : filasSiguientes;
        return std::min(filas, PrimeraFila(pagina) + cabe);
    }
};

Disposicion Disponer(const QPagedPaintDevice& dispositivo, int lineasDatos, int bloques) {
    Disposicion d;
    d.mm = dispositivo.logicalDpiY() / 25.4;
    d.ancho = dispositivo.width();
    d.alto = dispositivo.height();
    d.yDatos = d.Mm(kCabeceraMm + 2);
    const double altoGrafico = d.ancho * lamina::kAlto / lamina::kAncho;
    d.grafico = QRectF(0, d.yDatos + lineasDatos * d.Mm(kLineaDatoMm) + d.Mm(kSeparacionMm),
                       d.ancho, altoGrafico);
    d.xTabla = std::max(0.0, (d.ancho - d.AnchoTabla()) / 2);
    d.yTablaPrimera = d.grafico.bottom() + d.Mm(kSeparacionMm);
    d.yTablaSiguientes = d.Mm(kCabeceraMm + 2);
    const double pie = d.alto - d.Mm(kPieMm);
    const double fila = d.Mm(kFilaMm);
    d.filasPrimera = std::max(0, static_cast<int>((pie - d.yTablaPrimera - d.Mm(kEncabezadoMm)) / fila));
    d.filasSiguientes =
        std::max(1, static_cast<int>((pie - d.yTablaSiguientes - d.Mm(kEncabezadoMm)) / fila));
    d.filas = bloques + 1;
    const int resto = std::max(0, d.filas - d.filasPrimera);
    d.paginas = 1 + (resto + d.filasSiguientes - 1) / d.filasSiguientes;
    return d;
}

// A thin black rule across the given width.
void Raya(QPainter& pintor, const Disposicion& d, double x1, double x2, double y, double grosorMm) {
    pintor.setPen(QPen(Qt::black, d.Mm(grosorMm)));
    pintor.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// The title, the storm's name and the program and version on the right,
// over a rule: on the first page the name goes under the title, on the
// following ones after "(continuación)". A name too long for the room left
// is cut with an ellipsis.
void PintarCabecera(QPainter& pintor, const Disposicion& d, int pagina, const QString& nombre) {
    const QRectF caja(0, 0, d.ancho, d.Mm(kCabeceraMm - 2));
    pintor.setPen(Qt::black);
    const QFont fuenteTitulo = Fuente(pagina == 0 ? 15 : 11, true);
    const QString titulo = pagina == 0 ? kTitulo : kTitulo + QStringLiteral(" (continuación)");
    pintor.setFont(fuenteTitulo);
    pintor.drawText(caja, Qt::AlignLeft | (pagina == 0 ? Qt::AlignTop : Qt::AlignBottom), titulo);
    const QString version = QStringLiteral("Pluvenco ") + QString::fromLatin1(kVersionTexto);
    const QFont fuenteVersion = Fuente(9);
    pintor.setFont(fuenteVersion);
    pintor.drawText(caja, Qt::AlignRight | Qt::AlignBottom, version);
    const double desde =
        pagina == 0 ? 0 : QFontMetricsF(fuenteTitulo, pintor.device()).horizontalAdvance(titulo) + d.Mm(3);
    const double hasta = d.ancho - QFontMetricsF(fuenteVersion, pintor.device()).horizontalAdvance(version) - d.Mm(3);
    if (!nombre.isEmpty() && hasta > desde) {
        pintor.setFont(fuenteVersion);
        const QString cabe = QFontMetricsF(fuenteVersion, pintor.device())
                                 .elidedText(nombre, Qt::ElideRight, hasta - desde);
        pintor.drawText(QRectF(desde, caja.top(), hasta - desde, caja.height()), Qt::AlignLeft | Qt::AlignBottom,
                        cabe);
    }
    Raya(pintor, d, 0, d.ancho, d.Mm(kCabeceraMm), 0.4);
}

void PintarDatos(QPainter& pintor, const Disposicion& d, const std::vector<Dato>& datos) {
    pintor.setPen(Qt::black);
    const QFont etiqueta = Fuente(10);
    const QFont valor = Fuente(10, true);
    const double anchoValor = d.ancho - d.Mm(kEtiquetaDatoMm);
    double y = d.yDatos;
    for (const Dato& dato : datos) {
        pintor.setFont(etiqueta);
        pintor.drawText(QRectF(0, y, d.Mm(kEtiquetaDatoMm), d.Mm(kLineaDatoMm)),
                        Qt::AlignLeft | Qt::AlignVCenter, dato.etiqueta);
        pintor.setFont(valor);
        // A value wider than the page (a..d of 15 digits never are) is cut
        // with an ellipsis rather than run off the paper.
        const QString texto =
            QFontMetricsF(valor, pintor.device()).elidedText(dato.valor, Qt::ElideRight, anchoValor);
        pintor.drawText(QRectF(d.Mm(kEtiquetaDatoMm), y, anchoValor, d.Mm(kLineaDatoMm)),
                        Qt::AlignLeft | Qt::AlignVCenter, texto);
        y += d.Mm(kLineaDatoMm);
    }
}

// The chart page exactly as the window exports it, scaled to the rectangle:
// vector figures and text, never a picture.
void PintarElGrafico(QPainter& pintor, const Disposicion& d, const GraficoGrabado& grafico,
                     const EtiquetasGrafico& etiquetas) {
    pintor.save();
    pintor.translate(d.grafico.topLeft());
    const double escala = d.grafico.width() / lamina::kAncho;
    pintor.scale(escala, escala);
    PintarLamina(pintor, grafico, etiquetas, kGrosorGrafico);
    pintor.restore();
}

// One row of five cells, each text aligned right in its column.
void PintarFila(QPainter& pintor, const Disposicion& d, double y, double alto,
                const QString (&celdas)[kColumnas]) {
    double x = d.xTabla;
    for (int c = 0; c < kColumnas; ++c) {
        const double ancho = d.Mm(kAnchoColumnaMm[c]);
        pintor.drawText(QRectF(x, y, ancho - d.Mm(kRellenoMm), alto), Qt::AlignRight | Qt::AlignVCenter,
                        celdas[c]);
        x += ancho;
    }
}

// The header and the rows [primera, fin) of the table from `y` down; row n
// (0-based, after the n blocks) is the Total.
void PintarTabla(QPainter& pintor, const Disposicion& d, double y, int primera, int fin,
                 const TormentaCalculada& t, const Cifras& cifras, const std::string& separador) {
    const double ancho = d.AnchoTabla();
    const double x2 = d.xTabla + ancho;
    auto numero = [&separador](double valor) { return Texto(FormatoDecimales(valor, 2, separador)); };

    pintor.fillRect(QRectF(d.xTabla, y, ancho, d.Mm(kEncabezadoMm)), QColor(225, 225, 225));
    pintor.setPen(Qt::black);
    pintor.setFont(Fuente(9, true));
    static const QString kEncabezado[kColumnas] = {
        QStringLiteral("Bloque"), QStringLiteral("Inicio (min)"), QStringLiteral("Fin (min)"),
        QStringLiteral("Lluvia (mm)"), QStringLiteral("Intensidad (mm/h)")};
    PintarFila(pintor, d, y, d.Mm(kEncabezadoMm), kEncabezado);
    y += d.Mm(kEncabezadoMm);
    Raya(pintor, d, d.xTabla, x2, y, 0.3);

    const QFont normal = Fuente(9);
    const QFont negrita = Fuente(9, true);
    const double fila = d.Mm(kFilaMm);
    for (int i = primera; i < fin; ++i) {
        if (i < cifras.bloques) {
            if (i % 2 == 1) pintor.fillRect(QRectF(d.xTabla, y, ancho, fila), QColor(242, 242, 242));
            const int k = i + 1;
            const double lluvia = t.hietograma[static_cast<std::size_t>(i)];
            const QString celdas[kColumnas] = {
                Texto(FormatoDecimales(k, 0, separador)), numero((k - 1) * t.paso),
                numero(k * t.paso), numero(lluvia), numero((60 * lluvia) / t.paso)};
            pintor.setPen(Qt::black);
            pintor.setFont(normal);
            PintarFila(pintor, d, y, fila, celdas);
        } else {
            Raya(pintor, d, d.xTabla, x2, y, 0.3);
            const QString celdas[kColumnas] = {QStringLiteral("Total"), QString(), QString(),
                                               numero(cifras.total), QString()};
            pintor.setPen(Qt::black);
            pintor.setFont(negrita);
            PintarFila(pintor, d, y, fila, celdas);
        }
        y += fila;
    }
    Raya(pintor, d, d.xTabla, x2, y, 0.3);
}

void PintarPie(QPainter& pintor, const Disposicion& d, int pagina) {
    pintor.setPen(Qt::black);
    pintor.setFont(Fuente(9));
    auto entero = [](int n) { return Texto(FormatoDecimales(n, 0, ".")); };
    const QString texto = QStringLiteral("Página ") + entero(pagina + 1) + QStringLiteral(" de ") +
                          entero(d.paginas);
    pintor.drawText(QRectF(0, d.alto - d.Mm(kPieMm), d.ancho, d.Mm(kPieMm)),
                    Qt::AlignHCenter | Qt::AlignBottom, texto);
}

// A4 portrait with the margins; a printer that refuses the whole layout gets
// each part on its own, and keeps what it cannot take.
void PonerA4(QPagedPaintDevice& dispositivo) {
    const QMarginsF margenes(kMargenMm, kMargenMm, kMargenMm, kMargenMm);
    const QPageLayout diseno(QPageSize(QPageSize::A4), QPageLayout::Portrait, margenes,
                             QPageLayout::Millimeter);
    if (dispositivo.setPageLayout(diseno)) return;
    dispositivo.setPageSize(QPageSize(QPageSize::A4));
    dispositivo.setPageOrientation(QPageLayout::Portrait);
    dispositivo.setPageMargins(margenes, QPageLayout::Millimeter);
}

}  // namespace

bool PintarHoja(QPagedPaintDevice& dispositivo, const TormentaAceptada& aceptada,
                const GraficoGrabado& grafico, const EtiquetasGrafico& etiquetas,
                const ConfiguracionRegional& regional) {
    PonerA4(dispositivo);
    const std::string separador = regional.separadorDecimal.empty() ? "." : regional.separadorDecimal;
    const TormentaCalculada& t = aceptada.tormenta;
    const Cifras cifras = CifrasDe(t);
    const std::vector<Dato> datos = DatosDe(aceptada, cifras, regional, separador);
    const QString nombre = Texto(NombreTormenta(aceptada, regional));

    QPainter pintor;
    if (!pintor.begin(&dispositivo)) return false;
    const Disposicion d = Disponer(dispositivo, static_cast<int>(datos.size()), cifras.bloques);
    for (int pagina = 0; pagina < d.paginas; ++pagina) {
        if (pagina > 0 && !dispositivo.newPage()) return false;
        PintarCabecera(pintor, d, pagina, nombre);
        if (pagina == 0) {
            PintarDatos(pintor, d, datos);
            PintarElGrafico(pintor, d, grafico, etiquetas);
        }
        const int primera = d.PrimeraFila(pagina);
        const int fin = d.FinFilas(pagina);
        if (primera < fin) {
            PintarTabla(pintor, d, pagina == 0 ? d.yTablaPrimera : d.yTablaSiguientes, primera, fin, t,
                        cifras, separador);
        }
        PintarPie(pintor, d, pagina);
    }
    return pintor.end();
}

std::optional<std::string> PdfTormenta(const TormentaAceptada& aceptada,
                                       const GraficoGrabado& grafico,
                                       const EtiquetasGrafico& etiquetas,
                                       const ConfiguracionRegional& regional) {
    QBuffer bufer;
    if (!bufer.open(QIODevice::WriteOnly)) return std::nullopt;
    {
        QPdfWriter pdf(&bufer);
        pdf.setTitle(QStringLiteral("Pluvenco: ") + kTitulo.toLower());
        pdf.setCreator(QStringLiteral("Pluvenco ") + QString::fromLatin1(kVersionTexto));
        if (!PintarHoja(pdf, aceptada, grafico, etiquetas, regional)) return std::nullopt;
    }
    const QByteArray& datos = bufer.data();
    return std::string(datos.constData(), static_cast<std::size_t>(datos.size()));
}

}  // namespace pluvenco
