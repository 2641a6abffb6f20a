#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/messages/domain/entities/message_entities.h"

namespace kiru {

class ApiClient;

// The messages endpoint for the signed-in account. A chat's book id, when
// it has one, goes with every request of that chat; without one the key is
// left out (never sent as null). Every operation throws on failure: the
// reply's `message`, else the operation's own text.
class MessagesRemoteDataSource {
public:
    explicit MessagesRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<ConversationEntity>> getConversations();
    // The thread in the order the web service sends it.
    QCoro::Task<QList<ChatMessageEntity>> getThread(int otherUserId, std::optional<int> bookId);
    QCoro::Task<> sendMessage(int receiverId, QString text, std::optional<int> bookId);
    QCoro::Task<> markRead(int otherUserId, std::optional<int> bookId);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace kiru
