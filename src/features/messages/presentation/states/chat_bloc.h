#pragma once

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/messages/presentation/states/messages_states.h"

namespace kiru {

class GetChatThreadUseCase;
class SendChatMessageUseCase;
class MarkChatReadUseCase;

// One conversation with another user, about a listing when a book id is
// given (every request of the chat carries both). A load marks the thread
// read first (its failure is ignored), then fetches it. Sends go one at a
// time: one asked for while another is in flight is dropped. A send the
// web service took counts in `acceptedSends` (still sending), then the
// thread is fetched again; a failed send or re-fetch keeps the status and
// the messages and reports its message in `errorMessage`.
class ChatBloc : public Bloc<ChatEvent, ChatState> {
public:
    ChatBloc(std::shared_ptr<GetChatThreadUseCase> getThread, std::shared_ptr<SendChatMessageUseCase> sendMessage,
             std::shared_ptr<MarkChatReadUseCase> markRead, int otherUserId, std::optional<int> bookId);

    int otherUserId() const { return m_otherUserId; }
    std::optional<int> bookId() const { return m_bookId; }

protected:
    void handle(ChatEvent event) override;

private:
    QCoro::Task<> load();
    QCoro::Task<> send(QString text);

    std::shared_ptr<GetChatThreadUseCase> m_getThread;
    std::shared_ptr<SendChatMessageUseCase> m_sendMessage;
    std::shared_ptr<MarkChatReadUseCase> m_markRead;
    int m_otherUserId;
    std::optional<int> m_bookId;
};

} // namespace kiru
