#pragma once

#include <QString>
#include <optional>

namespace kiru {

// The signed-in user as the whole app sees it. Built only from a UserModel.
// Deliberately without value equality: code that must tell whether the user
// changed compares the fields it cares about.
struct UserEntity {
    int userId = 0;
    QString email;
    QString fullName;
    std::optional<QString> phone;
    std::optional<QString> profileImage; // absolute address
    std::optional<QString> city;         // never empty when present
    std::optional<QString> area;         // never empty when present
    bool isAuthor = false;
    bool canListRentalBooks = false;
    bool needsProfile = false; // the router sends such a user to profile completion
};

} // namespace kiru
