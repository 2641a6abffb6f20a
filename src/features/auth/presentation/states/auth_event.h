#pragma once

#include <QJsonObject>
#include <QString>
#include <variant>

namespace kiru {

// The token the browser sign-in handed back.
struct AuthAccessTokenReceived {
    QString token;
    bool operator==(const AuthAccessTokenReceived &) const = default;
};

// Signs in again with a token stored by an earlier run, or re-reads the user.
struct AuthCheckRequested {
    bool operator==(const AuthCheckRequested &) const = default;
};

struct AuthLoginSubmitted {
    QString email;
    QString password;
    bool operator==(const AuthLoginSubmitted &) const = default;
};

struct AuthRegisterSubmitted {
    QString fullName;
    QString email;
    QString phone;
    QString password;
    bool operator==(const AuthRegisterSubmitted &) const = default;
};

// Native Google sign-in; the desktop has none.
struct AuthGoogleSignInRequested {
    bool operator==(const AuthGoogleSignInRequested &) const = default;
};

// What a Telegram sign-in widget hands over. Telegram sign-in on the desktop
// runs in the browser instead, so nothing in the app sends this.
struct AuthTelegramPayloadReceived {
    QJsonObject payload;
    bool operator==(const AuthTelegramPayloadReceived &) const = default;
};

struct AuthLogoutRequested {
    bool operator==(const AuthLogoutRequested &) const = default;
};

// The web service refused the stored token (the client already cleared it).
struct AuthSessionExpired {
    bool operator==(const AuthSessionExpired &) const = default;
};

using AuthEvent =
    std::variant<AuthAccessTokenReceived, AuthCheckRequested, AuthLoginSubmitted, AuthRegisterSubmitted,
                 AuthGoogleSignInRequested, AuthTelegramPayloadReceived, AuthLogoutRequested, AuthSessionExpired>;

} // namespace kiru
