/*
 * Passes a list type on to the lists repository and returns its task unchanged; a type the service
 * does not know is not filtered out here.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/community/domain/repositories/community_lists_repository.h"

namespace kiru {

// One community list ("bulk_sellers" or "donate_books").
class GetCommunityListUseCase : public UseCase<CommunityListsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<CommunityListFeedEntity>> call(QString listType)
    {
        return m_repository->getCommunityList(std::move(listType));
    }
};

} // namespace kiru
