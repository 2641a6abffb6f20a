#include "core/widgets/desktop/brand_logo.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace kiru {

QPixmap kiruLogoPixmap(qreal height, qreal devicePixelRatio, const QColor &tint)
{
    static QSvgRenderer renderer(QStringLiteral(":/branding/kiru-logo.svg"));
    const QSizeF natural = renderer.defaultSize();
    const qreal width = natural.height() > 0 ? height * natural.width() / natural.height() : height;
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(width * devicePixelRatio)),
                         static_cast<int>(std::ceil(height * devicePixelRatio))));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    if (tint.isValid()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), tint);
    }
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace kiru
