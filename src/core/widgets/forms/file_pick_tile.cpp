/*
 * Draws a pressable file tile whose look depends on two flags: whether a file is picked and
 * whether it may be removed. The constructor builds the child widgets once; setFileName and
 * setClearable each change a flag and then run restyle, which redraws the tile from both flags, so
 * they can be called in either order. The remove button only emits clearRequested: the tile keeps
 * showing the file until its owner calls setFileName with nothing.
 */
#include "core/widgets/forms/file_pick_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/css_color.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/field_refusal.h"

namespace kiru {

FilePickTile::FilePickTile(const QString &label, char16_t icon, const QString &hint, bool required, QWidget *parent)
    : TileButton(parent), m_icon(icon), m_hint(hint)
{
    const QString title = required ? label + QStringLiteral(" *") : label;
    setAccessibleName(title);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, Spacing::kMd);
    row->setSpacing(Spacing::kMd);

    m_badge = new QLabel(this);
    m_badge->setFixedSize(40, 40);
    m_badge->setAlignment(Qt::AlignCenter);
    row->addWidget(m_badge);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setTextFormat(Qt::PlainText);
    applyTextStyle(titleLabel, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    texts->addWidget(titleLabel);
    m_line = new ElidedLabel(this);
    m_line->setObjectName(QStringLiteral("fileLine"));
    m_line->setFullText(m_hint);
    texts->addWidget(m_line);
    // The stretch gives the spare width to the texts, which holds the badge and the chevron or
    // remove button at the edges.
    row->addLayout(texts, 1);

    m_chevron = new QLabel(this);
    m_chevron->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 14, AppColors::color(AppColors::kGrey)));
    row->addWidget(m_chevron);

    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("removeFile"));
    m_remove->setIcon(AppIcons::glyphIcon(Glyph::kClose, 16, AppColors::color(AppColors::kSlate)));
    m_remove->setToolTip(QStringLiteral("Remove"));
    m_remove->setAccessibleName(QStringLiteral("Remove"));
    m_remove->setCursor(Qt::PointingHandCursor);
    connect(m_remove, &QToolButton::clicked, this, &FilePickTile::clearRequested);
    row->addWidget(m_remove);

    // Runs last because restyle uses the badge, the line, the chevron and the remove button
    // without null checks.
    restyle();
}

void FilePickTile::setFileName(const std::optional<QString> &fileName)
{
    // An empty name is treated like no name: for "" the optional holds a value, yet m_picked is
    // false and the hint returns.
    m_picked = fileName && !fileName->isEmpty();
    m_line->setFullText(m_picked ? *fileName : m_hint);
    // Only a picked file takes away a refusal; going back to no file leaves a shown one in place.
    if (m_picked)
        clearFieldRefusal(this);
    restyle();
}

void FilePickTile::setClearable(bool clearable)
{
    m_clearable = clearable;
    restyle();
}

QString FilePickTile::secondLine() const
{
    return m_line->fullText();
}

void FilePickTile::restyle()
{
    const QColor green = AppColors::color(AppColors::kPickedGreen);
    const QColor navy = AppColors::color(AppColors::kNavy);
    const QColor fill = m_picked ? AppColors::withOpacity(AppColors::kPickedGreen, 0.12)
                                 : AppColors::withOpacity(AppColors::kNavy, 0.08);
    m_badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(cssColor(fill)));
    m_badge->setPixmap(m_picked ? AppIcons::glyphPixmap(Glyph::kCheck, 18, green)
                                : AppIcons::glyphPixmap(m_icon, 18, navy));
    applyTextStyle(m_line, m_picked ? bodyStyle(TextSize::kCaption, QFont::DemiBold, green)
                                    : bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
    // The chevron and the remove button share the right end of the row, so one of them shows at a
    // time: a picked file that is not clearable still has the chevron.
    const bool showRemove = m_picked && m_clearable;
    m_remove->setVisible(showRemove);
    m_chevron->setVisible(!showRemove);
    if (m_picked)
        setFrame(green, 1.5, AppColors::withOpacity(AppColors::kPickedGreen, 0.05));
    else
        setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white);
}

} // namespace kiru

#include "moc_file_pick_tile.cpp"
