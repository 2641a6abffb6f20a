#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/messages/presentation/states/messages_states.h"

namespace kiru {

class ConversationRow;
class MessagesInboxBloc;
class StatusBody;
class UnreadBadgeCubit;

// The inbox: one row per conversation, in the web service's order; a row
// opens its chat. Each time a load ends in success the app's unread badge
// is fetched again. Coming back to the inbox (from a chat) loads it again
// quietly behind the rows shown, so a thread just read no longer counts as
// unread; when that load fails the rows stay and a snack bar says why. Owns
// a MessagesInboxBloc for as long as it is open; F5 loads the inbox again.
class MessagesListPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit MessagesListPage(QWidget *parent = nullptr);
    ~MessagesListPage() override;

    MessagesInboxBloc &bloc() const { return *m_bloc; }
    StatusBody *status() const { return m_status; }
    QList<ConversationRow *> rows() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    QWidget *buildList(const QList<ConversationEntity> &conversations);
    void reload();

    std::shared_ptr<MessagesInboxBloc> m_bloc;
    std::shared_ptr<UnreadBadgeCubit> m_badge;
    int m_loadsShown = 0;
    int m_toldRefreshFailures = 0;
    bool m_shownBefore = false;
    QList<ConversationEntity> m_shownConversations;
    StatusBody *m_status = nullptr;
    QList<QPointer<ConversationRow>> m_rows;
};

} // namespace kiru
