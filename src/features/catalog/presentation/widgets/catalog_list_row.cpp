/*
 * Builds one catalogue row as a card, with a picture at the left and a column of texts filling the
 * rest. catalogListRow() puts the parts together: catalogRowCover() picks the picture and
 * catalogRowMeta() joins the details. The subtitle and the meta line get a widget only when they
 * have text. catalogCardText() also serves other catalogue widgets that need a styled label.
 */
#include "features/catalog/presentation/widgets/catalog_list_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/catalog/catalog_item_readers.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/book_cover_image.h"

namespace kiru {

namespace {

constexpr int kCatalogRowCoverWidth = 56;
constexpr int kCatalogRowCoverHeight = 78;
constexpr int kCatalogRowCoverRadius = 8;

// The image and the fallback box share one fixed size, so the texts of rows with and without a
// cover start at the same place.
QWidget *catalogRowCover(const CatalogItemEntity &item)
{
    const QString url = catalogItemCoverUrl(item.raw);
    if (!url.isEmpty()) {
        auto *cover = new BookCoverImage;
        cover->setObjectName(QStringLiteral("catalogRowCover"));
        cover->setFixedSize(kCatalogRowCoverWidth, kCatalogRowCoverHeight);
        cover->setRadius(kCatalogRowCoverRadius);
        cover->setPlaceholderSize(20);
        cover->setUrl(url);
        return cover;
    }
    auto *box = new QLabel;
    box->setObjectName(QStringLiteral("catalogRowNoCover"));
    box->setFixedSize(kCatalogRowCoverWidth, kCatalogRowCoverHeight);
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(AppIcons::glyphPixmap(Glyph::kBook, 22, AppColors::color(AppColors::kGrey)));
    // The object name in the selector keeps the fill to this label; the radius of 8 is written out
    // as "border-radius: 8px".
    box->setStyleSheet(QStringLiteral("QLabel#catalogRowNoCover { background: %1; border-radius: %2px; }")
                           .arg(AppColors::color(AppColors::kHairline).name())
                           .arg(kCatalogRowCoverRadius));
    return box;
}

} // namespace

QLabel *catalogCardText(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    // QLabel guesses the format by default, so a title that looks like markup would otherwise be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

QString catalogRowMeta(const CatalogItemEntity &item)
{
    // "Rare" is an optional like the other parts, so an item that is not rare adds nothing to the
    // joined line.
    const std::optional<QString> rare = item.isRare() ? std::optional<QString>(QStringLiteral("Rare")) : std::nullopt;
    return joinFilledParts({item.category(), item.edition(), rare, item.maxPriceLabel(), item.locationCity()});
}

QWidget *catalogListRow(const CatalogItemEntity &item, std::function<void()> onTap)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kMd);
    row->addWidget(catalogRowCover(item), 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::kXs);
    const QString titleText = catalogItemTitle(item.raw);
    TextStyle titleStyle = playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kInk));
    titleStyle.weight = QFont::Bold;
    texts->addWidget(catalogCardText(titleText, titleStyle, QStringLiteral("catalogRowTitle")));

    const QString subtitle = catalogItemSubtitle(item.raw);
    if (!subtitle.isEmpty()) {
        auto *name = new VerifiedName;
        name->setObjectName(QStringLiteral("catalogRowSubtitle"));
        name->setTextStyle(bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kInk)));
        name->setName(subtitle, item.verifiedBadge());
        texts->addWidget(name);
    }
    const QString meta = catalogRowMeta(item);
    if (!meta.isEmpty()) {
        // The label comes back already styled, so the height cap below is measured after that.
        // With a line spacing of 15 the cap is 15 * 2 + 2 = 32 pixels.
        QLabel *line =
            catalogCardText(meta, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                            QStringLiteral("catalogRowMeta"));
        // At most two lines, so a long city name cannot grow the row.
        line->setMaximumHeight(line->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(line);
    }
    // Takes up the spare height when the cover is taller than the texts, which keeps them at the
    // top.
    texts->addStretch();
    row->addLayout(texts, 1);

    QWidget *card = featureCard(content, std::move(onTap));
    // findChild() looks below the card, not at the card itself. If no widget of that name is
    // there, the accessible name is simply not set.
    if (auto *button = card->findChild<QWidget *>(QStringLiteral("featureCard")))
        button->setAccessibleName(titleText);
    return card;
}

} // namespace kiru
