/*
 * Talks to the account endpoints through ApiClient and turns their JSON replies into a UserModel
 * or a message for the user. Most operations go through postForReply(), which keeps only the reply
 * body, while login() and me() call the client directly because they also judge the HTTP status. A
 * refusal becomes an AppException carrying the service's own message or a fallback text. The token
 * kept by ApiClient is the shared state: sign-in operations store it before the user is returned,
 * and logout() and a confirmed account deletion clear it.
 */
#include "features/auth/data/datasources/auth_remote_data_source_impl.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "core/utils/logging.h"

namespace kiru {

namespace {

const QString kLoginPath = QStringLiteral("/api/login.php");
const QString kRegisterPath = QStringLiteral("/api/register.php");
const QString kMePath = QStringLiteral("/api/me.php");
const QString kGoogleAuthPath = QStringLiteral("/api/google-auth.php");
const QString kLogoutPath = QStringLiteral("/api/logout.php");
// One endpoint serves both steps of password recovery; the `action` field tells "forgot" from
// "reset".
const QString kForgotPasswordPath = QStringLiteral("/api/forgot-password.php");
const QString kCompleteProfilePath = QStringLiteral("/api/complete-profile.php");
const QString kDeleteAccountPath = QStringLiteral("/api/delete-account.php");

QString deviceInfo()
{
    return QString::fromLatin1(AuthRemoteDataSourceImpl::kDeviceInfo);
}

// An empty text counts as no token, so a reply cannot overwrite the stored token with nothing.
bool hasToken(const QJsonObject &reply)
{
    return !asText(reply.value(QLatin1String("token"))).isEmpty();
}

bool hasUserObject(const QJsonObject &reply)
{
    return reply.value(QLatin1String("user")).isObject();
}

// Checks for the object first, because toObject() on a missing value gives an empty object and
// would yield a user with no details instead of an error.
UserModel readUser(const QJsonObject &reply)
{
    if (!hasUserObject(reply))
        throw AppException(QStringLiteral("The server did not send your account details. Please try again."));
    return UserModel::fromJson(reply.value(QLatin1String("user")).toObject());
}

// The first entry of a non-empty `errors` object, as the reason a
// registration was refused. Qt keeps JSON keys sorted, so "first" is first by
// field name.
std::optional<QString> firstRegistrationError(const QJsonObject &reply)
{
    // Only a non-empty JSON object counts. An array, such as the [] that PHP encodes for an empty
    // array, gives nothing, and the caller falls back to the general message. With {"phone":
    // "Taken", "email": "Invalid"} the result is "Invalid", since "email" sorts before "phone".
    const QJsonValue errors = reply.value(QLatin1String("errors"));
    if (!errors.isObject() || errors.toObject().isEmpty())
        return std::nullopt;
    return asText(*errors.toObject().begin());
}

// Part of the message when the web service refuses a Google ID token: which
// client the token was issued for, so the service's configuration can be
// mended.
QString googleAudienceHint(const QJsonObject &reply)
{
    // `azp` is preferred and `aud` is used only when it is empty. With no `azp` and an `aud` of
    // "abc", the user reads the refusal followed by " (aud=abc)"; with neither, nothing is added.
    const QString azp = asText(reply.value(QLatin1String("azp")));
    if (!azp.isEmpty())
        return QStringLiteral(" (add this Android client ID to GOOGLE_MOBILE_CLIENT_IDS: %1)").arg(azp);
    const QString aud = asText(reply.value(QLatin1String("aud")));
    if (!aud.isEmpty())
        return QStringLiteral(" (aud=%1)").arg(aud);
    return {};
}

} // namespace

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

// Drops the HTTP status, so callers can judge the outcome only by the body. An operation that must
// tell a 401 apart has to call the client itself, as login() and me() do.
QCoro::Task<QJsonObject> AuthRemoteDataSourceImpl::postForReply(QString path, KeyValues fields)
{
    JsonBody body(fields);
    const ApiResponse response = co_await m_api->post(path, body);
    co_return ApiClient::asMap(response);
}

QCoro::Task<> AuthRemoteDataSourceImpl::saveTokenOf(QJsonObject reply)
{
    const QString token = asText(reply.value(QLatin1String("token")));
    co_await m_api->saveToken(token);
}

// Succeeds only when the status is not 401, the reply reports success and it carries a token. A
// successful reply without a token is therefore refused as well. The exception keeps the status
// code so that callers can tell the kind of failure.
QCoro::Task<UserModel> AuthRemoteDataSourceImpl::login(QString email, QString password)
{
    const KeyValues fields{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("device_info"), deviceInfo()}};
    JsonBody body(fields);
    const ApiResponse response = co_await m_api->post(kLoginPath, body);
    const QJsonObject reply = ApiClient::asMap(response);
    // A 401 means wrong credentials, whatever its body claims.
    if (response.statusCode != 401 && isSuccessful(reply) && hasToken(reply)) {
        co_await saveTokenOf(reply);
        co_return readUser(reply);
    }
    throw AppException(replyMessage(reply, QStringLiteral("Invalid email or password")), response.statusCode);
}

// A refusal is reported by its first field error, or else by the general message. After a success
// the user comes from the reply if it is there, and otherwise from me() when a token is stored. If
// neither is possible the method throws although the account was registered, because there is no
// user to return.
QCoro::Task<UserModel> AuthRemoteDataSourceImpl::registerUser(QString fullName, QString email, QString phone,
                                                              QString password, QString city)
{
    const KeyValues fields{{QStringLiteral("full_name"), fullName},
                           {QStringLiteral("email"), email},
                           {QStringLiteral("phone"), phone},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("confirm_password"), password},
                           {QStringLiteral("location_city"), city},
                           {QStringLiteral("device_info"), deviceInfo()}};
    const QJsonObject reply = co_await postForReply(kRegisterPath, fields);
    if (!isSuccessful(reply)) {
        if (auto reason = firstRegistrationError(reply))
            throw AppException(*reason);
        throw AppException(replyMessage(reply, QStringLiteral("Registration failed")));
    }
    // Must come before the fallback below, which reads the token back from the client and then
    // calls me().
    if (hasToken(reply))
        co_await saveTokenOf(reply);
    if (hasUserObject(reply))
        co_return readUser(reply);
    const std::optional<QString> stored = co_await m_api->getToken();
    if (stored && !stored->isEmpty())
        co_return co_await me();
    // Typically an account that must confirm its e-mail address first.
    throw AppException(replyMessage(reply, QStringLiteral("Registered. Please verify your email, then sign in.")));
}

// Takes no token itself and relies on the one the client has stored. The status goes into the
// exception along with the message.
QCoro::Task<UserModel> AuthRemoteDataSourceImpl::me()
{
    const ApiResponse response = co_await m_api->get(kMePath);
    const QJsonObject reply = ApiClient::asMap(response);
    if (response.statusCode != 401 && isSuccessful(reply))
        co_return readUser(reply);
    throw AppException(replyMessage(reply, QStringLiteral("Unauthorized")), response.statusCode);
}

// Needs both a success and a token, like login(), but does not look at the status. The audience
// hint is appended to whichever message was chosen, the service's or the fallback.
QCoro::Task<UserModel> AuthRemoteDataSourceImpl::loginWithGoogle(QString idToken)
{
    const KeyValues fields{{QStringLiteral("id_token"), idToken}, {QStringLiteral("device_info"), deviceInfo()}};
    const QJsonObject reply = co_await postForReply(kGoogleAuthPath, fields);
    if (isSuccessful(reply) && hasToken(reply)) {
        co_await saveTokenOf(reply);
        co_return readUser(reply);
    }
    throw AppException(replyMessage(reply, QStringLiteral("Google login failed")) + googleAudienceHint(reply));
}

QCoro::Task<UserModel> AuthRemoteDataSourceImpl::loginWithAccessToken(QString accessToken)
{
    // Trimmed first, so a token of blanks only is refused before anything is stored.
    const QString token = accessToken.trimmed();
    if (token.isEmpty())
        throw AppException(QStringLiteral("Google login token missing"));
    // Stored before me(), which has no token parameter and can only ask about the stored one. If
    // me() then fails, the token is still stored here; the repository is what clears it.
    co_await m_api->saveToken(token);
    co_return co_await me();
}

QCoro::Task<> AuthRemoteDataSourceImpl::logout()
{
    try {
        co_await m_api->post(kLogoutPath);
    } catch (...) {
        // Signing out works offline too: the token is forgotten either way.
        logSwallowed(lcAuth, "the web service did not confirm the sign-out");
    }
    // Stands after the try block rather than inside it, so it runs whether or not the request
    // failed.
    co_await m_api->clearToken();
}

// Shared by the operations that answer with a text instead of a user. The two fallbacks are used
// when the reply brings no message of its own: one is returned, the other thrown.
QCoro::Task<QString> AuthRemoteDataSourceImpl::postForMessage(QString path, KeyValues fields, QString successFallback,
                                                              QString failureFallback)
{
    const QJsonObject reply = co_await postForReply(path, fields);
    if (!isSuccessful(reply))
        throw AppException(replyMessage(reply, failureFallback));
    co_return replyMessage(reply, successFallback);
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::forgotPassword(QString email)
{
    const KeyValues fields{{QStringLiteral("action"), QStringLiteral("forgot")}, {QStringLiteral("email"), email}};
    const QString sent = QStringLiteral("If that email exists, reset instructions were sent.");
    const QString refused = requestFailedText();
    co_return co_await postForMessage(kForgotPasswordPath, fields, sent, refused);
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::resetPassword(QString token, QString password,
                                                             QString passwordConfirmation)
{
    const KeyValues fields{{QStringLiteral("action"), QStringLiteral("reset")},
                           {QStringLiteral("token"), token},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("password_confirmation"), passwordConfirmation}};
    const QString updated = QStringLiteral("Password updated. You can sign in now.");
    const QString refused = QStringLiteral("Reset failed");
    co_return co_await postForMessage(kForgotPasswordPath, fields, updated, refused);
}

// A token in the reply replaces the stored one; without it the current token stays. The reply must
// contain the user object even on success, or readUser() throws.
QCoro::Task<UserModel> AuthRemoteDataSourceImpl::completeProfile(QString email, QString phone)
{
    const KeyValues fields{{QStringLiteral("phone"), phone}, {QStringLiteral("email"), email}};
    const QJsonObject reply = co_await postForReply(kCompleteProfilePath, fields);
    if (!isSuccessful(reply))
        throw AppException(replyMessage(reply, QStringLiteral("Could not save your details")));
    if (hasToken(reply))
        co_await saveTokenOf(reply);
    co_return readUser(reply);
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::deleteAccount(QString confirmText)
{
    const KeyValues fields{{QStringLiteral("confirm_text"), confirmText}};
    const QJsonObject reply = co_await postForReply(kDeleteAccountPath, fields);
    if (!isSuccessful(reply))
        throw AppException(replyMessage(reply, QStringLiteral("Could not delete account")));
    // Reached only after the service confirmed the deletion, so a refused request leaves the user
    // signed in.
    co_await m_api->clearToken();
    co_return replyMessage(reply, QStringLiteral("Your account has been deleted."));
}

} // namespace kiru
