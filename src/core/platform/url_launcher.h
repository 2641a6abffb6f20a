#pragma once

#include <QUrl>

namespace kiru {

// Hands addresses to the system: web pages to the browser, mailto: to the
// mail program, tel: and sms: to the phone and messaging apps. Reports whether the system took it.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    virtual bool openUrl(const QUrl &url) = 0;

    // Only these kinds of address ever leave the app; anything else (files,
    // custom schemes that start programs) is refused.
    static bool isLaunchable(const QUrl &url);
};

// UrlLauncher on QDesktopServices.
class DesktopUrlLauncher : public UrlLauncher {
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace kiru
