/*
 * Gives each messaging action its own small type, so a state holder depends on just the actions it
 * uses. Each call hands its arguments to the shared MessagesRepository and returns that
 * repository's task as it is, with no coroutine of its own, so the Result, failures included,
 * reaches the awaiting caller unchanged.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/use_case.h"
#include "features/messages/domain/repositories/messages_repository.h"

namespace kiru {

class GetConversationsUseCase : public UseCase<MessagesRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<ConversationEntity>>> call() { return m_repository->getConversations(); }
};

class GetChatThreadUseCase : public UseCase<MessagesRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<QList<ChatMessageEntity>>> call(int otherUserId, std::optional<int> bookId)
    {
        return m_repository->getThread(otherUserId, bookId);
    }
};

class SendChatMessageUseCase : public UseCase<MessagesRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(int receiverId, QString text, std::optional<int> bookId)
    {
        // Moved because `text` is this call's own copy and is not read again.
        return m_repository->sendMessage(receiverId, std::move(text), bookId);
    }
};

class MarkChatReadUseCase : public UseCase<MessagesRepository> {
public:
    using UseCase::UseCase;

    QCoro::Task<Result<Unit>> call(int otherUserId, std::optional<int> bookId)
    {
        return m_repository->markRead(otherUserId, bookId);
    }
};

} // namespace kiru
