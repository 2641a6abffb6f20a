/*
 * Rasterises the app icon from its SVG resource and shows it in a square widget. The setters store
 * a value and ask for a repaint; paintEvent() then has render() build a new pixmap from the stored
 * values. render() reads none of the widget's state, so it can be called without one.
 */
#include "core/widgets/brand/kiru_brand_icon.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

namespace kiru {

KiruBrandIcon::KiruBrandIcon(qreal size, QWidget *parent) : QWidget(parent), m_size(size)
{
    setIconSize(size);
}

void KiruBrandIcon::setIconSize(qreal size)
{
    m_size = size;
    setFixedSize(sizeHint());
    update();
}

void KiruBrandIcon::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void KiruBrandIcon::setIconOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void KiruBrandIcon::setForeground(bool foreground)
{
    m_foreground = foreground;
    update();
}

QSize KiruBrandIcon::sizeHint() const
{
    const int side = qCeil(m_size);
    return QSize(side, side);
}

QPixmap KiruBrandIcon::render(qreal size, const QColor &color, qreal opacity, bool foreground, qreal ratio)
{
    const int side = qMax(1, qCeil(size * ratio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer svg(foreground ? QStringLiteral(":/branding/app_icon_foreground.svg")
                                    : QStringLiteral(":/branding/app_icon.svg"));
        svg.setAspectRatioMode(Qt::KeepAspectRatio);
        svg.render(&painter, QRectF(0, 0, side, side));
        if (color.isValid()) {
            // SourceIn keeps the alpha already painted and replaces the colour, so the icon has to
            // be drawn first. An invalid colour skips this and leaves the icon's own colours.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), color);
        }
    }
    if (opacity < 1.0) {
        // Fading the finished picture as a whole keeps overlapping shapes from showing through
        // each other. A negative opacity counts as 0.
        QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(qMax<qreal>(0, opacity));
        painter.drawImage(0, 0, image);
        painter.end();
        image = faded;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Set last, as the drawing above counts in device pixels: size 48 at ratio 1.5 is 72 pixels,
    // shown as 48.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void KiruBrandIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), render(m_size, m_color, m_opacity, m_foreground, devicePixelRatioF()));
}

} // namespace kiru

#include "moc_kiru_brand_icon.cpp"
