/*
 * Holds one notification as a plain value, with optionals for what a reply may lack.
 */
#pragma once

#include <QString>
#include <optional>

namespace kiru {

struct NotificationEntity {
    std::optional<int> id;
    QString title;
    QString message;
    std::optional<QString> type;
    std::optional<QString> link;
    std::optional<QString> priority;
    std::optional<QString> createdAt; // as the web service wrote it
    bool isRead = false;

    // Leaves this object as it was and changes only a copy; nothing is sent to the web service.
    NotificationEntity markedRead() const
    {
        NotificationEntity copy = *this;
        copy.isRead = true;
        return copy;
    }

    bool operator==(const NotificationEntity &) const = default;
};

} // namespace kiru
