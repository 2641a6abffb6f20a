#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <variant>

#include "core/utils/refresh_notice.h"
#include "features/messages/domain/entities/message_entities.h"

namespace kiru {

enum class MessagesStatus { Initial, Loading, Success, Failure };

struct MessagesInboxState {
    MessagesStatus status = MessagesStatus::Initial;
    QList<ConversationEntity> conversations;
    std::optional<QString> errorMessage;
    int loadsShown = 0;          // loads whose conversations were shown, quiet ones too
    RefreshNotice refreshNotice; // a reload that failed while conversations were shown

    bool operator==(const MessagesInboxState &) const = default;
};

struct ChatState {
    MessagesStatus status = MessagesStatus::Initial;
    QList<ChatMessageEntity> messages; // in the web service's order
    bool sending = false;              // a send is in flight
    int acceptedSends = 0;             // sends the web service has taken
    std::optional<QString> errorMessage;

    bool operator==(const ChatState &) const = default;
};

struct MessagesInboxLoadRequested {
    bool quiet = false; // no loading view over the conversations shown
    bool operator==(const MessagesInboxLoadRequested &) const = default;
};
using MessagesInboxEvent = std::variant<MessagesInboxLoadRequested>;

struct ChatLoadRequested {
    bool operator==(const ChatLoadRequested &) const = default;
};
struct ChatSendRequested {
    QString text; // as the user typed it
    bool operator==(const ChatSendRequested &) const = default;
};
using ChatEvent = std::variant<ChatLoadRequested, ChatSendRequested>;

} // namespace kiru
