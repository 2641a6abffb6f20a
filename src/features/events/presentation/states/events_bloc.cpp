/*
 * Turns load and refresh events into one fetch of the upcoming and full lists, which differ only
 * in whether the fetch is quiet.
 */
#include "features/events/presentation/states/events_bloc.h"

#include "features/events/domain/usecases/get_events_use_case.h"

namespace kiru {

EventsBloc::EventsBloc(std::shared_ptr<GetEventsUseCase> getEvents)
    : ListHolder({EventsStatus::loading, EventsStatus::success, EventsStatus::failure}),
      m_getEvents(std::move(getEvents))
{
}

void EventsBloc::handle(EventsEvent event)
{
    // Both events reload the lists.
    const bool quiet = std::visit(Overloaded{
                                      [](EventsLoadRequested &) { return false; },
                                      [](EventsRefreshRequested &refresh) { return refresh.quiet; },
                                  },
                                  event);
    // The first lambda holds its own share of the use case and not `this`, so calling it does not
    // depend on the bloc's member.
    load(
        quiet, [getEvents = m_getEvents] { return getEvents->call(); },
        [](EventsState &shown, const EventsListResult &events) {
            shown.upcoming = events.upcoming;
            shown.all = events.all;
        });
}

} // namespace kiru
