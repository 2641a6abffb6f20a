/*
 * Turns one review entity into a clickable list card, with small text helpers that the tile and
 * other callers can share. The tile is assembled from the inside out: cover and text column go
 * into a row, the row goes into a feature card, and the card gets a spoken name built from the
 * same entity. Optional parts that are absent or empty add no widget. The excerpt refits itself
 * whenever its width changes; the rest is fixed once built, so a changed review needs a new tile.
 */
#include "features/reviews/presentation/widgets/review_tile.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/media_url.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/plain_button_text.h"
#include "features/reviews/domain/entities/review_entity.h"

namespace kiru {

namespace {

constexpr int kReviewTileCoverWidth = 56;

QLabel *reviewTileLabel(const QString &text, const TextStyle &style, const QString &objectName, bool wrap = true)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    // Titles and names come from the entity as data; plain text stops QLabel from detecting markup
    // in them and rendering it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    applyTextStyle(label, style);
    return label;
}

// At most two lines of the excerpt, the rest cut with an ellipsis.
class ReviewExcerptLabel : public QLabel {
public:
    explicit ReviewExcerptLabel(const QString &text) : m_text(text)
    {
        setObjectName(QStringLiteral("reviewTileExcerpt"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        // Ignoring the horizontal hint lets the layout alone decide the width, so a long excerpt
        // cannot widen the tile. The vertical size is then set by fit.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        applyTextStyle(this, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)));
        setText(m_text);
    }

protected:
    // Line wrapping depends on the width, which is known only once the layout has sized the label,
    // so the fitting happens here.
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    // Measures the full text at the current width and shortens it if it needs more than two lines.
    // It starts from m_text each time, not from the text on display, so words cut at a narrow
    // width return when the label grows.
    void fit()
    {
        const QFontMetrics metrics(font());
        const int w = std::max(1, width());
        const int twoLines = 2 * metrics.lineSpacing();
        QString shown = m_text;
        // The 10000 is just a height large enough not to limit the wrapped text being measured.
        if (metrics.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, shown).height() > twoLines) {
            // Cut word by word until two lines hold the text and the ellipsis.
            qsizetype end = shown.size();
            while (end > 0) {
                // Steps back to the previous space, leaving out the one just tried. For "one two
                // three" the cuts tried are "one two…" and then "one…". A result of -1 or 0 means
                // no word is left to keep.
                end = shown.lastIndexOf(QLatin1Char(' '), end - 1);
                if (end <= 0)
                    break;
                const QString candidate = m_text.left(end) + QStringLiteral("…");
                if (metrics.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, candidate).height() <= twoLines) {
                    shown = candidate;
                    break;
                }
            }
            // Reached when no cut at a space fits, as with one very long word; the text is then
            // elided by characters to a single line.
            if (end <= 0)
                shown = metrics.elidedText(m_text, Qt::ElideRight, w);
        }
        // Skipping an unchanged text avoids a needless layout update from inside a resize.
        if (shown != text())
            setText(shown);
        // A one-line excerpt takes one line's height and a longer one stops at two. The resize
        // this may trigger runs fit again, but the same width gives the same text and height, so
        // it settles.
        setFixedHeight(
            std::min(twoLines, metrics.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, shown).height()));
    }

    QString m_text;
};

QWidget *reviewTileCover(const ReviewEntity &review)
{
    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("reviewTileCover"));
    cover->setCoverWidth(kReviewTileCoverWidth);
    cover->setRadius(8);
    cover->setPlaceholderSize(20);
    cover->setUrl(resolveMediaUrl(review.coverImageUrl.value_or(QString())));
    return cover;
}

// Dereferences reviewerName unchecked, so the caller must have tested that it is set; reviewTile
// does. An id below 1 has no profile to open, so the name becomes a plain label and onReviewer is
// dropped.
QWidget *reviewTileReviewer(const ReviewEntity &review, std::function<void()> onReviewer)
{
    const QString name = *review.reviewerName;
    if (review.reviewerId < 1)
        return reviewTileLabel(name, bodyStyle(TextSize::kSmall, QFont::Bold, AppColors::color(AppColors::kInk)),
                               QStringLiteral("reviewTileReviewer"), false);
    auto *button = new QPushButton(plainButtonText(name));
    button->setObjectName(QStringLiteral("reviewTileReviewer"));
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(name);
    QFont font = button->font();
    font.setBold(true);
    font.setUnderline(true);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton#reviewTileReviewer { padding: 0; min-height: 0; color: %1; "
                                         "text-decoration: underline; font-weight: bold; }")
                              .arg(AppColors::color(AppColors::kNavy).name()));
    // The lambda holds its own copy of the callback, which lives as long as the button's
    // connection.
    QObject::connect(button, &QPushButton::clicked, button, [onReviewer] { onReviewer(); });
    return button;
}

} // namespace

QString reviewStars(int rating)
{
    // Repeats the star character rating times, so 4 gives four stars. The guard keeps a negative
    // count away from the QString constructor.
    return rating > 0 ? QString(rating, QChar(0x2605)) : QString();
}

QString reviewTileExcerpt(const ReviewEntity &review)
{
    return review.excerpt ? *review.excerpt : review.reviewBody;
}

// Joins the parts that are present with commas: a book "Home" rated 4, with no review title and a
// reviewer "Reader One", gives "Home, 4 of 5 stars, by Reader One".
QString reviewTileName(const ReviewEntity &review)
{
    // Two reviews of one book must not read the same: the review's own
    // title, its stars and its reviewer come with the book's title.
    QStringList parts{review.bookTitle};
    if (review.rating > 0)
        parts.append(QStringLiteral("%1 of 5 stars").arg(qMin(review.rating, 5)));
    if (review.reviewTitle && !review.reviewTitle->isEmpty())
        parts.append(*review.reviewTitle);
    if (review.reviewerName && !review.reviewerName->isEmpty())
        parts.append(QStringLiteral("by ") + *review.reviewerName);
    return parts.join(QStringLiteral(", "));
}

QString reviewTileMeta(const ReviewEntity &review)
{
    QStringList parts;
    if (review.likesCount > 0)
        parts.append(QString::number(review.likesCount) + QStringLiteral(" likes"));
    if (review.commentsCount > 0)
        parts.append(QString::number(review.commentsCount) + QStringLiteral(" comments"));
    // Joining a list puts the separator between two counts only; with one count at 0 the other
    // stands alone.
    return parts.join(QStringLiteral(" · "));
}

QWidget *reviewTile(const ReviewEntity &review, std::function<void()> onOpen, std::function<void()> onReviewer)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::kMd);
    layout->addWidget(reviewTileCover(review), 0, Qt::AlignTop);

    // The column has no parent yet; Qt gives its widgets to row when the column is added to row's
    // layout further down.
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kXs);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(Spacing::kSm);
    titleRow->addWidget(
        reviewTileLabel(review.bookTitle,
                        playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kInk)).withWeight(QFont::Bold),
                        QStringLiteral("reviewTileBook")),
        1);
    titleRow->addWidget(reviewTileLabel(reviewStars(review.rating),
                                        bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kAmber)),
                                        QStringLiteral("reviewTileStars"), false),
                        0, Qt::AlignTop);
    column->addLayout(titleRow);
    if (review.authorName && !review.authorName->isEmpty())
        column->addWidget(reviewTileLabel(*review.authorName, openSansBody(AppColors::color(AppColors::kSlate)),
                                          QStringLiteral("reviewTileAuthor")));
    if (review.reviewTitle && !review.reviewTitle->isEmpty())
        column->addWidget(reviewTileLabel(
            *review.reviewTitle, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)),
            QStringLiteral("reviewTileTitle")));
    // The label is built only for a non-empty text, so a missing excerpt with an empty body leaves
    // no gap.
    const QString excerpt = reviewTileExcerpt(review);
    if (!excerpt.isEmpty())
        column->addWidget(new ReviewExcerptLabel(excerpt));
    column->addWidget(reviewTileLabel(reviewTileMeta(review),
                                      bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                      QStringLiteral("reviewTileMeta")));
    // This check is what allows reviewTileReviewer to dereference the name. The left alignment
    // keeps the button as wide as its text instead of filling the column.
    if (review.reviewerName && !review.reviewerName->isEmpty())
        column->addWidget(reviewTileReviewer(review, std::move(onReviewer)), 0, Qt::AlignLeft);
    layout->addLayout(column, 1);
    QWidget *card = featureCard(row, std::move(onOpen));
    setFeatureCardName(card, reviewTileName(review));
    return card;
}

} // namespace kiru
