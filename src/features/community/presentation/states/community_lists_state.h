#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/community/domain/entities/community_list_entity.h"

namespace kiru {

enum class CommunityListsStatus { initial, loading, success, failure };

// One community list as the page shows it. A reply without a message or
// totals keeps the ones the list had.
struct CommunityListsState {
    CommunityListsStatus status = CommunityListsStatus::initial;
    QList<CommunityListItemEntity> items;
    std::optional<QString> message;
    std::optional<QString> errorMessage;
    std::optional<int> totalSellers;
    std::optional<int> totalBooks;
    RefreshNotice refreshNotice; // a reload that failed while the list was shown

    bool operator==(const CommunityListsState &) const = default;
};

struct CommunityListsLoadRequested {
    QString listType;
    bool operator==(const CommunityListsLoadRequested &) const = default;
};

struct CommunityListsRefreshRequested {
    QString listType;
    bool quiet = false; // no loading state over the list shown
    bool operator==(const CommunityListsRefreshRequested &) const = default;
};

using CommunityListsEvent = std::variant<CommunityListsLoadRequested, CommunityListsRefreshRequested>;

} // namespace kiru
