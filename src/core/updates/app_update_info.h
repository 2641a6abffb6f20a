#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>

#include "core/utils/key_values.h"

namespace kiru {

// One reading of the update policy against the installed build. Every update
// is mandatory: when one is available the app is blocked until it is installed.
struct AppUpdateInfo {
    static constexpr const char *kDefaultMessage =
        "A new version of Kiru Books is available. Please update to continue.";

    QString latestVersion;
    int latestBuild = 1;
    QString minVersion = QStringLiteral("1.0.0");
    int minBuild = 1;
    QString storeUrl;
    QString message = QString::fromLatin1(kDefaultMessage);
    QString currentVersion;
    int currentBuild = 0;

    bool updateAvailable() const { return currentBuild < latestBuild || currentBuild < minBuild; }
    // The build the policy asks for: the larger of the two it names.
    int targetBuild() const { return std::max(minBuild, latestBuild); }

    // The policy as it is stored and read back, members in this order.
    KeyValues policy() const;
    QByteArray policyJson() const;

    bool operator==(const AppUpdateInfo &) const = default;
};

} // namespace kiru
