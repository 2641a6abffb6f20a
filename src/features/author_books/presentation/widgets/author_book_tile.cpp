/*
 * Builds the tappable row for one catalogue book. authorBookTile() puts a thumbnail, a column of
 * text lines and a chevron side by side, adding the credit, category and badge only when the book
 * calls for them, then wraps the row in a feature card that takes the tap callback. The object
 * names of the cover box and the badge double as their stylesheet selectors.
 */
#include "features/author_books/presentation/widgets/author_book_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/book_cover_image.h"
#include "features/author_books/domain/entities/author_book_entity.h"

namespace kiru {

namespace {

constexpr int kAuthorBookThumbWidth = 56;
constexpr int kAuthorBookThumbRadius = 8;

// A book without a cover gets a box sized by frameFor() from the same width as a real cover, so
// the texts of both kinds of row line up.
QWidget *authorBookThumbnail(const AuthorBookEntity &book)
{
    if (book.coverUrl) {
        auto *cover = new BookCoverImage;
        cover->setObjectName(QStringLiteral("authorBookTileCover"));
        cover->setCoverWidth(kAuthorBookThumbWidth);
        cover->setRadius(kAuthorBookThumbRadius);
        cover->setPlaceholderSize(20);
        cover->setUrl(*book.coverUrl);
        return cover;
    }
    auto *box = new QLabel;
    box->setObjectName(QStringLiteral("authorBookTileNoCover"));
    box->setFixedSize(BookCoverImage::frameFor(kAuthorBookThumbWidth));
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(AppIcons::glyphPixmap(Glyph::kBook, 22, AppColors::color(AppColors::kCoverPlaceholder)));
    // The selector has to match the object name set above; with the radius of 8 the rule ends in
    // "border-radius: 8px".
    box->setStyleSheet(QStringLiteral("QLabel#authorBookTileNoCover { background: %1; border-radius: %2px; }")
                           .arg(AppColors::color(AppColors::kCoverBackground).name())
                           .arg(kAuthorBookThumbRadius));
    return box;
}

QLabel *authorBookTileLine(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    // QLabel guesses the format by default; plain text shows a title that holds HTML tags as
    // typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

QWidget *newReleasedBadge()
{
    auto *badge = new QLabel(QStringLiteral("New released"));
    badge->setObjectName(QStringLiteral("authorBookNewBadge"));
    applyTextStyle(badge, bodyStyle(TextSize::kBadge, QFont::DemiBold, AppColors::color(AppColors::kSurface)));
    badge->setStyleSheet(QStringLiteral("QLabel#authorBookNewBadge { background: %1; border-radius: 4px; "
                                        "padding: 1px 6px; }")
                             .arg(AppColors::color(AppColors::kSuccessGreen).name()));
    return badge;
}

} // namespace

// The credit is tested for presence before it is read, and authorBookTile() relies on this when it
// dereferences it. A credit of blanks with three owners gives false, as does a real credit with
// one owner; the same credit with two owners gives true.
bool authorBookShowsCredit(const AuthorBookEntity &book)
{
    return book.authorCredit && !book.authorCredit->trimmed().isEmpty() && book.owners.size() >= 2;
}

QWidget *authorBookTile(const AuthorBookEntity &book, std::function<void()> onTap)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::kMd);
    layout->addWidget(authorBookThumbnail(book), 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::kXs);
    texts->addWidget(authorBookTileLine(book.bookTitle,
                                        bodyStyle(TextSize::kEmphasis, QFont::Bold, AppColors::color(AppColors::kInk)),
                                        QStringLiteral("authorBookTileTitle")));
    const TextStyle grey = bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey));
    if (authorBookShowsCredit(book))
        texts->addWidget(authorBookTileLine(*book.authorCredit, grey, QStringLiteral("authorBookTileCredit")));
    if (book.category && !book.category->isEmpty())
        texts->addWidget(authorBookTileLine(*book.category, grey, QStringLiteral("authorBookTileCategory")));
    if (book.isNewReleased)
        texts->addWidget(newReleasedBadge(), 0, Qt::AlignLeft);
    texts->addStretch();
    // The stretch factor of 1 gives the spare width to the texts, which keeps the chevron at the
    // right edge.
    layout->addLayout(texts, 1);

    auto *chevron = new QLabel;
    chevron->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 14, AppColors::color(AppColors::kGrey)));
    layout->addWidget(chevron, 0, Qt::AlignVCenter);

    QWidget *card = featureCard(row, std::move(onTap));
    card->setObjectName(QStringLiteral("authorBookTile"));
    // Looks for a descendant of the card by name and gives it the title for screen readers; if
    // there is none, nothing is set.
    if (auto *button = card->findChild<QWidget *>(QStringLiteral("featureCard")))
        button->setAccessibleName(book.bookTitle);
    return card;
}

} // namespace kiru
