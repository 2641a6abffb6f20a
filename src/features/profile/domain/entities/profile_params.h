#pragma once

#include <QString>
#include <optional>

namespace kiru {

// What the account forms send, exactly as the forms give it.

struct UpdateProfileParams {
    QString fullName;
    QString city;
    QString address;
    // Sent only when given: the form cannot show the stored bio, so an
    // untouched field must not overwrite it with nothing.
    std::optional<QString> bio;
    QString phone;
    std::optional<QString> photoPath; // a newly picked photo on this computer

    bool operator==(const UpdateProfileParams &) const = default;
};

struct ChangePasswordParams {
    QString currentPassword;
    QString newPassword;

    bool operator==(const ChangePasswordParams &) const = default;
};

struct SavePayoutParams {
    QString payoutMethod;
    QString payoutDetails;

    bool operator==(const SavePayoutParams &) const = default;
};

} // namespace kiru
