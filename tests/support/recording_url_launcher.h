#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/platform/url_launcher.h"

namespace kiru::test {

// A UrlLauncher that records what it was asked to open. `onOpen` may play
// the part of the browser (for example, complete a website's sign-in).
class RecordingUrlLauncher : public UrlLauncher {
public:
    bool openUrl(const QUrl &url) override;
    // Records the path; accepts only what the desktop launcher would.
    bool openLocalFile(const QString &path) override;
    QStringList openedFiles;

    QList<QUrl> opened;
    bool accept = true;               // what openUrl reports
    std::optional<QString> throwText; // thrown as std::runtime_error when set
    std::function<void(const QUrl &)> onOpen;
};

} // namespace kiru::test
