/*
 * Connects the inbox to the list loading of ListHolder: handle() supplies the quiet flag, the
 * fetch and the step that writes the result into the state, and the base runs them.
 */
#include "features/messages/presentation/states/messages_inbox_bloc.h"

#include "features/messages/domain/usecases/messages_use_cases.h"

namespace kiru {

MessagesInboxBloc::MessagesInboxBloc(std::shared_ptr<GetConversationsUseCase> getConversations)
    : ListHolder({MessagesStatus::Loading, MessagesStatus::Success, MessagesStatus::Failure}),
      m_getConversations(std::move(getConversations))
{
}

void MessagesInboxBloc::handle(MessagesInboxEvent event)
{
    load(
        std::get<MessagesInboxLoadRequested>(event).quiet,
        [getConversations = m_getConversations] { return getConversations->call(); },
        [](MessagesInboxState &shown, const QList<ConversationEntity> &conversations) {
            shown.conversations = conversations;
            // Counted even when the list is unchanged, which is how the page knows to refresh the
            // badge.
            ++shown.loadsShown;
        });
}

} // namespace kiru
