#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/utils/key_values.h"

namespace kiru {

// One community event. Date-times stay the texts the web service sent; the
// views read them by the community date rule.
struct EventEntity {
    int eventId = 0;
    int userId = 0; // who created it
    QString title;
    std::optional<QString> eventDate;
    std::optional<QString> eventEndDate;
    bool isOnline = false;
    std::optional<QString> city;
    std::optional<QString> location;
    bool isFree = false;
    std::optional<double> ticketPrice;
    std::optional<int> registeredCount;
    std::optional<QString> imageUrl;
    std::optional<QString> description;
    std::optional<QString> category;
    std::optional<QString> approvalStatus;
    bool isRegistered = false; // the signed-in user attends

    bool operator==(const EventEntity &) const = default;
};

// The upcoming events and every event (past ones included).
struct EventsListResult {
    QList<EventEntity> upcoming;
    QList<EventEntity> all;

    bool operator==(const EventsListResult &) const = default;
};

// What the event form sends.
struct EventFormParams {
    std::optional<int> eventId; // the event being edited
    QString title;
    QString description;
    QString eventDate; // "2025-03-05 09:05:00"
    std::optional<QString> eventEndDate;
    QString category;
    std::optional<QString> location;
    std::optional<QString> city;
    bool isOnline = false;
    bool isFree = false;
    std::optional<double> ticketPrice;
    std::optional<QString> imagePath; // a newly picked cover

    // The text fields of a create or update, in the web service's order;
    // optional ones only when set.
    KeyValues toFields() const;

    bool operator==(const EventFormParams &) const = default;
};

struct EventAttendParams {
    int eventId = 0;
    QString action; // "register" or "cancel"

    bool operator==(const EventAttendParams &) const = default;
};

// A price or count as people write it: 150 for a whole number, 150.5 else.
QString eventNumberText(double value);

} // namespace kiru
