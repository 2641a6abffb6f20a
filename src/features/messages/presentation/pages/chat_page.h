#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/messages/presentation/states/messages_states.h"
#include "features/messages/presentation/widgets/chat_message_list.h"

namespace kiru {

class ChatBloc;
class ChatComposer;
class StatusBody;

// A chat with one other user, about a listing when a book id is given. It
// marks the thread read and loads it, sends one message at a time (the
// composer keeps its text until the web service has taken the message),
// keeps the newest message in view and offers reporting and blocking the
// other user (a block closes the chat). The support look ("Kiru Books
// Support") is shown only when the web service names this chat's user as
// its support account: a link's own support flag is not trusted, so no
// link can dress another account as the platform's support. A user id of 0 or below shows "not found" and asks
// nothing. Owns a ChatBloc for as long as it is open; F5 loads the thread
// again.
class ChatPage : public AccountPageScaffold {
    Q_OBJECT
public:
    ChatPage(int userId, std::optional<int> bookId, QWidget *parent = nullptr);
    ~ChatPage() override;

    // Null for a chat that could not be found.
    ChatBloc *bloc() const { return m_bloc.get(); }
    StatusBody *status() const { return m_status; }
    ChatMessageList *messageList() const { return m_list; }
    ChatComposer *composer() const { return m_composer; }
    bool showsSupportLook() const { return m_supportLook; }

private:
    void render();
    void react(const ChatState &previous, const ChatState &state);
    void send(const QString &typed);
    void reload();
    void showSupportLook();
    QCoro::Task<> detectSupport();
    void closeAfterBlock();

    int m_userId;
    std::shared_ptr<ChatBloc> m_bloc;
    ChatState m_previous;
    StatusBody *m_status = nullptr;
    ChatComposer *m_composer = nullptr;
    QPointer<ChatMessageList> m_list;
    int m_signedInUserId = 0;
    QString m_pendingText; // what the send in flight carries
    bool m_supportLook = false;
};

} // namespace kiru
