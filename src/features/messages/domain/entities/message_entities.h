#pragma once

#include <QString>
#include <optional>

namespace kiru {

// One row of the inbox: the other side of a conversation and its newest
// message.
struct ConversationEntity {
    int otherUserId = 0;
    QString otherUserName = QStringLiteral("User");
    std::optional<QString> otherUserImage; // absolute address
    std::optional<QString> lastMessageText;
    int unreadCount = 0;

    bool operator==(const ConversationEntity &) const = default;
};

// One message of a thread; `sentAt` is the web service's text as sent.
struct ChatMessageEntity {
    int senderId = 0;
    QString messageText;
    std::optional<QString> sentAt;
    std::optional<QString> bookTitle;

    bool operator==(const ChatMessageEntity &) const = default;
};

} // namespace kiru
