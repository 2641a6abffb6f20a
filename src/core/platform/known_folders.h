#pragma once

#include <QString>
#include <optional>

namespace kiru {

// The user's folders that files are saved into.
class KnownFolders {
public:
    virtual ~KnownFolders() = default;
    // The Downloads folder, when the platform has one.
    virtual std::optional<QString> downloads() = 0;
    // The user's documents folder.
    virtual QString documents() = 0;
};

// KnownFolders on QStandardPaths.
class DesktopKnownFolders : public KnownFolders {
public:
    std::optional<QString> downloads() override;
    QString documents() override;
};

} // namespace kiru
