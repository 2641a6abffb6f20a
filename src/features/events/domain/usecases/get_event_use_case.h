/*
 * Passes an event id to the repository and returns its task unchanged, so a failure arrives inside
 * the Result.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/events/domain/repositories/events_repository.h"

namespace kiru {

// One event.
class GetEventUseCase : public UseCase<EventsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<EventEntity>> call(int eventId) { return m_repository->getEvent(eventId); }
};

} // namespace kiru
