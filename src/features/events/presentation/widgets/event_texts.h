#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/widgets/filters/list_visible_rows.h"
#include "features/events/domain/entities/event_entity.h"

namespace kiru {

// The date line of a card and of the detail chips: "Mar 5, 2025 · 6:05 PM",
// the text as sent when it is no date, none without a start.
std::optional<QString> eventDateLine(const EventEntity &event);

// Where a card says the event is: "Online", else the city, else the
// location; none when all are blank.
std::optional<QString> eventCardPlace(const EventEntity &event);
// Where the detail page says it is: "Online event", else the location,
// else the city.
std::optional<QString> eventDetailPlace(const EventEntity &event);

// The card's price badge: "Free", "ETB 150", or "Tickets" without a price.
QString eventCardPrice(const EventEntity &event);
// The detail page's price chip: "Free entry", "ETB 150", or "Paid".
QString eventDetailPrice(const EventEntity &event);

// The end of an event: its end, else its start; none when neither reads as
// a date-time.
std::optional<QDateTime> eventEnd(const EventEntity &event);
bool eventHasEnded(const EventEntity &event, const QDateTime &now);

// What the search, the filter sheet and the sort read of each event: the
// texts title, city, location and category; the city, else the location,
// for the city criterion.
QList<ListRowFacts> eventRowFacts(const QList<EventEntity> &events);

} // namespace kiru
