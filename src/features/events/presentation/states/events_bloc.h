#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/events/presentation/states/events_state.h"

namespace kiru {

class GetEventsUseCase;

// The events list. A load and a refresh are one thing, except that a quiet
// refresh shows no loading state over the lists; answers settle as
// reloads of one list, so a failed reload never hides lists already shown.
class EventsBloc : public ListHolder<EventsEvent, EventsState> {
public:
    explicit EventsBloc(std::shared_ptr<GetEventsUseCase> getEvents);

protected:
    void handle(EventsEvent event) override;

    std::shared_ptr<GetEventsUseCase> m_getEvents;
};

} // namespace kiru
