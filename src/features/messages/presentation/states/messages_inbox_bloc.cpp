#include "features/messages/presentation/states/messages_inbox_bloc.h"

#include "features/messages/domain/usecases/messages_use_cases.h"

namespace kiru {

MessagesInboxBloc::MessagesInboxBloc(std::shared_ptr<GetConversationsUseCase> getConversations)
    : m_getConversations(std::move(getConversations))
{
}

void MessagesInboxBloc::handle(MessagesInboxEvent event)
{
    std::visit(Overloaded{[this](MessagesInboxLoadRequested &) { load(); }}, event);
}

QCoro::Task<> MessagesInboxBloc::load()
{
    auto self = keepAlive();
    MessagesInboxState loading = state();
    loading.status = MessagesStatus::Loading;
    loading.errorMessage.reset();
    emit(std::move(loading));

    const Result<QList<ConversationEntity>> result = co_await m_getConversations->call();
    MessagesInboxState next = state();
    if (result.isLeft()) {
        next.status = MessagesStatus::Failure;
        next.errorMessage = result.left().message;
    } else {
        next.status = MessagesStatus::Success;
        next.conversations = result.right();
        next.errorMessage.reset();
    }
    emit(std::move(next));
}

} // namespace kiru
