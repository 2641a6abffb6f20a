/*
 * Draws the bulk sellers list: one clickable card per seller and the gradient header with the
 * totals. The small functions at the top turn a row's optional fields into display text and
 * numbers, each with its own fallback, so the widgets below need not handle missing values again.
 * bulkSellerCard lays out rank, avatar, name, city, prices and book count in one row, and leaves
 * out the rank or prices when there are none. The page computes the header's totals with
 * bulkSellersCount and bulkSellersBooks, then passes them in as plain numbers.
 */
#include "features/bulk_sellers/presentation/widgets/bulk_seller_card.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/utils/text_format.h"
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "features/community/presentation/frames/programme_page_frame.h"

namespace kiru {

namespace {

constexpr qreal kAvatarRadius = 26;
constexpr int kRankWidth = 28;
// Ranks from 1 up to this one get the amber frame, the shadow and the navy rank number.
constexpr int kTopRank = 3;

// `alpha` runs from 0 to 1 and replaces whatever opacity the colour had, so 0.75 on white gives
// white at three quarters.
QColor withAlpha(QRgb rgb, float alpha)
{
    QColor color = AppColors::color(rgb);
    color.setAlphaF(alpha);
    return color;
}

// The labels' object names grow from the chip's: "bulkSellersBooks" yields "bulkSellersBooksValue"
// and "bulkSellersBooksLabel". Renaming a chip renames those too.
QWidget *statChip(const QString &value, const QString &label, const QString &objectName)
{
    auto *chip = new QWidget;
    chip->setObjectName(objectName);
    auto *column = new QVBoxLayout(chip);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(programmeLabel(value, bodyStyle(20, QFont::Bold, AppColors::color(AppColors::kCountdownAmber)),
                                     objectName + QStringLiteral("Value")));
    TextStyle small = bodyStyle(10, QFont::DemiBold, withAlpha(0xFFFFFFFF, 0.75F));
    small.letterSpacing = 0.6;
    QLabel *caption = programmeLabel(label.toUpper(), small, objectName + QStringLiteral("Label"));
    caption->setWordWrap(false);
    column->addWidget(caption);
    return chip;
}

QWidget *avatarFor(const CommunityListItemEntity &seller, const QString &name)
{
    auto *avatar = new KiruNetworkAvatar(kAvatarRadius);
    avatar->setObjectName(QStringLiteral("bulkSellerAvatar"));
    // The initial is the name's first character in upper case, so "almaz" gives "A". A missing
    // title has already become "Seller" in bulkSellerCard, so "?" appears only for a title that is
    // present but empty.
    auto *initial = new QLabel(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
    initial->setTextFormat(Qt::PlainText);
    initial->setAlignment(Qt::AlignCenter);
    applyTextStyle(initial, bodyStyle(20, QFont::Bold, AppColors::color(AppColors::kNavy)));
    avatar->setChild(initial);
    avatar->setUrl(seller.imageUrl.value_or(QString()));
    return avatar;
}

} // namespace

// The maximum decides whether there is a price at all: at 0 or missing, the result is empty even
// with a minimum. Otherwise 200 and 500 give both numbers, 200 and 200 give "From" with the 200,
// and a missing minimum with 500 gives "From" with the 500. The two values are not reordered.
QString bulkSellerPriceRange(const CommunityListItemEntity &seller)
{
    const double min = seller.minPrice.value_or(0.0);
    const double max = seller.maxPrice.value_or(0.0);
    if (max <= 0)
        return QString();
    if (min > 0 && min != max)
        return groupedNumber(min) + QStringLiteral(" – ") + groupedNumber(max) + QStringLiteral(" ETB");
    if (min > 0)
        return QStringLiteral("From ") + groupedNumber(min) + QStringLiteral(" ETB");
    return QStringLiteral("From ") + groupedNumber(max) + QStringLiteral(" ETB");
}

QString bulkSellerBookCount(const CommunityListItemEntity &seller)
{
    return groupedNumber(seller.bookCount.value_or(0), 0);
}

QString bulkSellerBookWord(const CommunityListItemEntity &seller)
{
    // Only exactly 1 takes the singular; 0 and a missing count both read "books".
    return seller.bookCount.value_or(0) == 1 ? QStringLiteral("book") : QStringLiteral("books");
}

int bulkSellersCount(std::optional<int> totalSellers, const QList<CommunityListItemEntity> &rows)
{
    // The service's total wins even when it differs from the number of rows: a total of 40 with 25
    // rows gives 40, and no total gives 25.
    return totalSellers.value_or(int(rows.size()));
}

int bulkSellersBooks(std::optional<int> totalBooks, const QList<CommunityListItemEntity> &rows)
{
    // A total of 0 is still a total and is returned as such; the sum is used only when the value
    // is absent. Rows with 5, no count and 12 add up to 17.
    if (totalBooks)
        return *totalBooks;
    int sum = 0;
    for (const CommunityListItemEntity &row : rows)
        sum += row.bookCount.value_or(0);
    return sum;
}

// Returns a card without a parent, which the caller has to place in a layout or otherwise own.
// `onOpen` must hold a callable target, as it is called without a check.
QWidget *bulkSellerCard(const CommunityListItemEntity &seller, std::function<void()> onOpen)
{
    const int rank = seller.rank.value_or(0);
    // The lower bound matters because a missing rank becomes 0, which would otherwise pass as one
    // of the top ranks.
    const bool top = rank >= 1 && rank <= kTopRank;
    const QColor grey = AppColors::color(AppColors::kSlate);
    const QColor navy = AppColors::color(AppColors::kNavy);

    auto *card = new TileButton;
    card->setObjectName(QStringLiteral("bulkSellerCard"));
    card->setProperty("topRank", top);
    card->setFrame(top ? withAlpha(AppColors::kAmber, 0.55F) : AppColors::color(AppColors::kHairline), 1, Qt::white);
    if (top) {
        auto *shadow = new QGraphicsDropShadowEffect(card);
        shadow->setBlurRadius(6);
        shadow->setOffset(0, 1.5);
        shadow->setColor(QColor(0, 0, 0, 40));
        // The card takes ownership of the effect, so it needs no cleanup here.
        card->setGraphicsEffect(shadow);
    }
    QObject::connect(card, &TileButton::clicked, card, [onOpen] { onOpen(); });

    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, Spacing::kMd);
    row->setSpacing(Spacing::kMd);
    // Without a rank the label is left out and the avatar moves to the left edge, so ranked and
    // unranked cards don't line up.
    if (rank > 0) {
        QLabel *label = programmeLabel(QStringLiteral("#") + QString::number(rank),
                                       bodyStyle(12, QFont::Bold, top ? navy : grey), QStringLiteral("bulkSellerRank"));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(kRankWidth);
        row->addWidget(label);
    }
    const QString name = seller.title.value_or(QStringLiteral("Seller"));
    row->addWidget(avatarFor(seller, name));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    auto *nameLabel = new VerifiedName;
    nameLabel->setObjectName(QStringLiteral("bulkSellerName"));
    nameLabel->setTextStyle(playfairTitle(16, AppColors::color(AppColors::kInk)));
    // The bookstore flag takes precedence over any badge in the row. The literal is wrapped in an
    // optional so that both branches of the conditional have the same type.
    nameLabel->setName(name, seller.isVerifiedBookstore ? std::optional<QString>(QStringLiteral("bookstore"))
                                                        : seller.verificationBadge);
    texts->addWidget(nameLabel);
    // Trimming first makes a city of nothing but spaces count as not specified.
    const QString city = seller.city.value_or(QString()).trimmed();
    texts->addWidget(programmeLabel(city.isEmpty() ? QStringLiteral("Not specified") : city,
                                    bodyStyle(12, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                    QStringLiteral("bulkSellerCity")));
    const QString prices = bulkSellerPriceRange(seller);
    if (!prices.isEmpty())
        texts->addWidget(
            programmeLabel(prices, bodyStyle(11, QFont::Normal, grey), QStringLiteral("bulkSellerPrices")));
    // The stretch gives the texts all the spare width, which pushes the count and the chevron to
    // the right edge.
    row->addLayout(texts, 1);

    auto *count = new QVBoxLayout;
    count->setSpacing(0);
    QLabel *number = programmeLabel(bulkSellerBookCount(seller), bodyStyle(18, QFont::ExtraBold, navy),
                                    QStringLiteral("bulkSellerBookCount"));
    number->setAlignment(Qt::AlignRight);
    count->addWidget(number);
    QLabel *word = programmeLabel(bulkSellerBookWord(seller), bodyStyle(10, QFont::Normal, grey),
                                  QStringLiteral("bulkSellerBookWord"));
    word->setAlignment(Qt::AlignRight);
    count->addWidget(word);
    row->addLayout(count);

    auto *chevron = new QLabel;
    chevron->setPixmap(
        AppIcons::glyphIcon(Glyph::kChevronRight, 14, AppColors::color(AppColors::kGrey)).pixmap(14, 14));
    row->addWidget(chevron);
    // Read with its price range, as the card shows it.
    card->setAccessibleName(prices.isEmpty() ? name : name + QStringLiteral(", ") + prices);
    return card;
}

BulkSellersHeader::BulkSellersHeader(const QString &message, int sellers, int books, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bulkSellersHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kLg, Spacing::kXl, Spacing::kLg, Spacing::kLg);
    column->setSpacing(Spacing::kMd);
    QLabel *intro = programmeLabel(message, bodyStyle(14, QFont::Normal, withAlpha(0xFFFFFFFF, 0.85F)),
                                   QStringLiteral("bulkSellersMessage"));
    // Caps the intro at two lines plus 2 px of slack: a line spacing of 19 gives 40. The label
    // must already have its font here, as the cap is measured from it.
    intro->setMaximumHeight(intro->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(intro);
    auto *stats = new QHBoxLayout;
    stats->setSpacing(Spacing::kXl);
    // The caption follows the same number as the value, so 1 reads "Seller" and 0 or 2 "Sellers".
    stats->addWidget(statChip(groupedNumber(sellers, 0),
                              sellers == 1 ? QStringLiteral("Seller") : QStringLiteral("Sellers"),
                              QStringLiteral("bulkSellersSellers")));
    stats->addWidget(
        statChip(groupedNumber(books, 0), QStringLiteral("Books available"), QStringLiteral("bulkSellersBooks")));
    stats->addStretch();
    column->addLayout(stats);
}

void BulkSellersHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradient is built from the current rect on each paint, so it always runs corner to
    // corner after a resize.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, AppColors::color(AppColors::kNavy));
    gradient.setColorAt(1, AppColors::color(AppColors::kHeroBlue));
    painter.fillRect(rect(), gradient);
}

} // namespace kiru

#include "moc_bulk_seller_card.cpp"
