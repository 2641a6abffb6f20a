/*
 * Builds the contents of a public profile's three tabs from the entities it is given: posts and
 * reviews as columns of cards, listings as a grid. The build functions return widgets without a
 * parent, so the caller must place or own them; with nothing to list they return a message
 * instead. Small text functions turn content, price and average into display strings, which the
 * cards then show. Taps work from an id copied out of the entity, so the entities need not outlive
 * the build call. The grid places its cards by hand: its height answer and its placing use the
 * same arithmetic and must change together.
 */
#include "features/users/presentation/widgets/public_profile_tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/navigation/navigation_helpers.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_layout.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/images/kiru_network_image.h"

namespace kiru {

namespace {

constexpr int kPreviewLength = 160;
constexpr int kProfileGridGap = 12;
constexpr qreal kProfileCellRatio = 0.58; // width to height
constexpr int kProfileStarSize = 14;

// Labels start without a parent; the layout they are added to gives them one. Plain text format
// matters because titles, names and reviews are written by users: with QLabel's automatic
// detection, text that looks like markup would be rendered as rich text.
QLabel *profileTabLabel(const QString &text, const TextStyle &style, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

QWidget *profileTabEmpty(const QString &message)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 48, 0, 0);
    column->addWidget(new EmptyView(message));
    // The stretch takes the spare height, so the message stays 48 below the top in a tall tab.
    column->addStretch();
    return box;
}

// A padded column of cards, 12 apart (10 for reviews).
QVBoxLayout *profileTabColumn(QWidget *box, int spacing)
{
    // Constructing the layout with the box installs it there, so the box must not have a layout
    // yet.
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kLg);
    column->setSpacing(spacing);
    return column;
}

// A post's picture: square, as wide as its card.
class ProfilePostPicture : public KiruNetworkImage {
public:
    ProfilePostPicture()
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kProfilePostPictureStart);
    }

protected:
    // The width comes from the card's layout and the height follows it. Setting the height causes
    // a second resize, which finds both sides equal and stops: at 320 by 260 the height becomes
    // 320, and the next event changes nothing.
    void resizeEvent(QResizeEvent *event) override
    {
        KiruNetworkImage::resizeEvent(event);
        if (height() != width())
            setFixedHeight(width());
    }

private:
    static constexpr int kProfilePostPictureStart = 260; // until the card has its width
};

// Stacks title, picture, preview and counts. Picture and preview are left out when they have
// nothing to show, so no empty gap remains; title and counts are present on every card.
QWidget *profilePostCard(const PublicProfilePostEntity &post)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    column->addWidget(profileTabLabel(post.title, playfairTitle(17, AppColors::color(AppColors::kNavy)),
                                      QStringLiteral("profilePostTitle")));
    if (post.imageUrl && !post.imageUrl->isEmpty()) {
        auto *image = new ProfilePostPicture;
        image->setObjectName(QStringLiteral("profilePostImage"));
        image->setUrl(*post.imageUrl);
        image->setFit(ImageFit::cover);
        image->setBorderRadius(8);
        column->addWidget(image);
    }
    // Missing content is read as an empty string, which gives an empty preview and therefore no
    // label.
    const QString preview = publicProfilePostPreview(post.content.value_or(QString()));
    if (!preview.isEmpty())
        column->addWidget(profileTabLabel(preview, openSansBody(AppColors::color(AppColors::kInk)),
                                          QStringLiteral("profilePostPreview")));
    column->addWidget(
        profileTabLabel(QStringLiteral("%1 likes · %2 comments").arg(post.likesCount).arg(post.commentsCount),
                        bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                        QStringLiteral("profilePostCounts")));
    return content;
}

} // namespace

// White space is collapsed before the length is measured, so line breaks and indentation do not
// use up the limit. The ends are not trimmed: leading white space remains as one space.
QString publicProfilePostPreview(const QString &content)
{
    // Static, so the pattern is built once and shared by later calls.
    static const QRegularExpression kBlankRuns(QStringLiteral("\\s+"));
    QString collapsed = content;
    collapsed.replace(kBlankRuns, QStringLiteral(" "));
    // The length counts QString's UTF-16 units. Text of 160 stays whole; text of 161 is cut to 160
    // and gains the ellipsis, which again makes 161.
    if (collapsed.size() > kPreviewLength)
        return collapsed.left(kPreviewLength) + QStringLiteral("\u2026");
    return collapsed;
}

// A price that exactWholeNumber gives no value for is treated like a missing one, so the card
// shows no price rather than a rounded one. The locale is fixed to US English: 25000 reads
// "25,000" whatever the system's language.
std::optional<QString> publicProfilePriceText(std::optional<double> price, bool isNegotiable)
{
    if (!price)
        return std::nullopt;
    const std::optional<qint64> whole = exactWholeNumber(*price);
    if (!whole)
        return std::nullopt;
    const QString number = QLocale(QLocale::English, QLocale::UnitedStates).toString(*whole);
    return number + (isNegotiable ? QStringLiteral(" ETB · Negotiable") : QStringLiteral(" ETB"));
}

QString publicProfileDealReviewsHeading(std::optional<double> avgRating)
{
    if (!avgRating)
        return QStringLiteral("Marketplace reviews");
    // One decimal, rounded: 4.26 reads "4.3". QString::number ignores the system locale, so the
    // separator is a point.
    return QStringLiteral("Marketplace reviews · ") + QString::number(*avgRating, 'f', 1) + QStringLiteral(" avg");
}

// The accessible name uses the clamped count, so what is read aloud agrees with what is painted.
// The fixed size policy keeps layouts from stretching the widget beyond its size hint.
ProfileStars::ProfileStars(int rating, QWidget *parent) : QWidget(parent), m_rating(rating)
{
    setObjectName(QStringLiteral("profileStars"));
    setAccessibleName(QStringLiteral("%1 of 5 stars").arg(filledCount()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Limits the stored rating to the five stars there are: 7 fills five and -1 fills none.
int ProfileStars::filledCount() const
{
    return std::clamp(m_rating, 0, 5);
}

QSize ProfileStars::sizeHint() const
{
    // Five stars of 14 with four gaps of 2 give 78 by 14. The gap of 2 is repeated in the painting
    // step below and must match it.
    return QSize(5 * kProfileStarSize + 4 * 2, kProfileStarSize);
}

void ProfileStars::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap filled = AppIcons::glyphPixmap(Glyph::kStar, kProfileStarSize, AppColors::color(AppColors::kAmber));
    const QPixmap empty = AppIcons::glyphPixmap(Glyph::kStar, kProfileStarSize, AppColors::color(AppColors::kHairline));
    // Stars start at 0, 16, 32, 48 and 64, so the last ends at 78, the hinted width. With a rating
    // of 3, indexes 0 to 2 are filled and 3 and 4 use the hairline colour.
    for (int i = 0; i < 5; ++i)
        painter.drawPixmap(i * (kProfileStarSize + 2), 0, i < filledCount() ? filled : empty);
}

// Creates one card per book as a direct child, in list order; the index in m_cards later decides
// the cell. No layout is installed, so cards get their geometry in resizeEvent. The
// height-for-width policy tells the surrounding layout that the height depends on the width it
// grants.
ProfileBooksGrid::ProfileBooksGrid(const QList<PublicProfileBookEntity> &books, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("profileBooksGrid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const PublicProfileBookEntity &book : books) {
        auto *card = new CatalogBookCard(this);
        CatalogCardData data;
        data.title = book.title;
        data.subtitle = book.authorName;
        data.meta = book.locationCity;
        data.imageUrl = book.coverUrl;
        data.badge = book.category;
        data.price = publicProfilePriceText(book.price, book.isNegotiable);
        card->setData(data);
        // Copied out because the tap happens later, when the list behind the book reference may be
        // gone.
        const int bookId = book.bookId;
        card->setOnTap([card, bookId] { appPush(card, QStringLiteral("/books/%1").arg(bookId)); });
        m_cards.append(card);
    }
}

// At least one column, since the result is used as a divisor. The count is asked for this widget
// and does not depend on the width passed to heightForWidth.
int ProfileBooksGrid::columns() const
{
    return std::max(1, catalogGridCrossAxisCount(this));
}

// Takes the outer margins and the gaps between columns off the width, then derives the cell height
// from the ratio. For 600 wide, two columns and five books: cells are (600 - 24 - 12) / 2 = 282
// wide and 487 high, in three rows, giving 24 + 3 * 487 + 2 * 12 = 1509. Without books only the
// margins remain, 24.
int ProfileBooksGrid::heightForWidth(int width) const
{
    const int cols = columns();
    const int cellWidth = std::max(1, (width - 2 * kProfileGridGap - (cols - 1) * kProfileGridGap) / cols);
    const int cellHeight = int(std::ceil(cellWidth / kProfileCellRatio));
    // Division rounded up, so a partly filled last row still gets its height: five cards in two
    // columns make (5 + 1) / 2 = 3 rows.
    const int rows = int((m_cards.size() + cols - 1) / cols);
    return 2 * kProfileGridGap + rows * cellHeight + std::max(0, rows - 1) * kProfileGridGap;
}

QSize ProfileBooksGrid::sizeHint() const
{
    // 600 is a nominal width; once the layout grants a real one, heightForWidth gives the height.
    return QSize(600, heightForWidth(600));
}

// Places the cards row by row with the same cell size as heightForWidth. With two columns and
// cells of 282 by 487, the card at index 4 goes to row 2, column 0, at x 12 and y 12 + 2 * 499 =
// 1010.
void ProfileBooksGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int cols = columns();
    const int cellWidth = std::max(1, (width() - 2 * kProfileGridGap - (cols - 1) * kProfileGridGap) / cols);
    const int cellHeight = int(std::ceil(cellWidth / kProfileCellRatio));
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const int row = int(i / cols);
        const int col = int(i % cols);
        m_cards[i]->setGeometry(kProfileGridGap + col * (cellWidth + kProfileGridGap),
                                kProfileGridGap + row * (cellHeight + kProfileGridGap), cellWidth, cellHeight);
    }
    // The height may have been granted for another column count or width. updateGeometry makes the
    // parent layout ask again; the check avoids a needless layout pass when the height already
    // fits.
    if (height() != heightForWidth(width()))
        updateGeometry();
}

QWidget *buildPublicProfilePostsTab(const QList<PublicProfilePostEntity> &posts)
{
    if (posts.isEmpty())
        return profileTabEmpty(QStringLiteral("No posts yet"));
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("profilePostsTab"));
    QVBoxLayout *column = profileTabColumn(box, Spacing::kMd);
    for (const PublicProfilePostEntity &post : posts) {
        // The content is built before its card because the tap action uses it as the widget to
        // navigate from.
        QWidget *content = profilePostCard(post);
        const int postId = post.postId;
        QWidget *card =
            featureCard(content, [content, postId] { appPush(content, QStringLiteral("/posts/%1").arg(postId)); });
        card->setObjectName(QStringLiteral("profilePostCard"));
        setFeatureCardName(card, post.title);
        column->addWidget(card);
    }
    // Keeps a few short cards at the top instead of spreading them over the tab.
    column->addStretch();
    return box;
}

QWidget *buildPublicProfileBooksTab(const QList<PublicProfileBookEntity> &books)
{
    if (books.isEmpty())
        return profileTabEmpty(QStringLiteral("No books listed yet"));
    return new ProfileBooksGrid(books);
}

namespace {

// Shows the stars, the quoted text if there is one, and a button that leads to the reviewer. Only
// that button reacts to a tap; the card itself is made without a tap action.
QWidget *profileDealReviewCard(const PublicProfileDealReviewEntity &review)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    column->addWidget(new ProfileStars(review.rating), 0, Qt::AlignLeft);
    if (review.reviewText && !review.reviewText->isEmpty())
        column->addWidget(profileTabLabel(QLatin1Char('"') + *review.reviewText + QLatin1Char('"'),
                                          openSansBody(AppColors::color(AppColors::kInk)),
                                          QStringLiteral("dealReviewText")));

    // An empty flat button serves as the tappable row: avatar and labels sit in a layout inside it
    // and let mouse events through, so a click on them reaches the button.
    auto *reviewer = new QPushButton;
    reviewer->setObjectName(QStringLiteral("dealReviewer"));
    reviewer->setFlat(true);
    reviewer->setStyleSheet(QStringLiteral("QPushButton#dealReviewer { border: none; background: transparent; "
                                           "text-align: left; padding: 0; }"));
    auto *row = new QHBoxLayout(reviewer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kSm);
    auto *avatar = new KiruNetworkAvatar(16);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Trimmed for the initial only: " anna" gives "A", and a missing or blank name gives "?".
    const QString name = review.reviewerName.value_or(QString()).trimmed();
    auto *initial = profileTabLabel(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(),
                                    bodyStyle(TextSize::kBody, QFont::Bold, AppColors::color(AppColors::kNavy)),
                                    QStringLiteral("dealReviewerInitial"));
    initial->setAlignment(Qt::AlignCenter);
    avatar->setChild(initial);
    if (review.reviewerImage)
        avatar->setUrl(*review.reviewerImage);
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    auto *shownName = profileTabLabel(review.reviewerName.value_or(QStringLiteral("Member")),
                                      bodyStyle(TextSize::kSmall, QFont::Bold, AppColors::color(AppColors::kNavy)),
                                      QStringLiteral("dealReviewerName"));
    shownName->setAttribute(Qt::WA_TransparentForMouseEvents);
    names->addWidget(shownName);
    if (review.bookTitle) {
        auto *title = profileTabLabel(*review.bookTitle,
                                      bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                      QStringLiteral("dealReviewBook"));
        // Undoes the wrapping that profileTabLabel switches on, so the book title stays on one
        // line.
        title->setWordWrap(false);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        names->addWidget(title);
    }
    row->addLayout(names, 1);
    // A QPushButton takes its size hint from its own text and icon, not from a layout inside it,
    // so the row needs an explicit height.
    reviewer->setMinimumHeight(36);
    reviewer->setAccessibleName(review.reviewerName.value_or(QStringLiteral("Member")));
    const int reviewerId = review.reviewerId;
    // An id below 1 leads to no profile. The disabled button emits no click, so
    // openPublicUserProfile is not reached with such an id.
    reviewer->setEnabled(reviewerId >= 1);
    reviewer->setCursor(reviewerId >= 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QObject::connect(reviewer, &QPushButton::clicked, reviewer,
                     [reviewer, reviewerId] { openPublicUserProfile(reviewer, reviewerId); });
    column->addWidget(reviewer);
    QWidget *card = featureCard(content);
    card->setObjectName(QStringLiteral("dealReviewCard"));
    return card;
}

// Puts the cover beside title, author, stars and excerpt; the whole card opens the review. Author
// and excerpt are left out when missing.
QWidget *profileBookReviewCard(const PublicProfileBookReviewEntity &review)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kMd);
    auto *cover = new KiruNetworkImage;
    cover->setFixedSize(48, 68);
    cover->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cover->setBorderRadius(4);
    cover->setFit(ImageFit::cover);
    // The book glyph is set as fallback only when there is no address to load, on the same 4 pixel
    // corners as the cover.
    if (review.coverUrl && !review.coverUrl->isEmpty()) {
        cover->setUrl(*review.coverUrl);
    } else {
        auto *placeholder = new QLabel;
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setPixmap(AppIcons::glyphPixmap(Glyph::kBook, 18, AppColors::color(AppColors::kCoverPlaceholder)));
        placeholder->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 4px;").arg(AppColors::color(AppColors::kHairline).name()));
        cover->setFallback(placeholder);
    }
    row->addWidget(cover, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::kXs);
    auto *title =
        profileTabLabel(review.bookTitle, bodyStyle(TextSize::kBody, QFont::Bold, AppColors::color(AppColors::kNavy)),
                        QStringLiteral("bookReviewTitle"));
    // Caps the title at two lines, read from the label's metrics after its style was applied: a
    // line spacing of 20 gives 42. Text beyond that is clipped without an ellipsis.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(title);
    if (review.authorName)
        texts->addWidget(
            profileTabLabel(QStringLiteral("by ") + *review.authorName,
                            bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                            QStringLiteral("bookReviewAuthor")));
    // Aligned, so its fixed width does not cap the column's.
    texts->addWidget(new ProfileStars(review.rating), 0, Qt::AlignLeft);
    if (review.excerpt && !review.excerpt->isEmpty()) {
        auto *excerpt = profileTabLabel(*review.excerpt, openSansBody(), QStringLiteral("bookReviewExcerpt"));
        // The same cap for three lines: a spacing of 18 gives 56.
        excerpt->setMaximumHeight(excerpt->fontMetrics().lineSpacing() * 3 + 2);
        texts->addWidget(excerpt);
    }
    row->addLayout(texts, 1);
    const int reviewId = review.reviewId;
    QWidget *card =
        featureCard(content, [content, reviewId] { appPush(content, QStringLiteral("/reviews/%1").arg(reviewId)); });
    card->setObjectName(QStringLiteral("bookReviewCard"));
    setFeatureCardName(card, review.bookTitle);
    return card;
}

QLabel *profileReviewsHeading(const QString &text)
{
    return profileTabLabel(text, playfairTitle(18, AppColors::color(AppColors::kNavy)),
                           QStringLiteral("profileReviewsHeading"));
}

} // namespace

// Reviews received on deals come first, then the book reviews the member wrote. Each section
// brings its heading only when it has entries, so the average appears only above deal reviews; the
// empty message needs both lists to be empty.
QWidget *buildPublicProfileReviewsTab(const PublicUserProfileEntity &profile)
{
    if (profile.dealReviews.isEmpty() && profile.bookReviews.isEmpty())
        return profileTabEmpty(QStringLiteral("No reviews yet"));
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("profileReviewsTab"));
    QVBoxLayout *column = profileTabColumn(box, 10);
    if (!profile.dealReviews.isEmpty()) {
        column->addWidget(profileReviewsHeading(publicProfileDealReviewsHeading(profile.avgRating)));
        for (const PublicProfileDealReviewEntity &review : profile.dealReviews)
            column->addWidget(profileDealReviewCard(review));
        column->addSpacing(Spacing::kSm);
    }
    if (!profile.bookReviews.isEmpty()) {
        column->addWidget(profileReviewsHeading(QStringLiteral("Book reviews written")));
        for (const PublicProfileBookReviewEntity &review : profile.bookReviews)
            column->addWidget(profileBookReviewCard(review));
    }
    column->addStretch();
    return box;
}

} // namespace kiru

#include "moc_public_profile_tabs.cpp"
