/*
 * Paints the navy ground and either shows a child picture over it or, when the path is blank after
 * trimming, hides that child and draws the trophy itself.
 */
#include "core/widgets/images/award_cover_image.h"

#include <QPainter>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/images/kiru_network_image.h"

namespace kiru {

AwardCoverImage::AwardCoverImage(QWidget *parent) : QWidget(parent), m_image(new KiruNetworkImage(this))
{
    m_image->setFit(ImageFit::cover);
    m_image->hide();
}

void AwardCoverImage::setUrl(const QString &path)
{
    const QString trimmed = path.trimmed();
    m_showsTrophy = trimmed.isEmpty();
    m_image->setVisible(!m_showsTrophy);
    if (!m_showsTrophy)
        m_image->setUrl(trimmed);
    update();
}

void AwardCoverImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::color(AppColors::kDeepNavy));
    if (m_showsTrophy) {
        // A box of 28 pixels around the centre: on a cover of 200 by 120 it starts at 86, 46.
        const QRectF box(width() / 2.0 - 14, height() / 2.0 - 14, 28, 28);
        AppIcons::paintGlyph(painter, box, Glyph::kTrophy, AppColors::color(AppColors::kAmber));
    }
}

void AwardCoverImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The child is in no layout, so it has to follow each resize here.
    m_image->setGeometry(rect());
}

} // namespace kiru

#include "moc_award_cover_image.cpp"
