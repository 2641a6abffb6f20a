#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/community/domain/entities/community_list_entity.h"

namespace kiru {

// The community lists as their state holder sees them: a Failure or the
// list, never a throw.
class CommunityListsRepository {
public:
    virtual ~CommunityListsRepository() = default;

    virtual QCoro::Task<Result<CommunityListFeedEntity>> getCommunityList(QString listType) = 0;
};

} // namespace kiru
