#include "features/messages/presentation/states/messages_inbox_bloc.h"

#include "core/state/settled_reload.h"
#include "features/messages/domain/usecases/messages_use_cases.h"

namespace kiru {

MessagesInboxBloc::MessagesInboxBloc(std::shared_ptr<GetConversationsUseCase> getConversations)
    : m_getConversations(std::move(getConversations))
{
}

void MessagesInboxBloc::handle(MessagesInboxEvent event)
{
    std::visit(Overloaded{[this](MessagesInboxLoadRequested &request) { load(request.quiet); }}, event);
}

QCoro::Task<> MessagesInboxBloc::load(bool quiet)
{
    auto self = keepAlive();
    const LatestRequest::Ticket ticket = m_loads.start();
    if (!(quiet && state().status == MessagesStatus::Success)) {
        MessagesInboxState loading = state();
        loading.status = MessagesStatus::Loading;
        loading.errorMessage.reset();
        emit(std::move(loading));
    }

    const Result<QList<ConversationEntity>> result = co_await m_getConversations->call();
    const auto next = settledReload(
        ticket, result, state(), state().status == MessagesStatus::Success,
        [](MessagesInboxState &shown, const QList<ConversationEntity> &conversations) {
            shown.status = MessagesStatus::Success;
            shown.conversations = conversations;
            shown.errorMessage.reset();
            ++shown.loadsShown;
        },
        [](MessagesInboxState &shown, const QString &message) {
            shown.status = MessagesStatus::Failure;
            shown.errorMessage = message;
        });
    if (next)
        emit(*next);
}

} // namespace kiru
