#pragma once

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/events/domain/entities/event_entity.h"

namespace kiru {

// The events as their state holders and the event form see them: every
// operation gives a Failure or its value, and never throws.
class EventsRepository {
public:
    virtual ~EventsRepository() = default;

    // The upcoming events, then every event; a failure of the second
    // request leaves `all` equal to `upcoming`.
    virtual QCoro::Task<Result<EventsListResult>> getEvents() = 0;
    virtual QCoro::Task<Result<EventEntity>> getEvent(int id) = 0;
    // The built-in categories when the reply is refused or names none.
    virtual QCoro::Task<Result<QStringList>> getEventCategories() = 0;
    virtual QCoro::Task<Result<int>> createEvent(EventFormParams params) = 0;
    virtual QCoro::Task<Result<int>> updateEvent(EventFormParams params) = 0;
    virtual QCoro::Task<Result<QString>> attendEvent(EventAttendParams params) = 0;
};

} // namespace kiru
