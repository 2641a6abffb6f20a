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
    copy.items = newItems ? std::move(*newItems) : QList<CatalogItemEntity>(items);
    copy.errorMessage = std::move(message);
    return copy;
}

CatalogListBloc::CatalogListBloc(std::shared_ptr<GetCatalogListUseCase> getList) : m_getList(std::move(getList)) {}

void CatalogListBloc::handle(CatalogListEvent event)
{
    std::visit([this](auto &request) { load(request.action, request.query, request.path); }, event);
}

QCoro::Task<> CatalogListBloc::load(QString action, KeyValues query, QString path)
{
    if (action.isEmpty())
        co_return;
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    emit(state().copyWith(CatalogListStatus::Loading, action));

    const Result<QList<CatalogItemEntity>> result = co_await m_getList->call(action, path, query);
    if (!ticket.isCurrent())
        co_return;
    if (result.isLeft())
        emit(state().copyWith(CatalogListStatus::Failure, action, std::nullopt, result.left().message));
    else
        emit(state().copyWith(CatalogListStatus::Success, action, result.right()));
}

} // namespace kiru
