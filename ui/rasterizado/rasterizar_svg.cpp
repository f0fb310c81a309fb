// Draws an SVG picture at build time into the raw pixels of an image of the
// given size, so the main window can show its pictures at their usual size
// straight from the program, with nothing to read, decode or draw at start.
// The drawing is the one the window would make: Qt's SVG renderer,
// antialiased, on a transparent image, stretched to fill it.
//   pluvenco_rasterizar_svg entrada.svg salida ancho alto alfa|rgba
// "alfa" keeps only the coverage of a black drawing (one byte a pixel,
// QImage::Format_Alpha8); "rgba" keeps colour (four bytes a pixel, in byte
// order, QImage::Format_RGBA8888_Premultiplied). Rows are as QImage lays
// them out.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// True when every pixel is black, whatever its coverage.
bool TodoNegro(const QImage& imagen) {
    for (int y = 0; y < imagen.height(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            if ((fila[x] & 0x00ffffffu) != 0) return false;
        }
    }
    return true;
}

int Fallo(const char* texto, const char* archivo) {
    std::fprintf(stderr, "pluvenco_rasterizar_svg: %s: %s\n", archivo, texto);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 6 || (std::strcmp(argv[5], "alfa") != 0 && std::strcmp(argv[5], "rgba") != 0)) {
        std::fputs("uso: pluvenco_rasterizar_svg entrada.svg salida ancho alto alfa|rgba\n", stderr);
        return 2;
    }
    const int ancho = std::atoi(argv[3]), alto = std::atoi(argv[4]);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) return Fallo("no es un SVG que se pueda dibujar", argv[1]);
    if (ancho <= 0 || alto <= 0) return Fallo("el tamaño no es válido", argv[2]);
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    {
        QPainter pintor(&imagen);
        pintor.setRenderHint(QPainter::Antialiasing);
        svg.render(&pintor, QRectF(0, 0, ancho, alto));
    }
    const bool alfa = std::strcmp(argv[5], "alfa") == 0;
    if (alfa && !TodoNegro(imagen)) return Fallo("el dibujo tiene color y no cabe en alfa", argv[1]);
    const QImage pixeles = imagen.convertToFormat(alfa ? QImage::Format_Alpha8 : QImage::Format_RGBA8888_Premultiplied);
    QFile salida(QString::fromLocal8Bit(argv[2]));
    const auto* datos = reinterpret_cast<const char*>(pixeles.constBits());
    if (!salida.open(QIODevice::WriteOnly) || salida.write(datos, pixeles.sizeInBytes()) != pixeles.sizeInBytes() ||
        !salida.flush()) {
        return Fallo("no se puede escribir", argv[2]);
    }
    return 0;
}
