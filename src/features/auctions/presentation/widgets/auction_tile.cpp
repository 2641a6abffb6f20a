/*
 * Builds the card for one auction and the texts on it. The text helpers are plain functions of the
 * entity, and the price line serves both the visible label and the button's spoken description, so
 * the two agree. The tile knows nothing of bidding: a click runs the caller's callback, and the
 * button is handed back so that the caller can disable it.
 */
#include "features/auctions/presentation/widgets/auction_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/images/book_cover_image.h"
#include "features/community/presentation/frames/programme_page_frame.h"

namespace kiru {

namespace {

constexpr int kAuctionCoverWidth = 64;
constexpr qreal kAuctionCoverRadius = 8;

} // namespace

// Gives plain digits without group separators, 1499.5 becoming "1500". The bid dialog also puts
// this text into its editable field, so it has to stay readable as a number.
QString wholeBirr(double amount)
{
    return QString::number(std::llround(amount));
}

QString auctionPriceLine(const AuctionEntity &auction)
{
    // With a highest bid of 0, a starting price of 250 and the status "active", the line reads
    // "Highest: — ETB · start 250 · active".
    QString line = QStringLiteral("Highest: ") +
                   (auction.highestBid > 0 ? wholeBirr(auction.highestBid) : QStringLiteral("—")) +
                   QStringLiteral(" ETB");
    if (auction.startingPrice)
        line += QStringLiteral(" · start ") + wholeBirr(*auction.startingPrice);
    return line + QStringLiteral(" · ") + auction.status.value_or(QString());
}

QString auctionBiddersText(const AuctionEntity &auction)
{
    // A missing count is treated as 0, and a negative one also gives no text.
    const int count = auction.participantsCount.value_or(0);
    return count > 0 ? QStringLiteral("%1 bidders").arg(count) : QString();
}

// The card is returned without being placed in a layout, which is left to the caller. `onBid` must
// hold a function, as calling an empty std::function throws.
QWidget *auctionTile(const AuctionEntity &auction, std::function<void()> onBid, QPushButton **bidButton)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::kMd);

    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("auctionCover"));
    cover->setCoverWidth(kAuctionCoverWidth);
    cover->setRadius(kAuctionCoverRadius);
    cover->setBackground(AppColors::color(AppColors::kHairline));
    cover->setPlaceholderSize(24);
    // Multiplies before dividing: 64 * 7 is 448, and 448 / 5 is 89 in whole numbers. Writing 7 / 5
    // first would give 1 and a square cover.
    cover->setFixedSize(kAuctionCoverWidth, kAuctionCoverWidth * 7 / 5);
    cover->setUrl(auction.imageUrl.value_or(QString()));
    row->addWidget(cover, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    const QColor grey = AppColors::color(AppColors::kSlate);
    texts->addWidget(programmeLabel(auction.title, playfairTitle(16), QStringLiteral("auctionTitle")));
    if (auction.authorName)
        texts->addWidget(programmeLabel(*auction.authorName, bodyStyle(13), QStringLiteral("auctionAuthor")));
    texts->addWidget(
        programmeLabel(auctionPriceLine(auction), bodyStyle(13, QFont::Normal, grey), QStringLiteral("auctionPrices")));
    // Covers both a missing and an empty date, so the dereference below always has a value to
    // read.
    if (!auction.endDate.value_or(QString()).isEmpty())
        texts->addWidget(programmeLabel(QStringLiteral("Ends ") + *auction.endDate, bodyStyle(12, QFont::Normal, grey),
                                        QStringLiteral("auctionEnds")));
    const QString bidders = auctionBiddersText(auction);
    if (!bidders.isEmpty())
        texts->addWidget(programmeLabel(bidders, bodyStyle(12, QFont::Normal, grey), QStringLiteral("auctionBidders")));
    if (auction.userHighestBid)
        texts->addWidget(programmeLabel(
            QStringLiteral("Your bid: ") + wholeBirr(*auction.userHighestBid) + QStringLiteral(" ETB"),
            bodyStyle(13, QFont::DemiBold, AppColors::color(AppColors::kNavy)), QStringLiteral("auctionYourBid")));
    // Takes up the spare height so that the labels stay together at the top when the cover is
    // taller than they are.
    texts->addStretch();
    row->addLayout(texts, 1);

    auto *bid = new QPushButton(AppIcons::glyphIcon(Glyph::kGavel, 14, Qt::white), QStringLiteral("Bid"));
    bid->setObjectName(QStringLiteral("auctionBid"));
    bid->setProperty("kiruVariant", QStringLiteral("primary"));
    bid->setCursor(Qt::PointingHandCursor);
    // Five buttons all read "Bid": each names its auction, and tells its
    // bids.
    bid->setAccessibleName(QStringLiteral("Bid on ") + auction.title);
    bid->setAccessibleDescription(auctionPriceLine(auction));
    // The button is also the context object, so the connection ends with it. The lambda keeps its
    // own copy of the callback, since the parameter is gone after the return.
    QObject::connect(bid, &QPushButton::clicked, bid, [onBid] { onBid(); });
    row->addWidget(bid, 0, Qt::AlignVCenter);
    // A caller that does not need the button may pass null.
    if (bidButton)
        *bidButton = bid;

    QWidget *card = featureCard(content);
    card->setObjectName(QStringLiteral("auctionTile"));
    return card;
}

} // namespace kiru
