/*
 * Declares the implementation of AuthRemoteDataSource that works over a shared ApiClient. Public
 * operations build their fields and hand them to the private helpers, which post them and store
 * tokens or extract messages. The object keeps no session state of its own; the token lives with
 * the client.
 */
#pragma once

#include <memory>

#include "core/utils/key_values.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"

namespace kiru {

class ApiClient;

class AuthRemoteDataSourceImpl : public AuthRemoteDataSource {
public:
    // Sent as `device_info` with every sign-in: the client kind, then the
    // platform label "Windows Desktop" in lower case with "_" for the blank.
    static constexpr const char *kDeviceInfo = "kiru_windows_desktop";

    explicit AuthRemoteDataSourceImpl(std::shared_ptr<ApiClient> api);

    QCoro::Task<UserModel> login(QString email, QString password) override;
    QCoro::Task<UserModel> registerUser(QString fullName, QString email, QString phone, QString password,
                                        QString city) override;
    QCoro::Task<UserModel> me() override;
    QCoro::Task<UserModel> loginWithGoogle(QString idToken) override;
    QCoro::Task<UserModel> loginWithAccessToken(QString accessToken) override;
    QCoro::Task<> logout() override;
    QCoro::Task<QString> forgotPassword(QString email) override;
    QCoro::Task<QString> resetPassword(QString token, QString password, QString passwordConfirmation) override;
    QCoro::Task<UserModel> completeProfile(QString email, QString phone) override;
    QCoro::Task<QString> deleteAccount(QString confirmText) override;

private:
    // Parameters are taken by value because a coroutine may outlive the caller's variables once it
    // suspends.
    QCoro::Task<QJsonObject> postForReply(QString path, KeyValues fields);
    // Callers check that the reply has a token first; this stores whatever it finds.
    QCoro::Task<> saveTokenOf(QJsonObject reply);
    QCoro::Task<QString> postForMessage(QString path, KeyValues fields, QString successFallback,
                                        QString failureFallback);

    // Shared with the repository, which must see the same stored token.
    std::shared_ptr<ApiClient> m_api;
};

} // namespace kiru
