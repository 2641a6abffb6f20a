#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "core/state/state_holder.h"
#include "features/messages/presentation/states/messages_states.h"

namespace kiru {

class GetConversationsUseCase;

// The inbox: the signed-in user's conversations. A load keeps the rows it
// had while it runs; the state emitted last wins.
class MessagesInboxBloc : public Bloc<MessagesInboxEvent, MessagesInboxState> {
public:
    explicit MessagesInboxBloc(std::shared_ptr<GetConversationsUseCase> getConversations);

protected:
    void handle(MessagesInboxEvent event) override;

private:
    QCoro::Task<> load();

    std::shared_ptr<GetConversationsUseCase> m_getConversations;
};

} // namespace kiru
