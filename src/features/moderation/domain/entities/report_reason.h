#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// Why something is reported: `code` goes to the web service, `label` is
// what the user picks.
struct ReportReason {
    QString code;
    QString label;

    bool operator==(const ReportReason &) const = default;
};

// The reasons a report offers, in the order they are shown.
const QList<ReportReason> &reportReasons();

// What a report is about: the kind of content ("book", "post", "user", ...),
// its id, and the user behind it when known (0 or none: not named).
struct ReportTarget {
    QString contentType;
    int contentId = 0;
    std::optional<int> reportedUserId;
};

} // namespace kiru
