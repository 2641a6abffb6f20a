/*
 * Passes each messages request to the remote data source and wraps its task, so callers receive a
 * `Result` instead of the bare value.
 */
#include "features/messages/data/repositories/messages_repository_impl.h"

#include "core/network/result_of.h"
#include "features/messages/data/datasources/messages_remote_data_source.h"

namespace kiru {

MessagesRepositoryImpl::MessagesRepositoryImpl(std::shared_ptr<MessagesRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<QList<ConversationEntity>>> MessagesRepositoryImpl::getConversations()
{
    // Nothing is awaited here: the wrapped task is returned at once, and the caller awaits it.
    return resultOf(m_remote->getConversations());
}

QCoro::Task<Result<QList<ChatMessageEntity>>> MessagesRepositoryImpl::getThread(int otherUserId,
                                                                                std::optional<int> bookId)
{
    return resultOf(m_remote->getThread(otherUserId, bookId));
}

QCoro::Task<Result<Unit>> MessagesRepositoryImpl::sendMessage(int receiverId, QString text, std::optional<int> bookId)
{
    // The text is moved on, as it is not used here again. The remote task carries no value, so
    // success is reported as `Unit`.
    return resultOf(m_remote->sendMessage(receiverId, std::move(text), bookId));
}

QCoro::Task<Result<Unit>> MessagesRepositoryImpl::markRead(int otherUserId, std::optional<int> bookId)
{
    return resultOf(m_remote->markRead(otherUserId, bookId));
}

} // namespace kiru
