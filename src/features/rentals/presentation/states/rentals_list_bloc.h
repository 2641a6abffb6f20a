#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/list_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/rentals/domain/entities/rental_entities.h"

namespace kiru {

class GetRentalsUseCase;

enum class RentalsListStatus { initial, loading, success, failure };

struct RentalsListState {
    RentalsListStatus status = RentalsListStatus::initial;
    // Every offer as loaded; the page filters and sorts them.
    QList<RentalListItemEntity> items;
    std::optional<QString> errorMessage;
    // A reload that failed while the offers were shown.
    RefreshNotice refreshNotice;

    bool operator==(const RentalsListState &) const = default;
};

struct RentalsListLoadRequested {
    bool operator==(const RentalsListLoadRequested &) const = default;
};

struct RentalsListRefreshRequested {
    bool quiet = false; // no loading view over the offers shown
    bool operator==(const RentalsListRefreshRequested &) const = default;
};

using RentalsListEvent = std::variant<RentalsListLoadRequested, RentalsListRefreshRequested>;

// The public list of rental offers, loaded whole. A failed load keeps the
// items loaded before. Loads settle as reloads of one list: an older answer
// is dropped only once a newer one succeeded, and a failure while offers
// are shown keeps them and reports its message.
class RentalsListBloc : public ListHolder<RentalsListEvent, RentalsListState> {
public:
    explicit RentalsListBloc(std::shared_ptr<GetRentalsUseCase> getRentals);

protected:
    void handle(RentalsListEvent event) override;

private:
    std::shared_ptr<GetRentalsUseCase> m_getRentals;
};

} // namespace kiru
