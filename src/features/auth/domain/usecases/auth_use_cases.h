#pragma once

#include <memory>

#include "core/use_case.h"
#include "features/auth/domain/repositories/auth_repository.h"

namespace kiru {

// One class per sign-in action, each forwarding to one repository operation.

using AuthUseCase = UseCase<AuthRepository>;

class LoginUseCase : public AuthUseCase {
public:
    using AuthUseCase::UseCase;
    QCoro::Task<Result<UserEntity>> call(QString email, QString password)
    {
        return m_repository->login(std::move(email), std::move(password));
    }
};

class RegisterUseCase : public AuthUseCase {
public:
    // Every account registered from this app starts in the capital; the user
    // sets the real city on the profile later.
    static constexpr const char *kCity = "Addis Ababa";

    using AuthUseCase::UseCase;
    QCoro::Task<Result<UserEntity>> call(QString fullName, QString email, QString phone, QString password)
    {
        return m_repository->registerUser(std::move(fullName), std::move(email), std::move(phone), std::move(password),
                                          QString::fromLatin1(kCity));
    }
};

class GoogleLoginUseCase : public AuthUseCase {
public:
    using AuthUseCase::UseCase;
    QCoro::Task<Result<UserEntity>> call(QString idToken) { return m_repository->loginWithGoogle(std::move(idToken)); }
};

class GoogleAccessTokenLoginUseCase : public AuthUseCase {
public:
    using AuthUseCase::UseCase;
    QCoro::Task<Result<UserEntity>> call(QString accessToken)
    {
        return m_repository->loginWithAccessToken(std::move(accessToken));
    }
};

// Telegram sign-in runs in the browser and comes back as an access token, so
// this use case has no operation of its own.
class TelegramLoginUseCase : public AuthUseCase {
public:
    using AuthUseCase::UseCase;
};

class GetCurrentUserUseCase : public AuthUseCase {
public:
    using AuthUseCase::UseCase;
    QCoro::Task<Result<UserEntity>> call() { return m_repository->me(); }
    // The check of a session that is signed in; no user when the web service
    // gave no answer (the session stays as it was).
    QCoro::Task<Result<std::optional<UserEntity>>> recheck() { return m_repository->recheckSession(); }
};

class LogoutUseCase : public AuthUseCase {
public:
    using AuthUseCase::UseCase;
    QCoro::Task<Result<Unit>> call() { return m_repository->logout(); }
};

class ForgotPasswordUseCase : public AuthUseCase {
public:
    using AuthUseCase::UseCase;
    QCoro::Task<Result<QString>> call(QString email) { return m_repository->forgotPassword(std::move(email)); }
};

class ResetPasswordUseCase : public AuthUseCase {
public:
    using AuthUseCase::UseCase;
    QCoro::Task<Result<QString>> call(QString token, QString password, QString passwordConfirmation)
    {
        return m_repository->resetPassword(std::move(token), std::move(password), std::move(passwordConfirmation));
    }
};

} // namespace kiru
