#include "core/widgets/forms/tile_button.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_colors.h"

namespace kiru {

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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (isEnabled())
            click();
        return;
    }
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
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = m_borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_fill);
    painter.drawRoundedRect(box, m_radius, m_radius);
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withOpacity(AppColors::kNavy, 0.06));
        painter.drawRoundedRect(box, m_radius, m_radius);
    }
}

} // namespace kiru

#include "moc_tile_button.cpp"
