#pragma once

#include <QString>
#include <functional>

#include "features/auctions/domain/entities/auction_entity.h"

class QPushButton;
class QWidget;

namespace kiru {

// An amount in birr without decimals (halves away from zero).
QString wholeBirr(double amount);

// "Highest: 250 ETB · start 250 · active": the highest bid ("—" when not
// above 0), the starting price when there is one, then the status (nothing
// after the last separator without one).
QString auctionPriceLine(const AuctionEntity &auction);

// "3 bidders" (the same word for one); empty for none.
QString auctionBiddersText(const AuctionEntity &auction);

// One auction as a feature card: the cover, the title, author, price line,
// end date, bidders and the user's own bid, and the "Bid" button, which
// `bidButton` receives.
QWidget *auctionTile(const AuctionEntity &auction, std::function<void()> onBid, QPushButton **bidButton);

} // namespace kiru
