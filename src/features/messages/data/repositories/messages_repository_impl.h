/*
 * Implements the domain's MessagesRepository over a shared MessagesRemoteDataSource, so callers
 * holding the abstract type reach the remote source without naming it. The forward declaration
 * suffices for the pointer and keeps the data source's header out of this one.
 */
#pragma once

#include <memory>

#include "features/messages/domain/repositories/messages_repository.h"

namespace kiru {

class MessagesRemoteDataSource;

class MessagesRepositoryImpl : public MessagesRepository {
public:
    explicit MessagesRepositoryImpl(std::shared_ptr<MessagesRemoteDataSource> remote);

    QCoro::Task<Result<QList<ConversationEntity>>> getConversations() override;
    QCoro::Task<Result<QList<ChatMessageEntity>>> getThread(int otherUserId, std::optional<int> bookId) override;
    QCoro::Task<Result<Unit>> sendMessage(int receiverId, QString text, std::optional<int> bookId) override;
    QCoro::Task<Result<Unit>> markRead(int otherUserId, std::optional<int> bookId) override;

private:
    std::shared_ptr<MessagesRemoteDataSource> m_remote;
};

} // namespace kiru
