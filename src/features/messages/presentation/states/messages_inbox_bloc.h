#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/list_holder.h"
#include "features/messages/presentation/states/messages_states.h"

namespace kiru {

class GetConversationsUseCase;

// The inbox: the signed-in user's conversations. A load keeps the rows it
// had while it runs; a quiet one shows no loading state over them, and a
// reload that fails while they are shown keeps them.
class MessagesInboxBloc : public ListHolder<MessagesInboxEvent, MessagesInboxState> {
public:
    explicit MessagesInboxBloc(std::shared_ptr<GetConversationsUseCase> getConversations);

protected:
    void handle(MessagesInboxEvent event) override;

private:
    std::shared_ptr<GetConversationsUseCase> m_getConversations;
};

} // namespace kiru
