#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace kiru {

// What views outside the accounts area show or check of the signed-in user.
struct AccountSummary {
    int userId = 0;
    QString fullName;
    QString email;
    std::optional<QString> profileImage; // absolute address
    bool isAuthor = false;
    bool canListRentalBooks = false;
    std::optional<QString> city; // of the profile; never empty when present
    std::optional<QString> area;
    std::optional<QString> phone; // as the profile has it; absent when it has none
};

// The sign-in state as the kit and the features read it. The accounts
// feature provides the one the app uses and registers it in the container,
// so the views that read it need not link the accounts feature.
class AccountSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the session check has signed a user in.
    virtual bool isSignedIn() const = 0;
    // The signed-in user; null while nobody is. It stays the same record
    // until the user's record changes, so a view can tell a new user by the
    // pointer alone.
    virtual std::shared_ptr<const AccountSummary> account() const = 0;
    // Signs the user out (the sign-in state carries it out and changes).
    virtual void signOut() = 0;

Q_SIGNALS:
    // After every change of the sign-in state.
    void changed();
};

} // namespace kiru
