/*
 * Paints a button as a rounded frame behind the widgets of its layout and takes its size from that
 * layout. Each paint first asks whether the tile shows a field error, since that overrides the
 * border set by setFrame. A normal tile is then put together from cached corner pictures and plain
 * fills where its size and border allow it, and drawn as one rounded rectangle otherwise. The
 * pressed shade goes on top in both cases.
 */
#include "core/widgets/forms/tile_button.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/widgets/forms/form_field_label.h"

namespace kiru {

namespace {
constexpr qreal kFailingBorderWidth = 1.5;
} // namespace

TileButton::TileButton(QWidget *parent) : QAbstractButton(parent)
{
    // Focus by keyboard only, so a click leaves no focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_border = AppColors::color(AppColors::kHairline);
    m_fill = Qt::white;
}

void TileButton::setFrame(const QColor &border, qreal borderWidth, const QColor &fill, qreal radius)
{
    m_border = border;
    m_borderWidth = borderWidth;
    m_fill = fill;
    m_radius = radius;
    update();
}

QSize TileButton::sizeHint() const
{
    // Without a layout there is nothing to measure, so a fixed size stands in.
    return layout() ? layout()->sizeHint() : QSize(120, 40);
}

QSize TileButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QSize(40, 40);
}

bool TileButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void TileButton::keyPressEvent(QKeyEvent *event)
{
    // QAbstractButton itself presses on Space; Return and Enter are added here. Returning without
    // the base call leaves the event accepted, so it does not go on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (isEnabled())
            click();
        return;
    }
    // The move follows the tab order, so rows must be in that order, and from the last row Down
    // goes on to whatever comes next.
    if (m_arrowKeysMoveFocus && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        if (event->key() == Qt::Key_Down)
            focusNextChild();
        else
            focusPreviousChild();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFrame(painter);
}

void TileButton::paintFrame(QPainter &painter) const
{
    // A tile a form refused (a file not picked, a box not ticked) is drawn
    // as failing, as refused text fields and drop-downs are.
    const bool failing = showsFieldError(this);
    // A failing border is never thinner than a set one: 1 becomes 1.5, while 2 stays 2.
    const qreal borderWidth = failing ? qMax<qreal>(m_borderWidth, kFailingBorderWidth) : m_borderWidth;
    const QColor border = failing ? AppColors::color(AppColors::kErrorRed) : m_border;
    // The pen is centred on the outline, so half its width is taken off each side to keep the
    // stroke inside the widget.
    const qreal inset = borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // A failing tile skips the stamped path, which draws with m_border and would lose the red.
    if (failing || !paintStampedFrame(painter)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(borderWidth > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
        painter.setBrush(m_fill);
        painter.drawRoundedRect(box, m_radius, m_radius);
        painter.restore();
    }
    if (isDown()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withOpacity(AppColors::kNavy, 0.06));
        painter.drawRoundedRect(box, m_radius, m_radius);
        painter.restore();
    }
}

bool TileButton::paintStampedFrame(QPainter &painter) const
{
    // An antialiased rounded rectangle as tall as a card costs more to draw
    // than all the texts on it: only the corners need the smoothing, so they
    // come from a small picture drawn once and the straight edges and the
    // inside are plain fills. That gives the same pixels for no border or an
    // opaque one pixel wide at whole device pixels; anything else is drawn
    // whole.
    const qreal ratio = devicePixelRatioF();
    const bool hairline = qFuzzyCompare(m_borderWidth, 1) && m_border.alpha() == 255;
    const int edge = hairline ? 1 : 0;
    // A radius of 12 gives corners of 13 and a picture 27 wide: two corners with one pixel between
    // them.
    const int corner = qCeil(m_radius) + 1;
    const int side = 2 * corner + 1;
    const QRect card = rect();
    // With that radius, a tile under 27 in either direction would have overlapping corners, and a
    // ratio such as 1.5 would put edges between device pixels.
    if ((!hairline && m_borderWidth > 0) || ratio != qFloor(ratio) || card.width() < side || card.height() < side)
        return false;
    // The key must name every value the picture depends on, because the cache is shared by all
    // tiles; one left out would give a tile another's corners.
    const QString key = QStringLiteral("kiru-tile-corners %1 %2 %3 %4 %5")
                            .arg(m_border.rgba())
                            .arg(edge)
                            .arg(m_fill.rgba())
                            .arg(m_radius)
                            .arg(ratio);
    QPixmap corners;
    if (!QPixmapCache::find(key, &corners)) {
        const int device = int(ratio);
        corners = QPixmap(side * device, side * device);
        // Set before painting so that the painter works in logical units: at ratio 2 the picture
        // has 54 device pixels but is drawn as 27.
        corners.setDevicePixelRatio(ratio);
        corners.fill(Qt::transparent);
        QPainter stamp(&corners);
        stamp.setRenderHint(QPainter::Antialiasing);
        stamp.setPen(edge ? QPen(m_border, 1) : QPen(Qt::NoPen));
        stamp.setBrush(m_fill);
        const qreal inset = edge / 2.0;
        stamp.drawRoundedRect(QRectF(inset, inset, side - edge, side - edge), m_radius, m_radius);
        stamp.end();
        QPixmapCache::insert(key, corners);
    }
    const int device = int(ratio);
    // Source rectangles count the picture's device pixels. At ratio 2 the far corner starts at (27
    // - 13) * 2 = 28 and ends at 28 + 26 = 54.
    const int far = (side - corner) * device;
    const auto drawCorner = [&](int x, int y, int sourceX, int sourceY) {
        painter.drawPixmap(QRectF(x, y, corner, corner), corners,
                           QRectF(sourceX, sourceY, corner * device, corner * device));
    };
    // QRect's right() and bottom() name the last pixel inside, so one is added to get the outer
    // edge.
    const int left = card.left(), top = card.top(), right = card.right() + 1, bottom = card.bottom() + 1;
    drawCorner(left, top, 0, 0);
    drawCorner(right - corner, top, far, 0);
    drawCorner(left, bottom - corner, 0, far);
    drawCorner(right - corner, bottom - corner, far, far);
    const int innerWidth = card.width() - 2 * corner;
    const int innerHeight = card.height() - 2 * corner;
    if (edge) {
        painter.fillRect(QRect(left + corner, top, innerWidth, 1), m_border);
        painter.fillRect(QRect(left + corner, bottom - 1, innerWidth, 1), m_border);
        painter.fillRect(QRect(left, top + corner, 1, innerHeight), m_border);
        painter.fillRect(QRect(right - 1, top + corner, 1, innerHeight), m_border);
    }
    // The fills meet the corners and border without overlapping, so a translucent fill is not
    // blended twice. The middle column runs the full height inside the border, and the two side
    // strips cover only the part between the corners.
    painter.fillRect(QRect(left + corner, top + edge, innerWidth, card.height() - 2 * edge), m_fill);
    painter.fillRect(QRect(left + edge, top + corner, corner - edge, innerHeight), m_fill);
    painter.fillRect(QRect(right - corner, top + corner, corner - edge, innerHeight), m_fill);
    return true;
}

} // namespace kiru

#include "moc_tile_button.cpp"
