#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include "features/auth/data/models/user_model.h"

namespace kiru {

// The account endpoints of the web service. Every operation throws on
// failure: the client's RequestError, or an AppException with the user's text.
// The one place where a newly issued token is stored.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;

    virtual QCoro::Task<UserModel> login(QString email, QString password) = 0;
    virtual QCoro::Task<UserModel> registerUser(QString fullName, QString email, QString phone, QString password,
                                                QString city) = 0;
    virtual QCoro::Task<UserModel> me() = 0;
    virtual QCoro::Task<UserModel> loginWithGoogle(QString idToken) = 0;
    // Stores a token the browser sign-in handed back, then asks who it is.
    virtual QCoro::Task<UserModel> loginWithAccessToken(QString accessToken) = 0;
    // Never fails: the token is cleared whatever the web service says.
    virtual QCoro::Task<> logout() = 0;
    virtual QCoro::Task<QString> forgotPassword(QString email) = 0;
    virtual QCoro::Task<QString> resetPassword(QString token, QString password, QString passwordConfirmation) = 0;
    virtual QCoro::Task<UserModel> completeProfile(QString email, QString phone) = 0;
    virtual QCoro::Task<QString> deleteAccount(QString confirmText) = 0;
};

} // namespace kiru
