/*
 * Talks to the web service for the account forms and the notifications, turning each call into one
 * HTTP request and its reply into a text, an entity or nothing. The form calls go through
 * accountAction, the notification calls through notifications, and the photo upload builds its own
 * multipart request. All three paths hand the response to checkedReply, so a refused reply leaves
 * the coroutine as an AppException and not as a return value. Reading the notification fields is
 * left to NotificationModel.
 */
#include "features/profile/data/datasources/profile_remote_data_source_impl.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "core/utils/json_parse.h"
#include "features/profile/data/models/notification_model.h"

namespace kiru {

namespace {

// The account pages and the notifications each serve several operations from one path, told apart
// by an "action" value; the photo upload has a path to itself.
const QString kAccountPagesPath = QStringLiteral("/api/app-pages-api.php");
const QString kPhotoUploadPath = QStringLiteral("/api/upload-profile-photo.php");
const QString kNotificationsPath = QStringLiteral("/api/notifications.php");

// The reply as an object, or the exception with its message or error (the
// account endpoints explain themselves in either).
QJsonObject checkedReply(const ApiResponse &response, const QString &failureFallback)
{
    // Success is judged from the parsed object alone; the response's status is not looked at here.
    QJsonObject reply = ApiClient::asMap(response);
    if (!isSuccessful(reply))
        throw AppException(replyMessageOrError(reply, failureFallback));
    return reply;
}

} // namespace

ProfileRemoteDataSourceImpl::ProfileRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

// The parameters are taken by value because the coroutine suspends during the request: a reference
// to a caller's temporary could dangle by the time the fallbacks are read.
QCoro::Task<QString> ProfileRemoteDataSourceImpl::accountAction(QString action, KeyValues fields,
                                                                QString successFallback, QString failureFallback)
{
    // The action travels in the query string, while the form fields travel in the JSON body.
    const KeyValues query{{QStringLiteral("action"), action}};
    JsonBody body(fields);
    const ApiResponse response = co_await m_api->post(kAccountPagesPath, body, query);
    // checkedReply runs first, as the argument, so a refusal throws with failureFallback before
    // successFallback comes into play.
    co_return replyMessageOrError(checkedReply(response, failureFallback), successFallback);
}

// With post set, the values become the JSON body, action included; otherwise they become the query
// string. getNotifications(40), for instance, gives a GET with action=list and limit=40.
QCoro::Task<QJsonObject> ProfileRemoteDataSourceImpl::notifications(bool post, KeyValues values)
{
    ApiResponse response;
    if (post) {
        JsonBody body(values);
        response = co_await m_api->post(kNotificationsPath, body);
    } else {
        response = co_await m_api->get(kNotificationsPath, values);
    }
    // Callers pass no wording of their own, so a refusal that does not explain itself gets the
    // general request-failed text.
    co_return checkedReply(response, requestFailedText());
}

QCoro::Task<QString> ProfileRemoteDataSourceImpl::updateProfile(UpdateProfileParams params)
{
    KeyValues fields{{QStringLiteral("full_name"), params.fullName},
                     {QStringLiteral("city"), params.city},
                     {QStringLiteral("address"), params.address}};
    // A bio that is given but empty is still sent; only an unset one leaves the key out.
    if (params.bio)
        fields.append({QStringLiteral("bio"), *params.bio});
    fields.append({QStringLiteral("phone"), params.phone});
    const QString action = QStringLiteral("update_profile");
    const QString saved = QStringLiteral("Saved");
    const QString refused = QStringLiteral("Failed to update profile");
    co_return co_await accountAction(action, fields, saved, refused);
}

QCoro::Task<QString> ProfileRemoteDataSourceImpl::uploadProfilePhoto(QString path)
{
    MultipartFiles files;
    files.fileField = QStringLiteral("profile_photo");
    files.filePath = path; // sent under its last path segment
    const ApiResponse response = co_await m_api->postMultipart(kPhotoUploadPath, {}, files);
    // Checked apart from accountAction because the request is multipart, but a refusal throws in
    // the same way.
    const QJsonObject reply = checkedReply(response, QStringLiteral("Failed to upload photo"));
    co_return replyMessageOrError(reply, QStringLiteral("Profile photo updated"));
}

QCoro::Task<QString> ProfileRemoteDataSourceImpl::changePassword(ChangePasswordParams params)
{
    // Both passwords go out exactly as given: trimming would change one that starts or ends with a
    // space.
    const KeyValues fields{{QStringLiteral("current_password"), params.currentPassword},
                           {QStringLiteral("new_password"), params.newPassword}};
    const QString action = QStringLiteral("change_password");
    const QString updated = QStringLiteral("Password updated");
    co_return co_await accountAction(action, fields, updated, requestFailedText());
}

QCoro::Task<QString> ProfileRemoteDataSourceImpl::savePayout(SavePayoutParams params)
{
    const KeyValues fields{{QStringLiteral("payout_method"), params.payoutMethod},
                           {QStringLiteral("payout_details"), params.payoutDetails}};
    const QString action = QStringLiteral("save_payout");
    const QString saved = QStringLiteral("Payout method saved");
    co_return co_await accountAction(action, fields, saved, requestFailedText());
}

// The limit is only a request to the web service; the reply is not cut here, so a longer list is
// returned whole.
QCoro::Task<QList<NotificationEntity>> ProfileRemoteDataSourceImpl::getNotifications(int limit)
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("list")}, {QStringLiteral("limit"), limit}};
    const QJsonObject reply = co_await notifications(false, query);
    co_return NotificationModel::listFromReply(reply);
}

QCoro::Task<UnreadCountsEntity> ProfileRemoteDataSourceImpl::getUnreadCounts()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("count")}};
    const QJsonObject reply = co_await notifications(false, query);
    co_return NotificationModel::countsFromReply(reply);
}

QCoro::Task<> ProfileRemoteDataSourceImpl::markNotificationRead(int notificationId)
{
    const KeyValues body{{QStringLiteral("action"), QStringLiteral("mark_read")},
                         {QStringLiteral("notification_id"), notificationId}};
    // The checked reply is dropped: finishing without an exception is the whole success signal.
    co_await notifications(true, body);
}

QCoro::Task<> ProfileRemoteDataSourceImpl::markAllNotificationsRead()
{
    const KeyValues body{{QStringLiteral("action"), QStringLiteral("mark_all_read")}};
    co_await notifications(true, body);
}

} // namespace kiru
