/*
 * Maps load and refresh events to one call of the base class's load(), giving it the request to
 * run and the way to merge a reply into the state. The constructor tells the base which status
 * values to use.
 */
#include "features/community/presentation/states/community_lists_bloc.h"

#include "features/community/domain/usecases/get_community_list_use_case.h"

namespace kiru {

CommunityListsBloc::CommunityListsBloc(std::shared_ptr<GetCommunityListUseCase> getList)
    : ListHolder({CommunityListsStatus::loading, CommunityListsStatus::success, CommunityListsStatus::failure}),
      m_getList(std::move(getList))
{
}

void CommunityListsBloc::handle(CommunityListsEvent event)
{
    // Works for both event types because each has a `listType`.
    const QString listType = std::visit([](const auto &e) { return e.listType; }, event);
    if (listType.isEmpty())
        return;
    const auto *refresh = std::get_if<CommunityListsRefreshRequested>(&event);
    // `refresh` is null for a plain load, which is therefore not quiet. The request captures
    // copies, so it depends on neither the event nor this object.
    load(
        refresh && refresh->quiet, [getList = m_getList, listType] { return getList->call(listType); },
        [](CommunityListsState &shown, const CommunityListFeedEntity &feed) {
            shown.items = feed.items;
            if (feed.message)
                shown.message = feed.message;
            if (feed.totalSellers)
                shown.totalSellers = feed.totalSellers;
            if (feed.totalBooks)
                shown.totalBooks = feed.totalBooks;
        });
}

} // namespace kiru
