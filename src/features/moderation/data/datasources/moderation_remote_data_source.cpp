/*
 * Sends the moderation requests: a GET for the blocked list, and POSTs for blocking, unblocking
 * and reporting. All go to one path, where the `action` in the query picks the operation. The
 * POSTs share post(), and each reply goes through moderationReply() before its content is used, so
 * a refusal becomes an exception in one place.
 */
#include "features/moderation/data/datasources/moderation_remote_data_source.h"

#include "core/network/api_client.h"
#include "core/network/app_exception.h"
#include "core/network/reply_envelope.h"
#include "features/moderation/data/models/blocked_user_model.h"

namespace kiru {

namespace {

const QString kModerationPath = QStringLiteral("/api/moderation-api.php");

// The reply as an object when it succeeded; otherwise the exception with
// its message or error.
QJsonObject moderationReply(const ApiResponse &response, const QString &failureText)
{
    // Success is judged by the reply's content, not by the HTTP status here; a refusal sent with
    // status 200 is thrown with 200 as its code.
    QJsonObject reply = ApiClient::asMap(response);
    if (!isSuccessful(reply))
        throw AppException(replyMessageOrError(reply, failureText), response.statusCode);
    return reply;
}

} // namespace

ModerationRemoteDataSourceImpl::ModerationRemoteDataSourceImpl(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<QList<BlockedUserEntity>> ModerationRemoteDataSourceImpl::getBlockedUsers()
{
    const KeyValues query{{QStringLiteral("action"), QStringLiteral("blocked_list")}};
    const ApiResponse response = co_await m_client->get(kModerationPath, query);
    const QString failed = QStringLiteral("Could not load blocked users");
    co_return BlockedUserModel::listFromReply(moderationReply(response, failed));
}

QCoro::Task<QString> ModerationRemoteDataSourceImpl::blockUser(int userId)
{
    // The user goes in the body, while the action travels in the query. The `done` text is only a
    // fallback for a reply that brings no text of its own.
    const KeyValues body{{QStringLiteral("user_id"), userId}};
    const QString action = QStringLiteral("block");
    const QString done = QStringLiteral("User blocked");
    const QString failed = QStringLiteral("Could not block this user");
    co_return co_await post(action, body, done, failed);
}

QCoro::Task<QString> ModerationRemoteDataSourceImpl::unblockUser(int userId)
{
    const KeyValues body{{QStringLiteral("user_id"), userId}};
    const QString action = QStringLiteral("unblock");
    const QString done = QStringLiteral("User unblocked");
    const QString failed = QStringLiteral("Could not unblock this user");
    co_return co_await post(action, body, done, failed);
}

// The texts are taken by value because a coroutine can outlive its caller's arguments;
// reportBody() runs to its end at once and can take references.
QCoro::Task<QString> ModerationRemoteDataSourceImpl::report(QString contentType, int contentId, QString reason,
                                                            QString details, std::optional<int> reportedUserId)
{
    const KeyValues body = reportBody(contentType, contentId, reason, details, reportedUserId);
    const QString action = QStringLiteral("report");
    const QString done = QStringLiteral("Report submitted");
    const QString failed = QStringLiteral("Could not submit this report");
    co_return co_await post(action, body, done, failed);
}

KeyValues ModerationRemoteDataSourceImpl::reportBody(const QString &contentType, int contentId, const QString &reason,
                                                     const QString &details, std::optional<int> reportedUserId)
{
    KeyValues body{{QStringLiteral("content_type"), contentType},
                   {QStringLiteral("content_id"), contentId},
                   {QStringLiteral("reason"), reason}};
    // Optional fields are left out, not sent empty: details of two spaces and a reported user of 0
    // give a body of just three entries.
    const QString trimmed = details.trimmed();
    if (!trimmed.isEmpty())
        body.append({QStringLiteral("details"), trimmed});
    if (reportedUserId && *reportedUserId > 0)
        body.append({QStringLiteral("reported_user_id"), *reportedUserId});
    return body;
}

QCoro::Task<QString> ModerationRemoteDataSourceImpl::post(QString action, KeyValues body, QString successText,
                                                          QString failureText)
{
    const KeyValues query{{QStringLiteral("action"), action}};
    const JsonBody json(body);
    const ApiResponse response = co_await m_client->post(kModerationPath, json, query);
    // moderationReply() runs first and throws on a refusal, so `successText` can only stand in for
    // a successful reply. Both texts are read after the wait, which is why they are held by value.
    co_return replyMessageOrError(moderationReply(response, failureText), successText);
}

} // namespace kiru
