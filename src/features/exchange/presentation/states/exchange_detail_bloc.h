#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/state/state_holder.h"
#include "features/exchange/domain/entities/exchange_entities.h"

namespace kiru {

class CancelExchangeUseCase;
class GetExchangeDetailUseCase;
class MakeExchangeOfferUseCase;

enum class ExchangeDetailStatus { initial, loading, success, failure };

struct ExchangeDetailState {
    ExchangeDetailStatus status = ExchangeDetailStatus::initial;
    std::optional<ExchangeDetailEntity> exchange;
    std::optional<QString> errorMessage;
    // What to tell the user after an offer or a cancel, success or not.
    std::optional<QString> actionMessage;
    bool isActionLoading = false;
    bool cancelled = false;

    // Every field stays unless given, except `errorMessage`, which is the
    // one given; `clearActionMessage` empties the action message.
    struct Changes {
        std::optional<ExchangeDetailStatus> status{};
        std::optional<ExchangeDetailEntity> exchange{};
        std::optional<QString> errorMessage{};
        std::optional<QString> actionMessage{};
        bool clearActionMessage = false;
        std::optional<bool> isActionLoading{};
        std::optional<bool> cancelled{};
    };
    ExchangeDetailState copyWith(Changes changes) const;

    bool operator==(const ExchangeDetailState &) const = default;
};

struct ExchangeDetailLoadRequested {
    int exchangeId = 0;
    bool operator==(const ExchangeDetailLoadRequested &) const = default;
};
struct ExchangeOfferRequested {
    int exchangeId = 0;
    QString offeredTitle;
    bool operator==(const ExchangeOfferRequested &) const = default;
};
struct ExchangeCancelRequested {
    int exchangeId = 0;
    bool operator==(const ExchangeCancelRequested &) const = default;
};
using ExchangeDetailEvent = std::variant<ExchangeDetailLoadRequested, ExchangeOfferRequested, ExchangeCancelRequested>;

// One swap with its two actions. An offer or a cancel never changes the
// status or the loaded swap: both report through `actionMessage`, which each
// action clears first, so two equal answers are two messages.
class ExchangeDetailBloc : public Bloc<ExchangeDetailEvent, ExchangeDetailState> {
public:
    ExchangeDetailBloc(std::shared_ptr<GetExchangeDetailUseCase> getDetail,
                       std::shared_ptr<MakeExchangeOfferUseCase> makeOffer,
                       std::shared_ptr<CancelExchangeUseCase> cancel);

protected:
    void handle(ExchangeDetailEvent event) override;

private:
    QCoro::Task<> onLoad(int exchangeId);
    QCoro::Task<> onOffer(int exchangeId, QString offeredTitle);
    QCoro::Task<> onCancel(int exchangeId);

    std::shared_ptr<GetExchangeDetailUseCase> m_getDetail;
    std::shared_ptr<MakeExchangeOfferUseCase> m_makeOffer;
    std::shared_ptr<CancelExchangeUseCase> m_cancel;
};

} // namespace kiru
