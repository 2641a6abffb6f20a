#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "features/auth/domain/entities/user_entity.h"

namespace kiru {

enum class AuthStatus { Unknown, Loading, Authenticated, Unauthenticated, Failure };

// Which action a loading state belongs to, so a page can put the spinner on
// the matching button.
enum class AuthLoadingAction { None, Email, Register, Google, Telegram, Session };

// The one sign-in state of the app. The user is shared and immutable; two
// states hold "the same" user only when it is the same record.
struct AuthState {
    AuthStatus status = AuthStatus::Unknown;
    std::shared_ptr<const UserEntity> user;
    std::optional<QString> errorMessage; // only with Failure
    AuthLoadingAction loadingAction = AuthLoadingAction::None;

    static AuthState authenticated(UserEntity user)
    {
        return authenticated(std::make_shared<const UserEntity>(std::move(user)));
    }
    static AuthState authenticated(std::shared_ptr<const UserEntity> user)
    {
        return {AuthStatus::Authenticated, std::move(user), std::nullopt, AuthLoadingAction::None};
    }
    static AuthState signedOut()
    {
        return {AuthStatus::Unauthenticated, nullptr, std::nullopt, AuthLoadingAction::None};
    }

    // Same user; an earlier message is never carried over.
    AuthState copyWith(AuthStatus nextStatus, AuthLoadingAction action,
                       std::optional<QString> message = std::nullopt) const
    {
        return {nextStatus, user, std::move(message), action};
    }

    bool isAuthenticated() const { return status == AuthStatus::Authenticated; }
    // A sign-in action is running (a session check is not one).
    bool isBusy() const { return status == AuthStatus::Loading && loadingAction != AuthLoadingAction::None; }

    bool operator==(const AuthState &) const = default;
};

} // namespace kiru
