#pragma once

#include <QString>
#include <optional>

namespace kiru {

// Someone the signed-in user has blocked.
struct BlockedUserEntity {
    int userId = 0;
    QString fullName;
    // A media path; the avatar resolves it.
    std::optional<QString> profileImage;

    bool operator==(const BlockedUserEntity &) const = default;
};

} // namespace kiru
