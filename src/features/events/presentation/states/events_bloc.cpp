#include "features/events/presentation/states/events_bloc.h"

#include "core/state/settled_reload.h"
#include "features/events/domain/usecases/get_events_use_case.h"

namespace kiru {

EventsBloc::EventsBloc(std::shared_ptr<GetEventsUseCase> getEvents) : m_getEvents(std::move(getEvents)) {}

void EventsBloc::handle(EventsEvent event)
{
    // Both events reload the lists.
    std::visit(Overloaded{
                   [this](EventsLoadRequested &) { onLoad(false); },
                   [this](EventsRefreshRequested &refresh) { onLoad(refresh.quiet); },
               },
               event);
}

QCoro::Task<> EventsBloc::onLoad(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == EventsStatus::success)) {
        EventsState loading = state();
        loading.status = EventsStatus::loading;
        loading.errorMessage.reset();
        emit(loading);
    }

    const Result<EventsListResult> result = co_await m_getEvents->call();
    const auto next = settledReload(
        ticket, result, state(), state().status == EventsStatus::success,
        [](EventsState &shown, const EventsListResult &events) {
            shown.status = EventsStatus::success;
            shown.upcoming = events.upcoming;
            shown.all = events.all;
            shown.errorMessage.reset();
        },
        [](EventsState &shown, const QString &message) {
            shown.status = EventsStatus::failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

} // namespace kiru
