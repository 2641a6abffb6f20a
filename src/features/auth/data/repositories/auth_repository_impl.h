/*
 * Declares the repository that turns data source calls into Result values and looks after the
 * stored token when a session check fails. It works with two collaborators: the data source for
 * the requests, and the API client for reading and clearing the token.
 */
#pragma once

#include <memory>

#include "features/auth/domain/repositories/auth_repository.h"

namespace kiru {

class ApiClient;
class AuthRemoteDataSource;

class AuthRepositoryImpl : public AuthRepository {
public:
    AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote, std::shared_ptr<ApiClient> api);

    QCoro::Task<Result<UserEntity>> login(QString email, QString password) override;
    QCoro::Task<Result<UserEntity>> registerUser(QString fullName, QString email, QString phone, QString password,
                                                 QString city) override;
    QCoro::Task<Result<UserEntity>> me() override;
    // The right side may be empty, which means the session could be neither confirmed nor refused;
    // callers must check it before using the user.
    QCoro::Task<Result<std::optional<UserEntity>>> recheckSession() override;
    QCoro::Task<Result<UserEntity>> loginWithGoogle(QString idToken) override;
    QCoro::Task<Result<UserEntity>> loginWithAccessToken(QString accessToken) override;
    QCoro::Task<Result<Unit>> logout() override;
    QCoro::Task<Result<QString>> forgotPassword(QString email) override;
    QCoro::Task<Result<QString>> resetPassword(QString token, QString password, QString passwordConfirmation) override;
    QCoro::Task<Result<UserEntity>> completeProfile(QString email, QString phone) override;
    QCoro::Task<Result<QString>> deleteAccount(QString confirmText) override;

private:
    // The failure passed on after the stored token was forgotten.
    template <typename T> QCoro::Task<Result<T>> clearTokenOnFailure(Result<T> result);

    std::shared_ptr<AuthRemoteDataSource> m_remote;
    // Must be the client the data source uses, or the token cleared here would not be the one its
    // requests rely on.
    std::shared_ptr<ApiClient> m_api;
};

} // namespace kiru
