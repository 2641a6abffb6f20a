/*
 * Fetches the event lists and publishes loading, then success or failure. Each request takes a
 * number, and its answer counts only while that number is the latest.
 */
#include "features/community/presentation/states/events_bloc.h"

#include "features/community/domain/usecases/get_events_use_case.h"

namespace kiru {

EventsBloc::EventsBloc(std::shared_ptr<GetEventsUseCase> getEvents) : m_getEvents(std::move(getEvents)) {}

void EventsBloc::handle(EventsEvent event)
{
    // Both events reload the lists.
    std::visit([this](auto &) { onLoad(); }, event);
}

QCoro::Task<> EventsBloc::onLoad()
{
    // Held until the coroutine ends, as members are used after the wait.
    auto self = keepAlive();
    const int generation = ++m_loadGeneration;
    EventsState loading = state();
    loading.status = EventsStatus::loading;
    loading.errorMessage.reset();
    emit(loading);

    const Result<EventsListResult> result = co_await m_getEvents->call();
    if (generation != m_loadGeneration)
        co_return;
    EventsState done = state();
    // A failure keeps both earlier lists. Success need not clear `errorMessage`: the loading state
    // did, and overtaken failures never get here.
    if (result.isLeft()) {
        done.status = EventsStatus::failure;
        done.errorMessage = result.left().message;
    } else {
        done.status = EventsStatus::success;
        done.upcoming = result.right().upcoming;
        done.all = result.right().all;
    }
    emit(done);
}

} // namespace kiru
