/*
 * Turns the chat's events into coroutines that call the use cases and emit whole new states. Each
 * step copies the current state, changes the fields it is concerned with and emits the copy. The
 * state is read again after a wait because a load and a send can overlap.
 */
#include "features/messages/presentation/states/chat_bloc.h"

#include "features/messages/domain/usecases/messages_use_cases.h"

namespace kiru {

ChatBloc::ChatBloc(std::shared_ptr<GetChatThreadUseCase> getThread, std::shared_ptr<SendChatMessageUseCase> sendMessage,
                   std::shared_ptr<MarkChatReadUseCase> markRead, int otherUserId, std::optional<int> bookId)
    : m_getThread(std::move(getThread)), m_sendMessage(std::move(sendMessage)), m_markRead(std::move(markRead)),
      m_otherUserId(otherUserId), m_bookId(bookId)
{
}

void ChatBloc::handle(ChatEvent event)
{
    std::visit(Overloaded{[this](ChatLoadRequested &) { load(); },
                          [this](ChatSendRequested &request) { send(std::move(request.text)); }},
               event);
}

QCoro::Task<> ChatBloc::load()
{
    // Keeps the bloc alive until the coroutine ends, as the page may let go of it during a wait.
    auto self = keepAlive();
    ChatState loading = state();
    loading.status = MessagesStatus::Loading;
    loading.errorMessage.reset();
    emit(std::move(loading));

    // Best effort: a thread that cannot be marked read still opens.
    const Result<Unit> marked = co_await m_markRead->call(m_otherUserId, m_bookId);
    Q_UNUSED(marked);

    const Result<QList<ChatMessageEntity>> thread = co_await m_getThread->call(m_otherUserId, m_bookId);
    // Read afresh: reusing a copy from before the waits could undo an acceptedSends count added
    // meanwhile. The earlier messages stay in the state when the fetch fails.
    ChatState next = state();
    if (thread.isLeft()) {
        next.status = MessagesStatus::Failure;
        next.errorMessage = thread.left().message;
    } else {
        next.status = MessagesStatus::Success;
        next.messages = thread.right();
        next.errorMessage.reset();
    }
    emit(std::move(next));
}

QCoro::Task<> ChatBloc::send(QString text)
{
    const QString trimmed = text.trimmed();
    // No wait lies between this check and the emit that sets `sending`, so two sends cannot both
    // pass.
    if (trimmed.isEmpty() || state().sending)
        co_return;
    auto self = keepAlive();
    ChatState sending = state();
    sending.sending = true;
    sending.errorMessage.reset();
    emit(std::move(sending));

    const Result<Unit> sent = co_await m_sendMessage->call(m_otherUserId, trimmed, m_bookId);
    if (sent.isLeft()) {
        ChatState failed = state();
        failed.sending = false;
        failed.errorMessage = sent.left().message;
        emit(std::move(failed));
        co_return;
    }
    // The message is the service's now, whatever the re-fetch brings: the
    // page lets its text go, so it cannot be sent twice.
    ChatState accepted = state();
    // `sending` stays true here: the page sees the count go from 0 to 1 and drops its text, while
    // further sends are refused until the re-fetch ends.
    ++accepted.acceptedSends;
    emit(std::move(accepted));

    const Result<QList<ChatMessageEntity>> thread = co_await m_getThread->call(m_otherUserId, m_bookId);
    ChatState next = state();
    next.sending = false;
    if (thread.isLeft()) {
        next.errorMessage = thread.left().message;
    } else {
        // Also brings the chat out of an earlier failed load.
        next.status = MessagesStatus::Success;
        next.messages = thread.right();
        next.errorMessage.reset();
    }
    emit(std::move(next));
}

} // namespace kiru
