/*
 * Renders the bundled SVG logo at a given height, its width following the drawing's proportions.
 * Without a valid tint the colours stay; with one, only the alpha of the rendering survives and
 * the tint fills it.
 */
#include "core/widgets/desktop/brand_logo.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace kiru {

QPixmap kiruLogoPixmap(qreal height, qreal devicePixelRatio, const QColor &tint)
{
    // Shared by all calls, so the SVG is parsed once.
    static QSvgRenderer renderer(QStringLiteral(":/branding/kiru-logo.svg"));
    const QSizeF natural = renderer.defaultSize();
    const qreal width = natural.height() > 0 ? height * natural.width() / natural.height() : height;
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(width * devicePixelRatio)),
                         static_cast<int>(std::ceil(height * devicePixelRatio))));
    // Painted while the pixmap's ratio is still 1, so the logo fills its device pixels: height 20
    // at ratio 1.5 gives 30 rows. The ratio is set at the end.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!tint.isValid()) {
        pixmap.setDevicePixelRatio(devicePixelRatio);
        return pixmap;
    }
    // A one-colour logo: the mark's white pages are cut out first, so the
    // tinted mark still reads as an open book on the background behind it.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // The lowest channel decides, so a strong colour with one dark channel is not taken
            // for white.
            const int lightest = qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel)));
            // Alpha falls as the pixel nears white: 201 gives 251, 228 gives 126 and 255 gives 0,
            // which keeps the edges of the pages smooth.
            if (qAlpha(pixel) > 0 && lightest > 200)
                line[x] = qRgba(0, 0, 0, 255 - qMin(255, (lightest - 200) * 255 / 55));
        }
    }
    QPainter tinter(&image);
    // SourceIn replaces the colour and scales the tint by the alpha already there, so the cut-out
    // pages stay clear.
    tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinter.fillRect(image.rect(), tint);
    tinter.end();
    QPixmap tinted = QPixmap::fromImage(image);
    tinted.setDevicePixelRatio(devicePixelRatio);
    return tinted;
}

} // namespace kiru
