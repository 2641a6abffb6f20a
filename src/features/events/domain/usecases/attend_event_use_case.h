#pragma once

#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/events/domain/repositories/events_repository.h"

namespace kiru {

// Registers for an event or cancels it; gives the confirmation text.
class AttendEventUseCase : public UseCase<EventsRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QString>> call(EventAttendParams params) { return m_repository->attendEvent(std::move(params)); }
};

} // namespace kiru
