#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/events/domain/repositories/events_repository.h"

namespace kiru {

// The upcoming events and every event.
class GetEventsUseCase : public UseCase<EventsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<EventsListResult>> call() { return m_repository->getEvents(); }
};

} // namespace kiru
