/*
 * Looks up the user's folders through QStandardPaths. An empty path means there is no such
 * location: downloads turns it into nullopt, documents passes it on.
 */
#include "core/platform/known_folders.h"

#include <QStandardPaths>

namespace kiru {

std::optional<QString> DesktopKnownFolders::downloads()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

QString DesktopKnownFolders::documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace kiru
