#pragma once

#include <QString>

namespace kiru {

// What the installed app says about itself: its version name ("1.0.0") and
// its build number as text, both fixed when the app is built.
struct PackageInfo {
    QString version;
    QString buildNumber;

    static PackageInfo installed();
};

} // namespace kiru
