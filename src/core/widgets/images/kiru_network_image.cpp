/*
 * Paints a picture in a rectangle, with a grey box while it loads and a fallback when it has no
 * address or fails. The status kept by the base class decides both what paintEvent draws and
 * whether a given fallback view is visible, so the two never show together.
 */
#include "core/widgets/images/kiru_network_image.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"

namespace kiru {

KiruNetworkImage::KiruNetworkImage(QWidget *parent) : NetworkPicture(parent)
{
    // The paint can leave pixels untouched (outside rounded corners, beside a contained picture),
    // so Qt has to fill in what lies behind.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    pictureChanged();
}

void KiruNetworkImage::setImageSize(std::optional<int> width, std::optional<int> height)
{
    m_width = width;
    m_height = height;
    if (width)
        setFixedWidth(*width);
    if (height)
        setFixedHeight(*height);
    updateGeometry();
}

void KiruNetworkImage::setFit(ImageFit fit)
{
    m_fit = fit;
    // The fit is part of the request, because cover and contain decode to different sizes; m_fit
    // is set first since pictureFit reads it.
    pictureBoxChanged();
    update();
}

void KiruNetworkImage::setBorderRadius(std::optional<qreal> radius)
{
    m_radius = radius;
    update();
}

bool KiruNetworkImage::showsFallback() const
{
    return status() == RemoteImage::Status::none || status() == RemoteImage::Status::failed;
}

QSize KiruNetworkImage::sizeHint() const
{
    return QSize(m_width.value_or(48), m_height.value_or(48));
}

void KiruNetworkImage::paintEvent(QPaintEvent *)
{
    if (showsFallback() && overlayView())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (m_radius && status() != RemoteImage::Status::none && status() != RemoteImage::Status::failed) {
        QPainterPath clip;
        clip.addRoundedRect(box, *m_radius, *m_radius);
        painter.setClipPath(clip);
    }
    if (status() == RemoteImage::Status::loaded) {
        paintPicture(painter, box, m_fit);
        return;
    }
    painter.fillRect(box, AppColors::color(AppColors::kHairline));
    if (showsFallback()) {
        // At most 24, less in a small box: 100x16 gives an icon of 16.
        const qreal icon = qMin<qreal>(24, qMin(box.width(), box.height()));
        const QRectF iconBox(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon);
        AppIcons::paintShape(painter, iconBox, AppIcons::Shape::brokenImage, AppColors::color(AppColors::kGrey));
    }
}

void KiruNetworkImage::pictureChanged()
{
    if (overlayView())
        overlayView()->setVisible(showsFallback());
}

} // namespace kiru

#include "moc_kiru_network_image.cpp"
