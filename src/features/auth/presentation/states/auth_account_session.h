#pragma once

#include <memory>

#include "core/session/account_session.h"

namespace kiru {

class AuthBloc;
struct UserEntity;

// The sign-in state holder seen through the kit's AccountSession.
class AuthAccountSession : public AccountSession {
    Q_OBJECT
public:
    explicit AuthAccountSession(std::shared_ptr<AuthBloc> bloc);
    ~AuthAccountSession() override;

    bool isSignedIn() const override;
    std::shared_ptr<const AccountSummary> account() const override;
    void signOut() override;

private:
    std::shared_ptr<AuthBloc> m_bloc;
    // The user record the summary was made from, kept so a new record can
    // never be taken for it.
    mutable std::shared_ptr<const UserEntity> m_summarised;
    mutable std::shared_ptr<const AccountSummary> m_summary;
};

} // namespace kiru
