#pragma once

#include <QList>
#include <QString>

namespace kiru {

// One entry of the desktop chrome's menus: what it reads, where it goes.
struct HeaderNavEntry {
    QString label;
    QString route;
    char16_t glyph = 0; // its icon, where the menu shows one
};

// The account menu's link list: a section label followed by its rows.
struct HeaderNavSection {
    QString label;
    QList<HeaderNavEntry> links;
};

// The navigation bar of the wide header, left to right (the community menu
// follows them).
const QList<HeaderNavEntry> &headerNavEntries();
// The community menu's entries.
const QList<HeaderNavEntry> &communityMenuEntries();
// The compact header's menu of all features (32 entries, no icons).
const QList<HeaderNavEntry> &featureMenuEntries();
// The account menu's sections for a user; the author section and the rental
// row only appear for users who may use them.
QList<HeaderNavSection> accountMenuSections(bool isAuthor, bool canListRentalBooks);

// Whether a navigation bar entry is the active one for a location's path.
bool isHeaderEntryActive(const QString &route, const QString &path);
// Whether the path belongs to the community area.
bool isCommunityPath(const QString &path);

} // namespace kiru
