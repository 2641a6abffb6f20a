#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace kiru::snap {

// The app's container for a tool run: the given web service, an in-memory
// token store (the user's keychain is never touched), a URL launcher that
// opens nothing, and a settings file in a folder of this run.
class RunContainer {
public:
    // Fills the app's container, with the session of `userId` saved when a
    // token is given; false with a message on stderr when the settings
    // cannot be opened.
    bool init(const QString &baseUrl, const std::optional<QString> &token = std::nullopt,
              std::optional<int> userId = std::nullopt);
    // Deletes the run's settings folder now (for an exit that skips teardown).
    void removeFolder() { m_settingsFolder.remove(); }

private:
    QTemporaryDir m_settingsFolder;
};

// Points the picture cache of this process at an empty folder of its own
// (call before the application object exists).
class FreshImageCache {
public:
    FreshImageCache();
    // Deletes the cache folder now (for an exit that skips teardown).
    void remove() { m_folder.remove(); }

private:
    QTemporaryDir m_folder;
};

} // namespace kiru::snap
