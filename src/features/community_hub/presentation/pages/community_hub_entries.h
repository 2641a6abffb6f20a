#pragma once

#include <QList>
#include <QString>

namespace kiru {

// One entry of the community hub: what it shows, where it leads and
// whether that place needs a signed-in user (who is sent to sign in first).
struct CommunityHubEntry {
    QString title;
    QString subtitle;
    char16_t icon = 0;
    QString location;
    bool needsSignIn = false;
};

// The hub's sixteen entries in the order shown.
const QList<CommunityHubEntry> &communityHubEntries();

} // namespace kiru
