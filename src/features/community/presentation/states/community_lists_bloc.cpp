#include "features/community/presentation/states/community_lists_bloc.h"

#include "features/community/domain/usecases/get_community_list_use_case.h"

namespace kiru {

CommunityListsBloc::CommunityListsBloc(std::shared_ptr<GetCommunityListUseCase> getList) : m_getList(std::move(getList))
{
}

void CommunityListsBloc::handle(CommunityListsEvent event)
{
    std::visit(Overloaded{
                   [this](CommunityListsLoadRequested &e) { onLoad(e.listType); },
                   [this](CommunityListsRefreshRequested &e) { onLoad(e.listType); },
               },
               event);
}

QCoro::Task<> CommunityListsBloc::onLoad(QString listType)
{
    if (listType.isEmpty())
        co_return;
    auto self = keepAlive();
    const int generation = ++m_loadGeneration;
    CommunityListsState loading = state();
    loading.status = CommunityListsStatus::loading;
    loading.errorMessage.reset();
    emit(loading);

    const Result<CommunityListFeedEntity> result = co_await m_getList->call(listType);
    if (generation != m_loadGeneration)
        co_return;
    CommunityListsState done = state();
    done.errorMessage.reset();
    if (result.isLeft()) {
        done.status = CommunityListsStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        const CommunityListFeedEntity &feed = result.right();
        done.status = CommunityListsStatus::success;
        done.items = feed.items;
        if (feed.message)
            done.message = feed.message;
        if (feed.totalSellers)
            done.totalSellers = feed.totalSellers;
        if (feed.totalBooks)
            done.totalBooks = feed.totalBooks;
    }
    emit(done);
}

} // namespace kiru
