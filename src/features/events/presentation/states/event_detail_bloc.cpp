/*
 * Loads one event and sends the user's attendance action, reporting both through emitted states.
 * Each step copies the current state and changes only some fields, so an event already loaded
 * stays in the state during a reload or an action.
 */
#include "features/events/presentation/states/event_detail_bloc.h"

#include "features/events/domain/usecases/attend_event_use_case.h"
#include "features/events/domain/usecases/get_event_use_case.h"

namespace kiru {

EventDetailBloc::EventDetailBloc(std::shared_ptr<GetEventUseCase> getEvent,
                                 std::shared_ptr<AttendEventUseCase> attendEvent)
    : m_getEvent(std::move(getEvent)), m_attendEvent(std::move(attendEvent))
{
}

void EventDetailBloc::handle(EventDetailEvent event)
{
    std::visit(Overloaded{
                   [this](EventDetailLoadRequested &e) { onLoad(e.eventId); },
                   [this](EventAttendRequested &e) { onAttend(e.eventId, std::move(e.action)); },
               },
               event);
}

QCoro::Task<> EventDetailBloc::onLoad(int eventId)
{
    auto self = keepAlive();
    // Only the latest load may report. If load 2 starts while load 1 is waiting, the counter is 2
    // and the reply to load 1 is dropped.
    const int generation = ++m_loadGeneration;
    EventDetailState loading = state();
    loading.status = EventDetailStatus::loading;
    loading.errorMessage.reset();
    loading.actionMessage.reset();
    emit(loading);

    const Result<EventEntity> result = co_await m_getEvent->call(eventId);
    if (generation != m_loadGeneration)
        co_return;
    EventDetailState done = state();
    if (result.isLeft()) {
        done.status = EventDetailStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = EventDetailStatus::success;
        done.event = result.right();
    }
    emit(done);
}

QCoro::Task<> EventDetailBloc::onAttend(int eventId, QString action)
{
    auto self = keepAlive();
    EventDetailState sending = state();
    sending.errorMessage.reset();
    sending.isActionLoading = true;
    sending.actionMessage.reset();
    emit(sending);

    EventAttendParams params{eventId, std::move(action)};
    const Result<QString> result = co_await m_attendEvent->call(std::move(params));
    // Read again after the wait, because a load may have changed the state meanwhile; reusing
    // `sending` would undo that.
    EventDetailState done = state();
    done.errorMessage.reset();
    done.isActionLoading = false;
    // A failed action puts its text here too and leaves the status alone, so the event does not
    // turn into a failed load.
    done.actionMessage = result.isLeft() ? result.left().message : result.right();
    emit(done);
    if (result.isRight())
        add(EventDetailLoadRequested{eventId});
}

} // namespace kiru
