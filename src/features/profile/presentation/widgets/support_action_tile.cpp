/*
 * Lays out a pressable row from plain labels: icon, title over subtitle, and an optional chevron.
 * The labels themselves hold the texts, and the getters read them back. The icon's character is
 * kept separately, because a label holds only the drawn pixmap and a new colour means drawing it
 * again.
 */
#include "features/profile/presentation/widgets/support_action_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

using namespace AppColors;

SupportActionTile::SupportActionTile(char16_t icon, const QString &title, const QString &subtitle, bool chevron,
                                     QWidget *parent)
    : TileButton(parent), m_icon(icon), m_glyph(new QLabel), m_title(new QLabel(title)),
      m_subtitle(new QLabel(subtitle))
{
    setObjectName(QStringLiteral("supportActionTile"));
    // The texts sit in child labels, so the button has to be given its name and description for
    // screen readers.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFrame(Qt::transparent, 0, Qt::transparent, 10);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kXs, Spacing::kSm, Spacing::kXs, Spacing::kSm);
    row->setSpacing(14);
    setIconColor(color(kNavy));
    // A fixed column wider than the 20-pixel glyph lets the titles of stacked tiles line up
    // whatever the icon.
    m_glyph->setFixedWidth(24);
    m_glyph->setAlignment(Qt::AlignCenter);
    row->addWidget(m_glyph);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    m_title->setTextFormat(Qt::PlainText);
    applyTextStyle(m_title, bodyStyle(TextSize::kBody, QFont::DemiBold, color(kInk)));
    m_subtitle->setObjectName(QStringLiteral("supportActionSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setWordWrap(true);
    applyTextStyle(m_subtitle, bodyStyle(12.5, QFont::Normal, color(kGrey)));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The stretch gives the texts all spare width and pushes the chevron to the right edge.
    row->addLayout(texts, 1);

    if (chevron) {
        auto *arrow = new QLabel;
        arrow->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 12, color(kGrey)));
        row->addWidget(arrow);
    }
}

void SupportActionTile::setIconColor(const QColor &colour)
{
    m_glyph->setPixmap(AppIcons::glyphPixmap(m_icon, 20, colour));
}

void SupportActionTile::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    // Keeps the spoken description in step with the visible text.
    setAccessibleDescription(subtitle);
}

QString SupportActionTile::title() const
{
    return m_title->text();
}

QString SupportActionTile::subtitle() const
{
    return m_subtitle->text();
}

} // namespace kiru

#include "moc_support_action_tile.cpp"
