#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/community/domain/entities/community_list_entity.h"

namespace kiru {

// A seller's price line: "150 – 300 ETB", "From 150 ETB" (one price, or no
// minimum), or empty without a maximum above 0. Numbers in the fixed
// English pattern.
QString bulkSellerPriceRange(const CommunityListItemEntity &seller);

// "1,250" and "books", or "1" and "book".
QString bulkSellerBookCount(const CommunityListItemEntity &seller);
QString bulkSellerBookWord(const CommunityListItemEntity &seller);

// The header totals: the service's, else the rows counted and their books
// summed.
int bulkSellersCount(std::optional<int> totalSellers, const QList<CommunityListItemEntity> &rows);
int bulkSellersBooks(std::optional<int> totalBooks, const QList<CommunityListItemEntity> &rows);

// A ranked seller: the rank ("#1".."#3" styled as top cards), the avatar,
// the name with its verification mark, the city, the price range and the
// book count. The whole card runs `onOpen`.
QWidget *bulkSellerCard(const CommunityListItemEntity &seller, std::function<void()> onOpen);

// The navy header of the bulk-sellers list: the introduction and the two
// totals on a diagonal gradient.
class BulkSellersHeader : public QWidget {
    Q_OBJECT
public:
    BulkSellersHeader(const QString &message, int sellers, int books, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kiru
