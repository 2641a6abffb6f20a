#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/auth/domain/entities/user_entity.h"

namespace kiru {

// The account layer: every operation answers with a Failure or its result and
// never throws. Decides when a failure must also forget the stored token.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<Result<UserEntity>> login(QString email, QString password) = 0;
    virtual QCoro::Task<Result<UserEntity>> registerUser(QString fullName, QString email, QString phone,
                                                         QString password, QString city) = 0;
    // The session check: "Not signed in" without a request when no token is
    // stored; any other failure clears the token first.
    virtual QCoro::Task<Result<UserEntity>> me() = 0;
    // The check of a session that is already signed in: like me(), except
    // that when the web service cannot be reached or fails (a transport
    // failure, a status of 500 or above, a reply that is no JSON) the token
    // stays and the result holds no user. Only a refusal forgets the token.
    virtual QCoro::Task<Result<std::optional<UserEntity>>> recheckSession() = 0;
    virtual QCoro::Task<Result<UserEntity>> loginWithGoogle(QString idToken) = 0;
    virtual QCoro::Task<Result<UserEntity>> loginWithAccessToken(QString accessToken) = 0;
    virtual QCoro::Task<Result<Unit>> logout() = 0;
    virtual QCoro::Task<Result<QString>> forgotPassword(QString email) = 0;
    virtual QCoro::Task<Result<QString>> resetPassword(QString token, QString password,
                                                       QString passwordConfirmation) = 0;
    virtual QCoro::Task<Result<UserEntity>> completeProfile(QString email, QString phone) = 0;
    virtual QCoro::Task<Result<QString>> deleteAccount(QString confirmText) = 0;
};

} // namespace kiru
