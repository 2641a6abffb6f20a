#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/presales/domain/entities/presale_entities.h"

namespace kiru {

class GetPresaleDetailUseCase;
class GetTermsStatusUseCase;
class PlaceOrderUseCase;

enum class PresaleDetailStatus { initial, loading, success, failure };

// What a copy of the detail state changes besides what it keeps.
struct PresaleDetailChanges {
    std::optional<PresaleDetailStatus> status{};
    std::optional<PresaleEntity> presale{};
    std::optional<bool> termsAccepted{};
    std::optional<bool> placingOrder{};
    std::optional<int> placedOrderId{};
    std::optional<QString> errorMessage{};
    std::optional<QString> orderErrorMessage{};
};

struct PresaleDetailState {
    PresaleDetailStatus status = PresaleDetailStatus::initial;
    std::optional<PresaleEntity> presale;
    bool termsAccepted = false;
    bool placingOrder = false;
    // Set once, in the state that reports the placed order.
    std::optional<int> placedOrderId;
    std::optional<QString> errorMessage;
    std::optional<QString> orderErrorMessage;

    // Status, presale, terms and the busy flag stay unless given; the order
    // id and both messages are the ones given, so each reaches the page once.
    PresaleDetailState copyWith(PresaleDetailChanges changes) const;

    bool operator==(const PresaleDetailState &) const = default;
};

struct PresaleDetailLoadRequested {
    int presaleId = 0;
    bool operator==(const PresaleDetailLoadRequested &) const = default;
};

struct PresaleOrderPlaceRequested {
    PlaceOrderParams params;
    bool operator==(const PresaleOrderPlaceRequested &) const = default;
};

using PresaleDetailEvent = std::variant<PresaleDetailLoadRequested, PresaleOrderPlaceRequested>;

// One presale campaign for a buyer: loads it with the buyer terms status,
// and places an order on it.
class PresaleDetailBloc : public Bloc<PresaleDetailEvent, PresaleDetailState> {
public:
    PresaleDetailBloc(std::shared_ptr<GetPresaleDetailUseCase> getDetail,
                      std::shared_ptr<GetTermsStatusUseCase> getTermsStatus,
                      std::shared_ptr<PlaceOrderUseCase> placeOrder);

protected:
    void handle(PresaleDetailEvent event) override;

private:
    QCoro::Task<> load(int presaleId);
    QCoro::Task<> place(PlaceOrderParams params);

    std::shared_ptr<GetPresaleDetailUseCase> m_getDetail;
    std::shared_ptr<GetTermsStatusUseCase> m_getTermsStatus;
    std::shared_ptr<PlaceOrderUseCase> m_placeOrder;
};

} // namespace kiru
