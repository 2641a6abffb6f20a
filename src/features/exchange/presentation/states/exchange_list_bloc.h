#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

#include "core/network/failure.h"
#include "core/state/list_holder.h"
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
template <typename Event, typename LoadUseCase> class ExchangeListBloc : public ListHolder<Event, ExchangeListState> {
public:
    explicit ExchangeListBloc(std::shared_ptr<LoadUseCase> load)
        : ListHolder<Event, ExchangeListState>(
              {ExchangeListStatus::loading, ExchangeListStatus::success, ExchangeListStatus::failure}),
          m_load(std::move(load))
    {
    }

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
        this->load(
            quiet, [loadItems = m_load] { return loadItems->call(); },
            [](ExchangeListState &shown, const QList<ExchangeListItemEntity> &items) { shown.items = items; });
    }

private:
    std::shared_ptr<LoadUseCase> m_load;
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
