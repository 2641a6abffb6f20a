#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/selling/domain/entities/buyer_interest_entity.h"

namespace kiru {

enum class MyInterestsStatus { Initial, Loading, Success, Failure };

struct MyInterestsState {
    MyInterestsStatus status = MyInterestsStatus::Initial;
    QList<BuyerInterestEntity> items;    // in the web service's order
    std::optional<QString> errorMessage; // of a failed load or removal
    bool isActionLoading = false;        // a removal is running
    RefreshNotice refreshNotice;         // a reload that failed while interests were shown

    bool operator==(const MyInterestsState &) const = default;
};

struct MyInterestsLoadRequested {
    bool quiet = false; // no loading view over the interests shown
    bool operator==(const MyInterestsLoadRequested &) const = default;
};

struct MyInterestsRemoveRequested {
    int bookId = 0;
    bool operator==(const MyInterestsRemoveRequested &) const = default;
};

using MyInterestsEvent = std::variant<MyInterestsLoadRequested, MyInterestsRemoveRequested>;

} // namespace kiru
