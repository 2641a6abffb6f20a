#pragma once

#include <QList>
#include <QString>

namespace kiru {

struct UserEntity;

// What a row of the profile hub does when pressed.
enum class HubAction {
    AuthedPush,  // push the path, through sign-in for a guest
    Push,        // push the path
    Web,         // open the website path through the signed-in hand-off
    UpdateCheck, // the update gate's manual check
    BlockedUsers // push the blocked-users page, which has no path
};

// Which unread count a row carries.
enum class HubCount { None, Notifications, Messages };

struct HubRow {
    QString title;
    QString subtitle;
    char16_t icon = 0;
    HubAction action = HubAction::Push;
    QString path;
    HubCount count = HubCount::None;

    bool operator==(const HubRow &) const = default;
};

struct HubSection {
    QString title;
    QList<HubRow> rows;

    bool operator==(const HubSection &) const = default;
};

// The hub's sections for a signed-in user, in order; the author section and
// the rental row appear only for users allowed to use them.
QList<HubSection> profileHubSections(const UserEntity &user);

} // namespace kiru
