#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "core/utils/refresh_notice.h"
#include "features/catalog/domain/entities/catalog_entities.h"

namespace kiru {

class GetNewReleasedUseCase;
class PlaceNewReleaseOrderUseCase;

enum class NewReleasedDetailStatus { Initial, Loading, Success, Failure };

struct NewReleasedDetailState {
    NewReleasedDetailStatus status = NewReleasedDetailStatus::Initial;
    std::optional<NewReleasedEntity> item;
    std::optional<QString> errorMessage; // of the last load
    int id = 0;                          // of the last load
    bool placingOrder = false;
    bool orderPlaced = false;
    std::optional<QString> orderMessage; // the outcome of the last order
    RefreshNotice refreshNotice;         // a reload that failed while the release was shown

    // What a copy changes: fields not given stay, except errorMessage, which
    // is always the one given. orderMessage stays unless given, and goes when
    // clearOrderMessage is set, even when a new one is given.
    struct Changes {
        std::optional<NewReleasedDetailStatus> status{};
        std::optional<NewReleasedEntity> item{};
        std::optional<int> id{};
        std::optional<bool> placingOrder{};
        std::optional<bool> orderPlaced{};
        std::optional<QString> orderMessage{};
        std::optional<QString> errorMessage{};
        bool clearOrderMessage = false;
    };
    NewReleasedDetailState copyWith(Changes changes) const;

    bool operator==(const NewReleasedDetailState &) const = default;
};

struct NewReleasedDetailLoadRequested {
    int id = 0;
    bool operator==(const NewReleasedDetailLoadRequested &) const = default;
};
struct NewReleasedDetailRefreshRequested {
    int id = 0;
    bool operator==(const NewReleasedDetailRefreshRequested &) const = default;
};
struct NewReleasedPlaceOrderRequested {
    NewReleaseOrderParams params;
    bool operator==(const NewReleasedPlaceOrderRequested &) const = default;
};

using NewReleasedDetailEvent =
    std::variant<NewReleasedDetailLoadRequested, NewReleasedDetailRefreshRequested, NewReleasedPlaceOrderRequested>;

// One new release and the order of a signed copy. An id of 0 or below asks
// nothing. Every order attempt clears the last outcome first, so two equal
// failures are two new messages.
class NewReleasedDetailBloc : public Bloc<NewReleasedDetailEvent, NewReleasedDetailState> {
public:
    static QString orderPlacedMessage();

    NewReleasedDetailBloc(std::shared_ptr<GetNewReleasedUseCase> getRelease,
                          std::shared_ptr<PlaceNewReleaseOrderUseCase> placeOrder);

protected:
    void handle(NewReleasedDetailEvent event) override;

private:
    QCoro::Task<> load(int id);
    QCoro::Task<> placeOrder(NewReleaseOrderParams params);

    std::shared_ptr<GetNewReleasedUseCase> m_getRelease;
    std::shared_ptr<PlaceNewReleaseOrderUseCase> m_placeOrder;
    LatestRequest m_loads;
};

} // namespace kiru
