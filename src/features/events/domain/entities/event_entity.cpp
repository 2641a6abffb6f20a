/*
 * Prepares event form data for sending: toFields lists the fields as texts and writes the price
 * through eventNumberText.
 */
#include "features/events/domain/entities/event_entity.h"

#include "core/utils/value_text.h"

namespace kiru {

QString eventNumberText(double value)
{
    QString text = doubleText(value);
    // "150.0" loses its last two characters and becomes "150", while "150.5" does not end in ".0"
    // and stays as it is.
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

KeyValues EventFormParams::toFields() const
{
    const auto flag = [](bool set) { return set ? QStringLiteral("1") : QStringLiteral("0"); };
    KeyValues fields{{QStringLiteral("title"), title},
                     {QStringLiteral("description"), description},
                     {QStringLiteral("event_date"), eventDate}};
    // An empty end date is left out, whereas location and city below are sent even when empty, as
    // long as they are set.
    if (eventEndDate && !eventEndDate->isEmpty())
        fields.append({QStringLiteral("event_end_date"), *eventEndDate});
    fields.append({QStringLiteral("category"), category});
    if (location)
        fields.append({QStringLiteral("location"), *location});
    if (city)
        fields.append({QStringLiteral("city"), *city});
    fields.append({QStringLiteral("is_online"), flag(isOnline)});
    fields.append({QStringLiteral("is_free"), flag(isFree)});
    if (ticketPrice)
        fields.append({QStringLiteral("ticket_price"), eventNumberText(*ticketPrice)});
    return fields;
}

} // namespace kiru
