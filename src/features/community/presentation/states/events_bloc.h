#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/community/presentation/states/events_state.h"

namespace kiru {

class GetEventsUseCase;

// The events list. A load and a refresh are one thing; the newest one's
// answer wins.
class EventsBloc : public Bloc<EventsEvent, EventsState> {
public:
    explicit EventsBloc(std::shared_ptr<GetEventsUseCase> getEvents);

protected:
    void handle(EventsEvent event) override;

private:
    QCoro::Task<> onLoad();

    std::shared_ptr<GetEventsUseCase> m_getEvents;
    int m_loadGeneration = 0;
};

} // namespace kiru
