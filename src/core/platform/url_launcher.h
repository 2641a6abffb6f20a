#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

namespace kiru {

// Hands addresses to the system: web pages to the browser, mailto: to the
// mail program, tel: and sms: to the phone and messaging apps. Reports whether the system took it.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    virtual bool openUrl(const QUrl &url) = 0;
    // Opens a PDF file the app has just written with the system's default
    // application for it. Nothing else on disk is ever handed over: only an
    // absolute path of an existing ".pdf" file. Reports whether the system
    // took it; a launcher without a desktop (tools) opens nothing.
    virtual bool openLocalFile(const QString &path)
    {
        Q_UNUSED(path);
        return false;
    }

    // Only these kinds of address ever leave the app; anything else (files,
    // custom schemes that start programs) is refused.
    static bool isLaunchable(const QUrl &url);
    static bool isOpenableLocalFile(const QString &path);
};

// UrlLauncher on QDesktopServices.
class DesktopUrlLauncher : public UrlLauncher {
public:
    bool openUrl(const QUrl &url) override;
    bool openLocalFile(const QString &path) override;
};

} // namespace kiru
