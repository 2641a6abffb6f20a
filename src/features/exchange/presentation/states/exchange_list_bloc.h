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
#include "core/utils/refresh_notice.h"
#include "features/exchange/domain/entities/exchange_entities.h"
#include "features/exchange/domain/usecases/exchange_use_cases.h"

namespace kiru {

enum class ExchangeListStatus { initial, loading, success, failure };

// The public list and the user's own list hold the same state.
struct ExchangeListState {
    ExchangeListStatus status = ExchangeListStatus::initial;
    QList<ExchangeListItemEntity> items; // of the last successful load
    std::optional<QString> errorMessage;
    // A reload that failed while the items were shown.
    RefreshNotice refreshNotice;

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
        copy.refreshNotice = refreshNotice;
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
    bool quiet = false; // no loading view over the items shown
    bool operator==(const ExchangesRefreshRequested &) const = default;
};
using ExchangesEvent = std::variant<ExchangesLoadRequested, ExchangesRefreshRequested>;

struct MyExchangesLoadRequested {
    bool operator==(const MyExchangesLoadRequested &) const = default;
};
struct MyExchangesRefreshRequested {
    bool quiet = false; // no loading view over the items shown
    bool operator==(const MyExchangesRefreshRequested &) const = default;
};
using MyExchangesEvent = std::variant<MyExchangesLoadRequested, MyExchangesRefreshRequested>;

// A swap list: load and refresh both show loading (the items stay in the
// state) and then the new items, or the failure; a quiet refresh keeps the
// items on show meanwhile. Loads settle as reloads of one list: an older
// answer is dropped only once a newer one succeeded, and a failure while
// items are shown keeps them and reports its message.
template <typename Event, typename LoadUseCase> class ExchangeListBloc : public Bloc<Event, ExchangeListState> {
public:
    explicit ExchangeListBloc(std::shared_ptr<LoadUseCase> load) : m_load(std::move(load)) {}

protected:
    void handle(Event event) override
    {
        const bool quiet = std::visit(
            [](const auto &request) {
                if constexpr (requires { request.quiet; })
                    return request.quiet;
                else
                    return false;
            },
            event);
        onLoad(quiet);
    }

private:
    QCoro::Task<> onLoad(bool quiet)
    {
        auto self = this->keepAlive();
        const LatestRequest::Ticket ticket = m_loads.start();
        if (!(quiet && this->state().status == ExchangeListStatus::success))
            this->emit(this->state().copyWith(ExchangeListStatus::loading));
        const Result<QList<ExchangeListItemEntity>> result = co_await m_load->call();
        switch (ticket.settle(result.isRight(), this->state().status == ExchangeListStatus::success)) {
        case LatestRequest::Outcome::Drop:
            co_return;
        case LatestRequest::Outcome::ShowContent:
            this->emit(this->state().copyWith(ExchangeListStatus::success, result.right()));
            break;
        case LatestRequest::Outcome::ShowError:
            this->emit(this->state().copyWith(ExchangeListStatus::failure, std::nullopt, result.left().message));
            break;
        case LatestRequest::Outcome::ShowMessage: {
            ExchangeListState kept = this->state();
            kept.refreshNotice.report(result.left().message);
            this->emit(kept);
            break;
        }
        }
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
