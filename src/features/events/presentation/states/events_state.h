#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/events/domain/entities/event_entity.h"

namespace kiru {

enum class EventsStatus { initial, loading, success, failure };

// The events list: the upcoming events and every event. A load keeps the
// lists of the one before until its answer replaces them.
struct EventsState {
    EventsStatus status = EventsStatus::initial;
    QList<EventEntity> upcoming;
    QList<EventEntity> all;
    std::optional<QString> errorMessage;
    RefreshNotice refreshNotice; // a reload that failed while the lists were shown

    bool operator==(const EventsState &) const = default;
};

struct EventsLoadRequested {
    bool operator==(const EventsLoadRequested &) const = default;
};

struct EventsRefreshRequested {
    bool quiet = false; // no loading state over the lists shown
    bool operator==(const EventsRefreshRequested &) const = default;
};

using EventsEvent = std::variant<EventsLoadRequested, EventsRefreshRequested>;

enum class EventDetailStatus { initial, loading, success, failure };

// One event and the user's attendance. A failed reload keeps the event.
struct EventDetailState {
    EventDetailStatus status = EventDetailStatus::initial;
    std::optional<EventEntity> event;
    std::optional<QString> errorMessage;
    // The outcome of the last registration or cancellation; cleared when the
    // next action or load starts.
    std::optional<QString> actionMessage;
    bool isActionLoading = false;

    bool operator==(const EventDetailState &) const = default;
};

struct EventDetailLoadRequested {
    int eventId = 0;
    bool operator==(const EventDetailLoadRequested &) const = default;
};

struct EventAttendRequested {
    int eventId = 0;
    QString action; // "register" or "cancel"
    bool operator==(const EventAttendRequested &) const = default;
};

using EventDetailEvent = std::variant<EventDetailLoadRequested, EventAttendRequested>;

} // namespace kiru
