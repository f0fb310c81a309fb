/*
 * A proxy style that keeps the desktop style's drawing but avoids reading two of Qt's pictures
 * through the image plug-in search. The horizontal toolbar extension icon is handed out as an
 * engine that reads the real icon only when it is first painted or measured. Under Fusion, the
 * group-box border PNG is read directly as PNG, cached in bordeMarco_, and drawn with Fusion's
 * inset. Every other element and icon goes to the base style unchanged.
 */
#include "estilo_programa.h"

#include <QtWidgets/qdrawutil.h>
#include <QFile>
#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <optional>

namespace pluvenco {
namespace {

// An icon of the style read from its files the first time it is drawn or
// measured.
class IconoDiferido : public QIconEngine {
public:
    // The style is held through a QPointer: if the style is destroyed first, Icono() yields a null
    // icon instead of dangling.
    IconoDiferido(const QStyle* estilo, QStyle::StandardPixmap icono) : estilo_(estilo), icono_(icono) {}

    void paint(QPainter* pintor, const QRect& zona, QIcon::Mode modo, QIcon::State estado) override {
        Icono().paint(pintor, zona, Qt::AlignCenter, modo, estado);
    }
    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return Icono().pixmap(tamano, modo, estado);
    }
    QPixmap scaledPixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado, qreal escala) override {
        return Icono().pixmap(tamano, escala, modo, estado);
    }
    QSize actualSize(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return Icono().actualSize(tamano, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        return Icono().availableSizes(modo, estado);
    }
    bool isNull() override { return Icono().isNull(); }
    QString key() const override { return QStringLiteral("pluvenco-diferido"); }
    QIconEngine* clone() const override { return new IconoDiferido(*this); }

private:
    // The first call of any engine method reads the icon and caches it, and later calls reuse it;
    // clone() copies the cache as it stands.
    const QIcon& Icono() {
        if (!icono_leido_) icono_leido_ = estilo_ ? estilo_->standardIcon(icono_) : QIcon();
        return *icono_leido_;
    }

    QPointer<const QStyle> estilo_;
    QStyle::StandardPixmap icono_;
    std::optional<QIcon> icono_leido_;
};

// Fusion's picture of a frame's border, and the room it leaves above the
// border for a title (Fusion's own measures).
const QString kBordeMarcoFusion = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
constexpr int kMargenMarcoFusion = 3;

// A PNG read as PNG: no image plug-in is asked or loaded for it.
QPixmap LeerPng(const QString& archivo) {
    QImageReader lector(archivo, "png");
    lector.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(lector.read());
}

}  // namespace

// Decided once, from the base style's name compared case-insensitively with "fusion".
EstiloPrograma::EstiloPrograma(const QString& base)
    : QProxyStyle(base), fusion_(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {}

void EstiloPrograma::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* pintor,
                                   const QWidget* control) const {
    if (elemento != PE_FrameGroupBox || !fusion_) {
        QProxyStyle::drawPrimitive(elemento, opcion, pintor, control);
        return;
    }
    // Read on the first group-box frame drawn; if reading fails, the pixmap stays null, so each
    // later draw retries and meanwhile falls back to the base style.
    if (bordeMarco_.isNull()) bordeMarco_ = LeerPng(kBordeMarcoFusion);
    if (bordeMarco_.isNull()) {
        QProxyStyle::drawPrimitive(elemento, opcion, pintor, control);
        return;
    }
    // As Fusion: a titled or checkable frame's border starts below its title.
    const auto* marco = qobject_cast<const QGroupBox*>(control);
    int arriba = kMargenMarcoFusion;
    // Anything not a QGroupBox is treated as titled. The top then becomes 3 plus the larger of the
    // radio-indicator height and the font height.
    if (!marco || marco->isCheckable() || !marco->title().isEmpty()) {
        arriba += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), opcion->fontMetrics.height());
    }
    qDrawBorderPixmap(pintor, opcion->rect.adjusted(0, arriba, 0, 0), QMargins(6, 6, 6, 6), bordeMarco_);
}

QIcon EstiloPrograma::standardIcon(StandardPixmap icono, const QStyleOption* opcion, const QWidget* control) const {
    // Only the option-less request for this icon is deferred; a request with an option goes
    // straight to the base style.
    if (icono == SP_ToolBarHorizontalExtensionButton && opcion == nullptr) {
        return QIcon(new IconoDiferido(baseStyle(), icono));
    }
    return QProxyStyle::standardIcon(icono, opcion, control);
}

}  // namespace pluvenco
