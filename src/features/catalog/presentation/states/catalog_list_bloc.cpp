/*
 * Loads catalogue rows for an action, path and query, and settles overlapping answers by ticket.
 * Load and refresh events share one coroutine and differ only in the quiet flag. Each answer is
 * judged against the state at the time it arrives, not the state at the time it was asked for.
 */
#include "features/catalog/presentation/states/catalog_list_bloc.h"

#include "features/catalog/domain/usecases/catalog_use_cases.h"

namespace kiru {

CatalogListState CatalogListState::copyWith(CatalogListStatus next, QString nextAction,
                                            std::optional<QList<CatalogItemEntity>> newItems,
                                            std::optional<QString> message) const
{
    CatalogListState copy;
    copy.status = next;
    copy.action = std::move(nextAction);
    // Given items replace the old ones even when the list is empty; only nullopt keeps the rows.
    copy.items = newItems ? std::move(*newItems) : QList<CatalogItemEntity>(items);
    copy.errorMessage = std::move(message);
    copy.refreshNotice = refreshNotice;
    return copy;
}

CatalogListBloc::CatalogListBloc(std::shared_ptr<GetCatalogListUseCase> getList) : m_getList(std::move(getList)) {}

void CatalogListBloc::handle(CatalogListEvent event)
{
    std::visit(
        Overloaded{
            [this](CatalogListLoadRequested &request) { load(request.action, request.query, request.path, false); },
            [this](CatalogListRefreshRequested &request) {
                load(request.action, request.query, request.path, request.quiet);
            },
        },
        event);
}

QCoro::Task<> CatalogListBloc::load(QString action, KeyValues query, QString path, bool quiet)
{
    if (action.isEmpty())
        co_return;
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    // Quiet skips Loading only from Success. After a Failure, or before the first load, even a
    // quiet refresh shows Loading.
    if (!(quiet && state().status == CatalogListStatus::Success))
        emit(state().copyWith(CatalogListStatus::Loading, action));

    const Result<QList<CatalogItemEntity>> result = co_await m_getList->call(action, path, query);
    // Read after the wait. A quiet refresh over shown rows still finds Success here, while a load
    // that emitted Loading finds it only if another one succeeded meanwhile.
    const bool shown = state().status == CatalogListStatus::Success;
    switch (ticket.settle(result.isRight(), shown)) {
    case LatestRequest::Outcome::Drop:
        co_return;
    case LatestRequest::Outcome::ShowContent:
        emit(state().copyWith(CatalogListStatus::Success, action, result.right()));
        break;
    case LatestRequest::Outcome::ShowError:
        // The rows of an earlier load stay in items; the status tells that this load failed.
        emit(state().copyWith(CatalogListStatus::Failure, action, std::nullopt, result.left().message));
        break;
    // Works on a plain copy of the state, so status, rows and action stay and only the notice
    // changes.
    case LatestRequest::Outcome::ShowMessage: {
        CatalogListState kept = state();
        kept.refreshNotice.report(result.left().message);
        emit(kept);
        break;
    }
    }
}

} // namespace kiru
