#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/events/presentation/states/events_state.h"

namespace kiru {

class AttendEventUseCase;
class GetEventUseCase;

// One event with the user's attendance. A registration or cancellation
// reports its outcome in `actionMessage` and, when it succeeded, reloads
// the event (its attendance and count change with it).
class EventDetailBloc : public Bloc<EventDetailEvent, EventDetailState> {
public:
    EventDetailBloc(std::shared_ptr<GetEventUseCase> getEvent, std::shared_ptr<AttendEventUseCase> attendEvent);

protected:
    void handle(EventDetailEvent event) override;

private:
    QCoro::Task<> onLoad(int eventId);
    QCoro::Task<> onAttend(int eventId, QString action);

    std::shared_ptr<GetEventUseCase> m_getEvent;
    std::shared_ptr<AttendEventUseCase> m_attendEvent;
    int m_loadGeneration = 0;
};

} // namespace kiru
