/*
 * Stands in for the system's launcher: each address or path is recorded first, so even a call that
 * then throws or is declined can be checked.
 */
#include "support/recording_url_launcher.h"

#include <stdexcept>

namespace kiru::test {

bool RecordingUrlLauncher::openUrl(const QUrl &url)
{
    opened.append(url);
    if (throwText)
        throw std::runtime_error(throwText->toStdString());
    if (accept && onOpen)
        onOpen(url);
    return accept;
}

bool RecordingUrlLauncher::openLocalFile(const QString &path)
{
    openedFiles.append(path);
    if (throwText)
        throw std::runtime_error(throwText->toStdString());
    return accept && isOpenableLocalFile(path);
}

} // namespace kiru::test
