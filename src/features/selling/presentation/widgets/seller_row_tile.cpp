/*
 * Builds the narrow-window rows of the seller's lists and decides when a window is wide enough for
 * a grid instead. A row sets a thumbnail, a column of texts and an optional button side by side,
 * then goes into a feature card that carries the tap action and the accessible name. The text,
 * card and icon button helpers can also be used on their own.
 */
#include "features/selling/presentation/widgets/seller_row_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/plain_tool_tip.h"

namespace kiru {

namespace {

constexpr int kSellerRowThumbWidth = 48;
constexpr int kSellerListGridWidth = 900;

QWidget *sellerRowThumbnail(const SellerRowTileData &data)
{
    // An empty address counts as no cover, just like an absent one.
    if (data.coverUrl && !data.coverUrl->isEmpty()) {
        auto *cover = new BookCoverImage;
        cover->setObjectName(QStringLiteral("sellerRowCover"));
        cover->setCoverWidth(kSellerRowThumbWidth);
        cover->setRadius(6);
        cover->setPlaceholderSize(18);
        cover->setUrl(*data.coverUrl);
        return cover;
    }
    auto *placeholder = new QLabel;
    placeholder->setObjectName(QStringLiteral("sellerRowPlaceholder"));
    // Takes its size from the cover widget for the same width, so titles line up whether or not a
    // row has a cover.
    placeholder->setFixedSize(BookCoverImage::frameFor(kSellerRowThumbWidth));
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setPixmap(AppIcons::glyphPixmap(data.placeholderIcon, 20, AppColors::color(AppColors::kGrey)));
    // The selector repeats the object name set above; if only one of them changes, the background
    // and corners are lost.
    placeholder->setStyleSheet(QStringLiteral("QLabel#sellerRowPlaceholder { background: %1; border-radius: 6px; }")
                                   .arg(AppColors::color(AppColors::kHairline).name()));
    return placeholder;
}

} // namespace

QLabel *sellerTileText(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    // QLabel guesses the format by default, so a title containing tags such as <b> would be shown
    // as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

bool sellerListIsWide(const QWidget *page)
{
    // Measures the whole window, not the page, so side panels don't count against it. The bound is
    // inclusive: 899 gives rows, 900 a grid.
    return page->window()->width() >= kSellerListGridWidth;
}

QWidget *sellerRowTile(const SellerRowTileData &data, std::function<void()> onTap)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(sellerRowThumbnail(data), 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *title = sellerTileText(data.title, playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kInk)),
                                   QStringLiteral("sellerRowTitle"));
    // Starts from the font the style just set, so only the weight changes.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    texts->addWidget(title);
    texts->addWidget(sellerTileText(data.secondLine,
                                    bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kInk)),
                                    QStringLiteral("sellerRowSecondLine")));
    if (data.greyLine) {
        texts->addWidget(sellerTileText(
            *data.greyLine, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
            QStringLiteral("sellerRowGreyLine")));
    }
    texts->addStretch();
    layout->addLayout(texts, 1);
    // The layout makes the button a child of the row. A widget has one parent, so reusing the same
    // data for a second row would move it there.
    if (data.trailing)
        layout->addWidget(data.trailing, 0, Qt::AlignVCenter);
    return namedFeatureCard(row, data.title, std::move(onTap));
}

QWidget *namedFeatureCard(QWidget *child, const QString &name, std::function<void()> onTap)
{
    QWidget *card = featureCard(child, std::move(onTap));
    // Searches the card's descendants by object name; with no match the card is returned without
    // an accessible name.
    if (auto *button = card->findChild<QWidget *>(QStringLiteral("featureCard")))
        button->setAccessibleName(name);
    return card;
}

QWidget *sellerRowIconButton(char16_t icon, const QString &toolTip, const QString &objectName,
                             std::function<void()> onPressed)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(AppIcons::glyphIcon(icon, 18, AppColors::color(AppColors::kNavy)));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(36, 36);
    setPlainToolTip(button, toolTip);
    button->setAccessibleName(toolTip);
    // An empty std::function throws when called, hence the check. The connection ends with the
    // button, but whatever the callback captured must live as long.
    QObject::connect(button, &QToolButton::clicked, button, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
    return button;
}

} // namespace kiru
