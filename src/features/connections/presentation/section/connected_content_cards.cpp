/*
 * Turns JSON items, public resources and reviews into cards in two steps: one set of functions
 * reduces a source to texts, and another lays those texts out as widgets. Hub cards pass through
 * HubCardSpec to buildHubCard(), and list rows through StackedEntry to buildStackedEntry(). The
 * functions that fill a spec set at most a location and no callback. The caller therefore has to
 * set onTap before building, as buildHubCard() does not read the location.
 */
#include "features/connections/presentation/section/connected_content_cards.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/utils/text_format.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/kit_accessibility.h"
#include "features/public_resources/domain/public_resource.h"
#include "features/reviews/domain/entities/review_entity.h"

namespace kiru {

namespace {

// The icon font's "play" triangle.
constexpr char16_t kPlayGlyph = 0xF04B;

QString textOf(const QJsonObject &item, const char *key)
{
    return asText(item.value(QLatin1String(key)));
}

// The fallback stands in only for a missing or null value. An empty string counts as present,
// unlike in trimmedOr().
QString textOr(const QJsonObject &item, const char *key, const QString &fallback)
{
    const QJsonValue value = item.value(QLatin1String(key));
    return value.isUndefined() || value.isNull() ? fallback : asText(value);
}

// Trimming is only for the test: a blank text gives the fallback, while " Dune " is returned with
// its spaces.
QString trimmedOr(const QString &text, const QString &fallback)
{
    return text.trimmed().isEmpty() ? fallback : text;
}

// Takes the first that applies: the item's format, a fixed caption for its source type, the
// heading given for that type, then the one in bookHubHeadings(). The section's key stands in for
// a missing source type, so an item without format or type under "author_catalog" reads "From
// authors".
QString listingCaption(const QString &key, const QJsonObject &item, const SectionHeadings &headings)
{
    QString format = textOf(item, "format");
    if (!format.trimmed().isEmpty())
        return format;
    const QJsonValue source = item.value(QLatin1String("source_type"));
    const QString sourceType = source.isUndefined() || source.isNull() ? key : asText(source);
    if (sourceType == QLatin1String("author_catalog"))
        return QStringLiteral("From authors");
    if (sourceType == QLatin1String("marketplace"))
        return QStringLiteral("Marketplace");
    const QString heading = headingOf(headings, sourceType);
    return heading.isEmpty() ? headingOf(bookHubHeadings(), sourceType) : heading;
}

// A frame that runs an action when clicked, or from the keyboard when
// focused (Enter, Return or Space); screen readers meet it as a button (or
// a link) named by its text.
class TappableFrame : public AccessibleFrame {
public:
    // The role is chosen from the parameter, because the base is initialized before `onTap` is
    // moved into m_onTap. Without an action the frame is a mere grouping that takes no focus and
    // keeps the normal cursor.
    TappableFrame(std::function<void()> onTap, QAccessible::Role role, const QString &name, QWidget *parent)
        : AccessibleFrame(onTap ? role : QAccessible::Grouping, parent), m_onTap(std::move(onTap))
    {
        setAccessibleName(name);
        if (!m_onTap)
            return;
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // the rect() test lets the user cancel by dragging away.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
        QFrame::mouseReleaseEvent(event);
    }

    // Auto-repeat is skipped, so holding Enter runs the action once. The event is accepted so that
    // a tappable frame around this one does not act on the same key.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (m_onTap && !event->isAutoRepeat() &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            event->accept();
            m_onTap();
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

QLabel *plainLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

// Leaves both location and onTap unset, so the card stays inert unless the caller adds a tap.
HubCardSpec listingHubCard(const QString &key, const QJsonObject &item, const SectionHeadings &headings)
{
    HubCardSpec spec;
    spec.title = textOr(item, "title", QStringLiteral("Book"));
    QStringList subtitle;
    const QString author = textOf(item, "author_name").trimmed();
    if (!author.isEmpty())
        subtitle.append(author);
    // Only a missing or null price is left out; a price of 0 is still shown.
    const QJsonValue price = item.value(QLatin1String("price"));
    if (!price.isUndefined() && !price.isNull())
        subtitle.append(formatPriceDisplay(asNum(price)));
    spec.subtitle = subtitle.join(QStringLiteral(" · "));
    // Read with the listing's author and price, as the card shows them.
    spec.name = spec.subtitle.isEmpty() ? spec.title : spec.title + QStringLiteral(", ") + spec.subtitle;
    spec.metaLeft = listingCaption(key, item, headings);
    spec.actionLabel = QStringLiteral("Open");
    return spec;
}

HubCardSpec postHubCard(const QJsonObject &item)
{
    HubCardSpec spec;
    spec.title = textOr(item, "title", QStringLiteral("Post"));
    spec.subtitle = connectedExcerpt(textOf(item, "content"));
    // A name made only of spaces becomes empty here, since buildHubCard() tests for empty and
    // would otherwise draw a blank label and a separator before the date.
    spec.metaLeft = textOf(item, "full_name").trimmed().isEmpty() ? QString() : textOf(item, "full_name");
    spec.metaRight = connectedDateLabel(textOf(item, "created_at"));
    spec.location = QStringLiteral("/posts/") + textOf(item, "post_id");
    return spec;
}

HubCardSpec apiReviewHubCard(const QJsonObject &item)
{
    HubCardSpec spec;
    bool ok = false;
    const int rating = textOf(item, "rating").toInt(&ok);
    // Stars are set either way, so a rating that is no whole number, such as "4.5", shows five
    // outlines and not a card without stars.
    spec.stars = ok ? rating : 0;
    spec.title = trimmedOr(textOf(item, "review_title"), QStringLiteral("Review"));
    spec.subtitle = connectedExcerpt(textOf(item, "review_body"));
    spec.metaLeft = textOf(item, "full_name").trimmed().isEmpty() ? QString() : textOf(item, "full_name");
    spec.location = QStringLiteral("/reviews/") + textOf(item, "review_id");
    return spec;
}

HubCardSpec resourceHubCard(const PublicResource &resource)
{
    HubCardSpec spec;
    spec.title = trimmedOr(resource.title, QStringLiteral("Public resource"));
    const QString source = resource.sourceLabel();
    // The description is used only when the resource has no source label.
    spec.subtitle = source.isEmpty() ? connectedExcerpt(resource.description) : source;
    spec.metaLeft = resource.resourceType;
    spec.metaRight = connectedDateLabel(resource.recordedAt);
    spec.actionLabel.clear();
    spec.playIcon = true;
    spec.location = QStringLiteral("/resources/") + QString::number(resource.resourceId);
    return spec;
}

HubCardSpec injectedReviewCard(const ReviewEntity &review)
{
    HubCardSpec spec;
    spec.title = trimmedOr(review.reviewTitle.value_or(QString()), QStringLiteral("Review"));
    // The body replaces an excerpt that is absent, not one that is present but empty.
    spec.subtitle = connectedExcerpt(review.excerpt.value_or(review.reviewBody));
    spec.stars = review.rating;
    spec.metaLeft = review.reviewerName.value_or(QString());
    spec.metaRight = connectedDateLabel(review.createdAt.value_or(QString()));
    spec.location = QStringLiteral("/reviews/") + QString::number(review.reviewId);
    return spec;
}

// A rating of 3 fills positions 1 to 3 and outlines 4 and 5. Values out of range need no check by
// the caller: 7 fills all five and -1 none, and the accessible name is clamped to match.
QWidget *reviewStars(int rating, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int position = 1; position <= 5; ++position) {
        auto *star = new QLabel(row);
        star->setPixmap(AppIcons::glyphPixmap(position <= rating ? Glyph::kStar : Glyph::kStarOutline, 14,
                                              AppColors::color(AppColors::kAmber)));
        layout->addWidget(star);
    }
    row->setAccessibleName(QStringLiteral("%1 of 5 stars").arg(qBound(0, rating, 5)));
    return row;
}

// The callbacks are copied into the frames, so changing the spec afterwards has no effect on the
// card. An empty onTap gives a card that does not react to clicks or keys.
QWidget *buildHubCard(const HubCardSpec &spec, QWidget *parent)
{
    auto *card =
        new TappableFrame(spec.onTap, QAccessible::Button, spec.name.isEmpty() ? spec.title : spec.name, parent);
    card->setObjectName(QStringLiteral("connectedHubCard"));
    // The selector names the card's id so that the border and background do not spread to the
    // labels inside.
    card->setStyleSheet(QStringLiteral("#connectedHubCard { background: white; border: 1px solid #E6EAF0;"
                                       " border-radius: 12px; }"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(plainLabel(spec.title, bodyStyle(15, QFont::Bold), card), 1);
    // Tests whether a rating is present, not its value: 0 still draws the row of outlines.
    if (spec.stars)
        titleRow->addWidget(reviewStars(*spec.stars, card), 0, Qt::AlignTop);
    layout->addLayout(titleRow);
    if (!spec.subtitle.isEmpty())
        layout->addWidget(
            plainLabel(spec.subtitle, bodyStyle(13, QFont::Normal, AppColors::color(AppColors::kSlate)), card));

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    if (!spec.metaLeft.isEmpty()) {
        auto *left = plainLabel(spec.metaLeft, bodyStyle(12, QFont::Bold, AppColors::color(AppColors::kNavy)), card);
        // plainLabel() turns wrapping on, which would let this short text break over several lines
        // beside its neighbours.
        left->setWordWrap(false);
        // With its own action the text gets a frame of its own inside the card, so it can take the
        // focus and is announced as a link.
        if (spec.onMetaLeftTap) {
            left->setObjectName(QStringLiteral("connectedMetaLeft"));
            QFont font = left->font();
            font.setUnderline(true);
            left->setFont(font);
            auto *link = new TappableFrame(spec.onMetaLeftTap, QAccessible::Link, spec.metaLeft, card);
            auto *linkLayout = new QHBoxLayout(link);
            linkLayout->setContentsMargins(0, 0, 0, 0);
            linkLayout->addWidget(left);
            bottom->addWidget(link);
        } else {
            bottom->addWidget(left);
        }
    }
    // The separator needs a text on both sides.
    if (!spec.metaLeft.isEmpty() && !spec.metaRight.isEmpty())
        bottom->addWidget(
            plainLabel(QStringLiteral(" · "), bodyStyle(12, QFont::Normal, AppColors::color(AppColors::kGrey)), card));
    if (!spec.metaRight.isEmpty())
        bottom->addWidget(
            plainLabel(spec.metaRight, bodyStyle(12, QFont::Normal, AppColors::color(AppColors::kGrey)), card));
    // Pushes the icon or action label to the right edge.
    bottom->addStretch(1);
    // The play icon wins over an action label; with neither, the corner stays empty.
    if (spec.playIcon) {
        auto *play = new QLabel(card);
        play->setPixmap(AppIcons::glyphPixmap(kPlayGlyph, 16, AppColors::color(AppColors::kNavy)));
        bottom->addWidget(play);
    } else if (!spec.actionLabel.isEmpty()) {
        bottom->addWidget(
            plainLabel(spec.actionLabel, bodyStyle(12, QFont::Bold, AppColors::color(AppColors::kNavy)), card));
    }
    layout->addLayout(bottom);
    return card;
}

// The key decides which fields are read, and any key but "reviews" and "posts" is treated as a
// listing. A review by Ann rated 4 gives "Ann · 4/5". For a listing the price is appended as its
// raw text after "ETB", not through formatPriceDisplay() as on the hub card.
StackedEntry stackedEntry(const QString &key, const QJsonObject &item)
{
    if (key == QLatin1String("reviews"))
        return {textOf(item, "review_title"),
                textOf(item, "full_name") + QStringLiteral(" · ") + textOf(item, "rating") + QStringLiteral("/5")};
    if (key == QLatin1String("posts"))
        return {textOf(item, "title"), textOf(item, "full_name")};
    QString subtitle = textOf(item, "author_name");
    const QJsonValue price = item.value(QLatin1String("price"));
    if (!price.isUndefined() && !price.isNull())
        subtitle += QStringLiteral(" · ETB ") + asText(price);
    return {textOf(item, "title"), subtitle};
}

// Builds the row first and then wraps it with featureCard(), which receives the tap. The object
// name and accessible name go on the returned card, not on the row inside.
QWidget *buildStackedEntry(const StackedEntry &entry, std::function<void()> onTap, QWidget *parent)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(entry.title, bodyStyle(15, QFont::DemiBold), row));
    if (!entry.subtitle.isEmpty())
        texts->addWidget(
            plainLabel(entry.subtitle, bodyStyle(13, QFont::Normal, AppColors::color(AppColors::kSlate)), row));
    layout->addLayout(texts, 1);
    auto *chevron = new QLabel(row);
    chevron->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 14, AppColors::color(AppColors::kGrey)));
    layout->addWidget(chevron);
    QWidget *card = featureCard(row, std::move(onTap), parent);
    card->setObjectName(QStringLiteral("connectedStackedEntry"));
    // Title and subtitle are joined so that the card is announced as a whole, without a trailing
    // comma when there is no subtitle.
    setFeatureCardName(card,
                       entry.subtitle.isEmpty() ? entry.title : entry.title + QStringLiteral(", ") + entry.subtitle);
    return card;
}

} // namespace kiru
