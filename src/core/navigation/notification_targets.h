#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace kiru {

// Where a notification (or a search suggestion, which carries a link too)
// leads inside the app: from its link when the link names a known website
// page, else from its type, else the website page itself through the bridge.
// Only ever an app location; a link to another site gives nothing.
std::optional<QString> notificationRoute(const std::optional<QString> &link,
                                         const std::optional<QString> &type = std::nullopt);

// The standard Material icon name for a notification type, such as
// "chat_bubble_outline"; the bell "notifications_none" for anything unknown.
QString notificationIcon(const std::optional<QString> &type);

// "just now", "5m ago", "3h ago", "2d ago", then "14 Mar" (with the year when
// it is not the current one). Text that is no date comes back trimmed.
QString notificationAge(const std::optional<QString> &timestamp, const QDateTime &now = QDateTime::currentDateTime());

} // namespace kiru
