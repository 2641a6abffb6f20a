#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/network/failure.h"
#include "core/state/latest_request.h"
#include "core/state/state_holder.h"
#include "features/exchange/domain/entities/exchange_entities.h"
#include "features/exchange/domain/usecases/exchange_use_cases.h"

namespace kiru {

enum class ExchangeListStatus { initial, loading, success, failure };

// The public list and the user's own list hold the same state.
struct ExchangeListState {
    ExchangeListStatus status = ExchangeListStatus::initial;
    QList<ExchangeListItemEntity> items; // of the last successful load
    std::optional<QString> errorMessage;

    // A new status; the items stay unless given, the message is the one given.
    ExchangeListState copyWith(ExchangeListStatus next, std::optional<QList<ExchangeListItemEntity>> newItems = {},
                               std::optional<QString> error = {}) const
    {
        ExchangeListState copy;
        copy.status = next;
        if (newItems)
            copy.items = std::move(*newItems);
        else
            copy.items = items;
        copy.errorMessage = std::move(error);
        return copy;
    }

    bool operator==(const ExchangeListState &) const = default;
};

using ExchangesStatus = ExchangeListStatus;
using ExchangesState = ExchangeListState;
using MyExchangesStatus = ExchangeListStatus;
using MyExchangesState = ExchangeListState;

struct ExchangesLoadRequested {
    bool operator==(const ExchangesLoadRequested &) const = default;
};
struct ExchangesRefreshRequested {
    bool operator==(const ExchangesRefreshRequested &) const = default;
};
using ExchangesEvent = std::variant<ExchangesLoadRequested, ExchangesRefreshRequested>;

struct MyExchangesLoadRequested {
    bool operator==(const MyExchangesLoadRequested &) const = default;
};
struct MyExchangesRefreshRequested {
    bool operator==(const MyExchangesRefreshRequested &) const = default;
};
using MyExchangesEvent = std::variant<MyExchangesLoadRequested, MyExchangesRefreshRequested>;

// A swap list: load and refresh both show loading (the items stay) and then
// the new items, or the failure with the old items kept. The newest load
// wins: the answer of an older one arriving later is dropped.
template <typename Event, typename LoadUseCase> class ExchangeListBloc : public Bloc<Event, ExchangeListState> {
public:
    explicit ExchangeListBloc(std::shared_ptr<LoadUseCase> load) : m_load(std::move(load)) {}

protected:
    void handle(Event) override { onLoad(); }

private:
    QCoro::Task<> onLoad()
    {
        auto self = this->keepAlive();
        const LatestRequest::Ticket ticket = m_loads.start();
        this->emit(this->state().copyWith(ExchangeListStatus::loading));
        const Result<QList<ExchangeListItemEntity>> result = co_await m_load->call();
        if (!ticket.isCurrent())
            co_return;
        if (result.isLeft())
            this->emit(this->state().copyWith(ExchangeListStatus::failure, std::nullopt, result.left().message));
        else
            this->emit(this->state().copyWith(ExchangeListStatus::success, result.right()));
    }

    std::shared_ptr<LoadUseCase> m_load;
    LatestRequest m_loads;
};

// Every swap listing, for the public list.
class ExchangesBloc : public ExchangeListBloc<ExchangesEvent, GetExchangesUseCase> {
public:
    using ExchangeListBloc::ExchangeListBloc;
};

// The signed-in user's own listings.
class MyExchangesBloc : public ExchangeListBloc<MyExchangesEvent, GetMyExchangesUseCase> {
public:
    using ExchangeListBloc::ExchangeListBloc;
};

} // namespace kiru
