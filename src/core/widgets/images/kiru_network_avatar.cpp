/*
 * Paints a round avatar from the status the base class keeps: the empty circle with its child or
 * glyph when there is no address, else a grey circle that a loaded picture covers. Changing the
 * radius also fixes the widget's size and has the base compare the picture's box with the one last
 * asked for.
 */
#include "core/widgets/images/kiru_network_avatar.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"

namespace kiru {

KiruNetworkAvatar::KiruNetworkAvatar(qreal radius, QWidget *parent) : NetworkPicture(parent), m_radius(radius)
{
    setRadius(radius);
}

void KiruNetworkAvatar::setRadius(qreal radius)
{
    m_radius = radius;
    setFixedSize(sizeHint());
    // The box follows the radius, not the widget, so a resize event is not enough: 20 and 19.8
    // both give a side of 40, yet at ratio 2 the box goes from 80 to 79 pixels.
    pictureBoxChanged();
    update();
}

void KiruNetworkAvatar::setIcon(char16_t glyph)
{
    m_icon = glyph;
    update();
}

void KiruNetworkAvatar::setEmptyFill(const QColor &fill)
{
    m_emptyFill = fill;
    update();
}

QColor KiruNetworkAvatar::emptyFill() const
{
    return m_emptyFill.isValid() ? m_emptyFill : AppColors::withOpacity(AppColors::kNavy, 0.12);
}

bool KiruNetworkAvatar::showsChild() const
{
    // A failed picture does not bring the child back, only a missing address does.
    return overlayView() && status() == RemoteImage::Status::none;
}

QSize KiruNetworkAvatar::sizeHint() const
{
    const int side = qCeil(m_radius * 2);
    return QSize(side, side);
}

void KiruNetworkAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF circle(QPointF(width() / 2.0 - m_radius, height() / 2.0 - m_radius),
                        QSizeF(2 * m_radius, 2 * m_radius));
    painter.setPen(Qt::NoPen);
    if (status() == RemoteImage::Status::none) {
        painter.setBrush(emptyFill());
        painter.drawEllipse(circle);
        if (!overlayView()) {
            const QRectF iconBox(circle.center().x() - m_radius / 2, circle.center().y() - m_radius / 2, m_radius,
                                 m_radius);
            AppIcons::paintGlyph(painter, iconBox, m_icon, AppColors::color(AppColors::kNavy));
        }
        return;
    }
    // Stays visible through the transparent parts of a loaded picture.
    painter.setBrush(AppColors::color(AppColors::kHairline));
    painter.drawEllipse(circle);
    if (status() == RemoteImage::Status::loaded) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        paintPicture(painter, circle, ImageFit::cover);
    }
}

void KiruNetworkAvatar::pictureChanged()
{
    // The base also calls this when a view is set, so a new child starts with the right
    // visibility.
    if (overlayView())
        overlayView()->setVisible(showsChild());
}

} // namespace kiru

#include "moc_kiru_network_avatar.cpp"
