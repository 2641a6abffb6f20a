#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/failure.h"
#include "features/messages/domain/entities/message_entities.h"

namespace kiru {

// The conversations as the state holders see them: a Failure or the value,
// never an exception.
class MessagesRepository {
public:
    virtual ~MessagesRepository() = default;

    virtual QCoro::Task<Result<QList<ConversationEntity>>> getConversations() = 0;
    virtual QCoro::Task<Result<QList<ChatMessageEntity>>> getThread(int otherUserId, std::optional<int> bookId) = 0;
    virtual QCoro::Task<Result<Unit>> sendMessage(int receiverId, QString text, std::optional<int> bookId) = 0;
    virtual QCoro::Task<Result<Unit>> markRead(int otherUserId, std::optional<int> bookId) = 0;
};

} // namespace kiru
