#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/community/presentation/states/community_lists_state.h"

namespace kiru {

class GetCommunityListUseCase;

// One community list, named by every event the page adds ("bulk_sellers" or
// "donate_books"); an event without a list type changes nothing. Loads
// settle as reloads of one list: a failed reload never hides the list shown,
// and a quiet refresh shows no loading state over it.
class CommunityListsBloc : public ListHolder<CommunityListsEvent, CommunityListsState> {
public:
    explicit CommunityListsBloc(std::shared_ptr<GetCommunityListUseCase> getList);

protected:
    void handle(CommunityListsEvent event) override;

    std::shared_ptr<GetCommunityListUseCase> m_getList;
};

} // namespace kiru
