/*
 * Builds the rows of the wallet page and the card that stacks them. A tile lays out an optional
 * icon, a title over a subtitle, and a trailing text that is created only when setTrailing is
 * first called. The getters read the labels back, so the texts are not stored a second time. The
 * card puts a thin line between neighbouring tiles.
 */
#include "features/wallet/presentation/widgets/wallet_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"

namespace kiru {

namespace {

constexpr int kWalletTileIconBox = 36;

QLabel *walletTileLabel(const QString &text, const TextStyle &style)
{
    auto *label = new QLabel(text);
    // Titles and subtitles can come from a reply, so markup in them is shown as typed.
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, style);
    return label;
}

} // namespace

WalletTile::WalletTile(char16_t icon, const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent), m_title(walletTileLabel(
                           title, bodyStyle(TextSize::kEmphasis, QFont::DemiBold, AppColors::color(AppColors::kInk)))),
      m_subtitle(
          walletTileLabel(subtitle, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey))))
{
    setObjectName(QStringLiteral("walletTile"));
    setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
    row->setSpacing(Spacing::kMd);
    if (icon != 0) {
        auto *glyph = new QLabel;
        glyph->setObjectName(QStringLiteral("walletTileIcon"));
        glyph->setFixedSize(kWalletTileIconBox, kWalletTileIconBox);
        glyph->setAlignment(Qt::AlignCenter);
        glyph->setPixmap(AppIcons::glyphPixmap(icon, 18, AppColors::color(AppColors::kNavy)));
        // Half the box as the radius makes a circle: a 36 pixel box gets corners of 18.
        glyph->setStyleSheet(QStringLiteral("QLabel#walletTileIcon { background: %1; border-radius: %2px; }")
                                 .arg(AppColors::color(AppColors::kPageBackground).name())
                                 .arg(kWalletTileIconBox / 2));
        row->addWidget(glyph);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    m_title->setObjectName(QStringLiteral("walletTileTitle"));
    m_title->setWordWrap(true);
    m_subtitle->setObjectName(QStringLiteral("walletTileSubtitle"));
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
    if (!subtitle.isEmpty())
        setAccessibleDescription(subtitle);
    // The stretch gives the texts the spare width, which pushes a trailing amount to the far edge.
    row->addLayout(texts, 1);
}

void WalletTile::setTrailing(const QString &text, const QColor &colour)
{
    // The label is made once and reused, so a second call changes the text and colour instead of
    // adding another amount.
    if (!m_trailing) {
        m_trailing = walletTileLabel(text, bodyStyle(TextSize::kEmphasis, QFont::Bold, colour));
        m_trailing->setObjectName(QStringLiteral("walletTileAmount"));
        // The cast relies on the constructor installing a QHBoxLayout; plain QLayout has no
        // addWidget that takes a stretch and an alignment.
        static_cast<QHBoxLayout *>(layout())->addWidget(m_trailing, 0, Qt::AlignVCenter);
    }
    m_trailing->setText(text);
    applyTextStyle(m_trailing, bodyStyle(TextSize::kEmphasis, QFont::Bold, colour));
    m_trailingColor = colour;
    // Built from the title each time, so repeated calls do not pile up amounts: "Top-up" with
    // "+150.00" reads "Top-up, +150.00".
    setAccessibleName(m_title->text() + QStringLiteral(", ") + text);
}

QString WalletTile::title() const
{
    return m_title->text();
}

QString WalletTile::subtitle() const
{
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // page around it is not shown.
    return m_subtitle->isHidden() ? QString() : m_subtitle->text();
}

QString WalletTile::trailing() const
{
    return m_trailing ? m_trailing->text() : QString();
}

QColor WalletTile::trailingColor() const
{
    return m_trailingColor;
}

WalletTileCard::WalletTileCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("walletTileCard"));
    setProperty("kiruRole", QStringLiteral("card"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, Spacing::k2xs, 0, Spacing::k2xs);
    column->setSpacing(0);
}

void WalletTileCard::addTile(QWidget *tile)
{
    // The count is tested before it goes up, so the first tile gets no line above it and three
    // tiles get two lines.
    if (m_rows++ > 0) {
        auto *line = new QFrame;
        line->setProperty("kiruRole", QStringLiteral("divider"));
        line->setFixedHeight(1);
        layout()->addWidget(line);
    }
    // Adding the tile to the layout makes the card its parent, so the tile is deleted with the
    // card.
    layout()->addWidget(tile);
}

} // namespace kiru

#include "moc_wallet_tile.cpp"
