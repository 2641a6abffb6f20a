/*
 * Turns single JSON rows of the messages endpoint into entities, field by field, with a fallback
 * or an unset optional where a value is absent.
 */
#include "features/messages/data/models/message_models.h"

#include "core/utils/json_parse.h"
#include "core/utils/media_url.h"

namespace kiru {

ConversationEntity MessageModels::conversationFromJson(const QJsonObject &json)
{
    ConversationEntity row;
    row.otherUserId = asIntOr(json.value(QLatin1String("other_user_id")));
    row.otherUserName = asTextOrNull(json.value(QLatin1String("other_user_name"))).value_or(QStringLiteral("User"));
    // Trimmed before the test, so an image of blanks only leaves the field unset instead of being
    // resolved to a URL.
    const QString image = asText(json.value(QLatin1String("other_user_image"))).trimmed();
    if (!image.isEmpty())
        row.otherUserImage = resolveMediaUrl(image);
    row.lastMessageText = asTextOrNull(json.value(QLatin1String("last_message_text")));
    row.unreadCount = asIntOr(json.value(QLatin1String("unread_count")));
    return row;
}

ChatMessageEntity MessageModels::chatMessageFromJson(const QJsonObject &json)
{
    ChatMessageEntity message;
    message.senderId = asIntOr(json.value(QLatin1String("sender_id")));
    std::optional<QString> text = asTextOrNull(json.value(QLatin1String("message_text")));
    // `message` is read only when `message_text` gives no value; with neither, the text is empty.
    // `sentAt` stays text and is not parsed here.
    if (!text)
        text = asTextOrNull(json.value(QLatin1String("message")));
    message.messageText = text.value_or(QString());
    message.sentAt = asTextOrNull(json.value(QLatin1String("sent_at")));
    message.bookTitle = asTextOrNull(json.value(QLatin1String("book_title")));
    return message;
}

} // namespace kiru
