/*
 * Turns an event's fields into the short texts that cards and the detail page show, and into the
 * facts its list is searched, filtered and sorted by. The card and detail variants read the same
 * fields but differ in wording and in which field wins. The functions keep no state, and start and
 * end go through one parser, so the date line and the ended check agree on what reads as a date.
 */
#include "features/events/presentation/widgets/event_texts.h"

#include <QStringList>

#include "core/utils/server_dates.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

// Whitespace alone counts as blank, but a filled text comes back as sent, untrimmed.
std::optional<QString> filledEventText(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

QString eventPriceText(double price)
{
    return QStringLiteral("ETB ") + eventNumberText(price);
}

} // namespace

std::optional<QString> eventDateLine(const EventEntity &event)
{
    if (!event.eventDate || event.eventDate->isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> start = communityDateTime(event.eventDate);
    return start ? shortDateTimeLabel(*start) : *event.eventDate;
}

std::optional<QString> eventCardPlace(const EventEntity &event)
{
    if (event.isOnline)
        return QStringLiteral("Online");
    if (std::optional<QString> city = filledEventText(event.city))
        return city;
    return filledEventText(event.location);
}

std::optional<QString> eventDetailPlace(const EventEntity &event)
{
    if (event.isOnline)
        return QStringLiteral("Online event");
    const QString place = event.location.value_or(event.city.value_or(QString()));
    return place.isEmpty() ? std::nullopt : std::optional<QString>(place);
}

QString eventCardPrice(const EventEntity &event)
{
    if (event.isFree)
        return QStringLiteral("Free");
    return event.ticketPrice ? eventPriceText(*event.ticketPrice) : QStringLiteral("Tickets");
}

QString eventDetailPrice(const EventEntity &event)
{
    if (event.isFree)
        return QStringLiteral("Free entry");
    return event.ticketPrice ? eventPriceText(*event.ticketPrice) : QStringLiteral("Paid");
}

std::optional<QDateTime> eventEnd(const EventEntity &event)
{
    // An end that is missing or unreadable gives way to the start, so an event with only a start
    // counts as ended once that moment has passed.
    if (std::optional<QDateTime> end = communityDateTime(event.eventEndDate))
        return end;
    return communityDateTime(event.eventDate);
}

bool eventHasEnded(const EventEntity &event, const QDateTime &now)
{
    const std::optional<QDateTime> end = eventEnd(event);
    // Strictly before: an event ending exactly at `now` has not ended, and one without a readable
    // date never counts as ended.
    return end && *end < now;
}

QList<ListRowFacts> eventRowFacts(const QList<EventEntity> &events)
{
    QList<ListRowFacts> rows;
    rows.reserve(events.size());
    for (int i = 0; i < events.size(); ++i) {
        const EventEntity &event = events.at(i);
        QStringList texts{event.title};
        for (const std::optional<QString> &text : {event.city, event.location, event.category}) {
            if (text)
                texts.append(*text);
        }
        ListItemFacts facts;
        facts.price = event.ticketPrice;
        facts.city = event.city ? event.city : event.location;
        facts.isFree = event.isFree;
        facts.isOnline = event.isOnline;
        // The index `i` ties the row to its place in `events`, so the rows hold only for that list
        // in that order.
        rows.append(listRowFacts(i, event.title, std::move(texts), std::move(facts)));
    }
    return rows;
}

} // namespace kiru
