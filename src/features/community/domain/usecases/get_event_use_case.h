/*
 * Forwards an event id to the community repository and returns its task as it is, without checking
 * the id.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/community/domain/repositories/community_repository.h"

namespace kiru {

// One event.
class GetEventUseCase : public UseCase<CommunityRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<EventEntity>> call(int eventId) { return m_repository->getEvent(eventId); }
};

} // namespace kiru
