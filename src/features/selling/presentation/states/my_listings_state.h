#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/selling/domain/entities/seller_listing_entity.h"

namespace kiru {

enum class MyListingsStatus { Initial, Loading, Success, Failure };

struct MyListingsState {
    MyListingsStatus status = MyListingsStatus::Initial;
    QList<SellerListingEntity> items;     // in the web service's order
    std::optional<QString> errorMessage;  // of a failed load
    std::optional<QString> actionMessage; // result of the last "mark sold"
    bool isActionLoading = false;         // a "mark sold" is running
    RefreshNotice refreshNotice;          // a reload that failed while listings were shown

    bool operator==(const MyListingsState &) const = default;
};

struct MyListingsLoadRequested {
    bool operator==(const MyListingsLoadRequested &) const = default;
};

struct MyListingsRefreshRequested {
    bool quiet = false; // no loading view over the listings shown
    bool operator==(const MyListingsRefreshRequested &) const = default;
};

struct MyListingsMarkSoldRequested {
    int bookId = 0;
    bool operator==(const MyListingsMarkSoldRequested &) const = default;
};

using MyListingsEvent = std::variant<MyListingsLoadRequested, MyListingsRefreshRequested, MyListingsMarkSoldRequested>;

} // namespace kiru
