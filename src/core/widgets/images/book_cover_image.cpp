/*
 * Sizes and paints a cover whose loading is left to NetworkPicture. The optional width decides the
 * geometry: set, it fixes the widget's size; unset, the size hint and heightForWidth let a layout
 * choose. Painting follows the load status, inside one rounded clip.
 */
#include "core/widgets/images/book_cover_image.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"

namespace kiru {

BookCoverImage::BookCoverImage(QWidget *parent) : NetworkPicture(parent)
{
    setAnimatesWhileLoading(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BookCoverImage::setCoverWidth(std::optional<int> width)
{
    m_width = width;
    if (width) {
        setFixedSize(frameFor(*width));
    } else {
        // setFixedSize set both the minimum and the maximum, so both are opened again before a
        // layout can resize the cover.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    updateGeometry();
}

void BookCoverImage::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void BookCoverImage::setBackground(const QColor &color)
{
    m_background = color;
    update();
}

void BookCoverImage::setPlaceholderSize(qreal size)
{
    m_placeholderSize = size;
    update();
}

bool BookCoverImage::showsPlaceholder() const
{
    return status() == RemoteImage::Status::none || status() == RemoteImage::Status::failed;
}

QSize BookCoverImage::sizeHint() const
{
    if (m_width)
        return frameFor(*m_width);
    const QWidget *top = window();
    // A cover that is its own window has no outer width to measure, so 400 stands in, which gives
    // a hint of 220 by 308.
    const int windowWidth = top && top != this ? top->width() : 400;
    return frameFor(qRound(windowWidth * 0.55));
}

int BookCoverImage::heightForWidth(int width) const
{
    return frameFor(width).height();
}

void BookCoverImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const QRectF frame = rect();
    QPainterPath clip;
    clip.addRoundedRect(frame, m_radius, m_radius);
    // Set before anything is drawn, so picture, background and placeholder all get the rounded
    // corners.
    painter.setClipPath(clip);
    if (status() == RemoteImage::Status::loaded) {
        paintPicture(painter, frame, ImageFit::cover);
        return;
    }
    painter.fillRect(frame, m_background);
    if (status() == RemoteImage::Status::loading) {
        // The time comes from the shared frame clock, so covers loading side by side use the same
        // time base.
        paintSpinner(painter, frame.center(), 28, 2, AppColors::color(AppColors::kNavy),
                     FrameTicker::instance().nowMs());
        return;
    }
    // The glyph takes 0.72 of the placeholder size: 48 gives a box of 34.56 pixels.
    const qreal icon = m_placeholderSize * 0.72;
    const QRectF iconBox(frame.center().x() - icon / 2, frame.center().y() - icon / 2, icon, icon);
    AppIcons::paintGlyph(painter, iconBox, Glyph::kBook, AppColors::color(AppColors::kCoverPlaceholder));
}

} // namespace kiru

#include "moc_book_cover_image.cpp"
