/*
 * Talks to one messages path, where GET reads and POST changes, and the `action` value picks the
 * operation. Each call builds its key-value pairs, suspends until the reply arrives, then passes
 * it through the same success check before using any of it. Reads turn the reply's rows into
 * entities in the order received; writes return nothing, so finishing without an exception is
 * their only sign of success.
 */
#include "features/messages/data/datasources/messages_remote_data_source.h"

#include <QJsonArray>

#include "core/network/api_client.h"
#include "core/network/reply_envelope.h"
#include "core/utils/key_values.h"
#include "features/messages/data/models/message_models.h"

namespace kiru {

namespace {

const QString kMessagesPath = QStringLiteral("/api/messages.php");

// Appends to pairs that serve as a query or as a body alike. For user 12 and book 7 a thread query
// holds action=conversation, with_user_id=12 and book_id=7.
void appendBookId(KeyValues &values, std::optional<int> bookId)
{
    if (bookId)
        values.append({QStringLiteral("book_id"), *bookId});
}

} // namespace

MessagesRemoteDataSource::MessagesRemoteDataSource(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<QList<ConversationEntity>> MessagesRemoteDataSource::getConversations()
{
    // Sent without an `action`, which is what sets the conversation list apart from a thread on
    // the same path.
    const ApiResponse response = co_await m_client->get(kMessagesPath);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load conversations"));
    QList<ConversationEntity> rows;
    for (const QJsonValue row : objectList(map, QLatin1String("conversations")))
        rows.append(MessageModels::conversationFromJson(row.toObject()));
    co_return rows;
}

QCoro::Task<QList<ChatMessageEntity>> MessagesRemoteDataSource::getThread(int otherUserId, std::optional<int> bookId)
{
    KeyValues query{{QStringLiteral("action"), QStringLiteral("conversation")},
                    {QStringLiteral("with_user_id"), otherUserId}};
    appendBookId(query, bookId);
    const ApiResponse response = co_await m_client->get(kMessagesPath, query);
    const QJsonObject map = successfulMap(response, QStringLiteral("Failed to load messages"));
    QList<ChatMessageEntity> messages;
    for (const QJsonValue message : objectList(map, QLatin1String("messages")))
        messages.append(MessageModels::chatMessageFromJson(message.toObject()));
    co_return messages;
}

// `text` is taken by value, so the coroutine owns its copy and the caller's string may go away
// while the request runs.
QCoro::Task<> MessagesRemoteDataSource::sendMessage(int receiverId, QString text, std::optional<int> bookId)
{
    KeyValues body{{QStringLiteral("action"), QStringLiteral("send")},
                   {QStringLiteral("receiver_id"), receiverId},
                   {QStringLiteral("message"), text}};
    appendBookId(body, bookId);
    const JsonBody json(body);
    const ApiResponse response = co_await m_client->post(kMessagesPath, json);
    // Called for its check alone: the returned map is not needed, but without this call a refused
    // message would look sent.
    successfulMap(response, QStringLiteral("Failed to send message"));
}

QCoro::Task<> MessagesRemoteDataSource::markRead(int otherUserId, std::optional<int> bookId)
{
    KeyValues body{{QStringLiteral("action"), QStringLiteral("mark_read")},
                   {QStringLiteral("with_user_id"), otherUserId}};
    appendBookId(body, bookId);
    const JsonBody json(body);
    const ApiResponse response = co_await m_client->post(kMessagesPath, json);
    // The same check as for sending; the caller's own unread counts are not touched here.
    successfulMap(response, QStringLiteral("Failed to mark as read"));
}

} // namespace kiru
