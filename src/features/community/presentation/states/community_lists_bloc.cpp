#include "features/community/presentation/states/community_lists_bloc.h"

#include "core/state/settled_reload.h"
#include "features/community/domain/usecases/get_community_list_use_case.h"

namespace kiru {

CommunityListsBloc::CommunityListsBloc(std::shared_ptr<GetCommunityListUseCase> getList) : m_getList(std::move(getList))
{
}

void CommunityListsBloc::handle(CommunityListsEvent event)
{
    std::visit(Overloaded{
                   [this](CommunityListsLoadRequested &e) { onLoad(e.listType, false); },
                   [this](CommunityListsRefreshRequested &e) { onLoad(e.listType, e.quiet); },
               },
               event);
}

QCoro::Task<> CommunityListsBloc::onLoad(QString listType, bool quiet)
{
    if (listType.isEmpty())
        co_return;
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == CommunityListsStatus::success)) {
        CommunityListsState loading = state();
        loading.status = CommunityListsStatus::loading;
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<CommunityListFeedEntity> result = co_await m_getList->call(listType);
    CommunityListsState done = state();
    done.errorMessage.reset();
    const auto next = settledReload(
        ticket, result, done, state().status == CommunityListsStatus::success,
        [](CommunityListsState &shown, const CommunityListFeedEntity &feed) {
            shown.status = CommunityListsStatus::success;
            shown.items = feed.items;
            if (feed.message)
                shown.message = feed.message;
            if (feed.totalSellers)
                shown.totalSellers = feed.totalSellers;
            if (feed.totalBooks)
                shown.totalBooks = feed.totalBooks;
        },
        [](CommunityListsState &shown, const QString &message) {
            shown.status = CommunityListsStatus::failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

} // namespace kiru
