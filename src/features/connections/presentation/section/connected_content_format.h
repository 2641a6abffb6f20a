#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

namespace kiru {

class ConnectedContentReply;

// The section keys of a hub with their headings, in the stacked order.
using SectionHeadings = QList<QPair<QString, QString>>;
const SectionHeadings &bookHubHeadings();
const SectionHeadings &authorHubHeadings();
// The heading of a key in these headings, or empty.
QString headingOf(const SectionHeadings &headings, const QString &key);

// One chip of the tabs layout.
struct ConnectedContentTab {
    QString key;
    QString label;
    int count = 0;

    bool operator==(const ConnectedContentTab &) const = default;
};

// The tabs of the tabs layout, in their order: the injected reviews first
// (a book hub with `injectedReviewCount` above 0; the hidden set does not
// hide them and the service's reviews then get no tab), then the sections
// with items, fullest first (`has_more` counts as one more item), ties in a
// fixed order; in an author hub "books" always leads.
QList<ConnectedContentTab> connectedContentTabs(const ConnectedContentReply &reply, bool authorHub,
                                                const QSet<QString> &hidden, int injectedReviewCount);

// Every run of white space as one space, trimmed; beyond 140 characters the
// first 140 and "…".
QString connectedExcerpt(const QString &text);
// "Mar 5, 2024" for a date-time text of the web service (its own date, no
// zone conversion); the text itself when it is no date; empty for empty.
QString connectedDateLabel(const QString &text);

// An app location taken from a reply: kept only when it is a path of a page
// of this app.
std::optional<QString> inAppLocation(const QString &location);
// The website address of an author-catalogue listing: `listingUrl` must be a
// path ("/" then no "/" or "\"), resolved against the web service's base,
// and the result must stay on the base's scheme and host.
std::optional<QUrl> websiteListingUrl(const QUrl &base, const QString &listingUrl);

} // namespace kiru
