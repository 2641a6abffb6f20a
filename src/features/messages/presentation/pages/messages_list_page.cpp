/*
 * Shows the inbox by redrawing from the MessagesInboxBloc's state: loads are asked for at
 * construction, on the refresh key and when the page is shown again, and each state change ends in
 * render(). That compares the state with the counters and conversations it last acted on, so a
 * repeated state does not refresh the badge again or rebuild rows already on view. Clicking a row
 * pushes that user's chat route.
 */
#include "features/messages/presentation/pages/messages_list_page.h"

#include <QFrame>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/snack_bar.h"
#include "features/messages/presentation/states/messages_inbox_bloc.h"
#include "features/messages/presentation/widgets/conversation_row.h"
#include "features/profile/presentation/states/unread_badge_cubit.h"

namespace kiru {

MessagesListPage::MessagesListPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Messages"), parent), m_bloc(appServices().get<MessagesInboxBloc>()),
      m_badge(appServices().get<UnreadBadgeCubit>())
{
    setObjectName(QStringLiteral("messagesListPage"));
    m_status = new StatusBody(LoadingVariant::list, [this] { reload(); });
    setBody(m_status);

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &MessagesListPage::reload);

    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MessagesListPage::render);
    m_bloc->add(MessagesInboxLoadRequested{});
    render();
}

MessagesListPage::~MessagesListPage()
{
    m_bloc->close();
}

QList<ConversationRow *> MessagesListPage::rows() const
{
    // Row pointers turn null when their widget is deleted, so rows of a destroyed list are
    // skipped.
    QList<ConversationRow *> shown;
    for (const QPointer<ConversationRow> &row : m_rows) {
        if (row)
            shown.append(row);
    }
    return shown;
}

void MessagesListPage::showEvent(QShowEvent *event)
{
    AccountPageScaffold::showEvent(event);
    // Spontaneous show events come from the window system, such as for a restored window, and ask
    // for nothing.
    if (event->spontaneous())
        return;
    // The first show only sets the flag, since the constructor has already asked for a load; each
    // later one asks quietly.
    if (std::exchange(m_shownBefore, true))
        m_bloc->add(MessagesInboxLoadRequested{.quiet = true});
}

void MessagesListPage::reload()
{
    m_bloc->add(MessagesInboxLoadRequested{});
}

void MessagesListPage::render()
{
    const MessagesInboxState &state = m_bloc->state();
    // exchange() returns the old count: going from 1 to 2 refreshes the badge, while another
    // render at 2 does not. This comes before the switch, whose early returns would skip it.
    if (std::exchange(m_loadsShown, state.loadsShown) != state.loadsShown)
        m_badge->refresh();
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);

    switch (state.status) {
    case MessagesStatus::Initial:
    case MessagesStatus::Loading:
        m_status->showLoading();
        return;
    case MessagesStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load messages")));
        return;
    case MessagesStatus::Success:
        break;
    }
    if (state.conversations.isEmpty()) {
        m_rows.clear();
        m_shownConversations.clear();
        m_status->showEmpty(QStringLiteral("No conversations yet"), Glyph::kCommentOutline);
        return;
    }
    // Equal conversations leave the widgets alone, but only while the list is on view: after a
    // loading or failure view the same rows must be put back.
    if (m_status->status() == BodyStatus::content && m_shownConversations == state.conversations)
        return;
    m_shownConversations = state.conversations;
    // Conversations loaded again keep the list's scroll.
    m_status->showContentInPlace(buildList(state.conversations));
}

QWidget *MessagesListPage::buildList(const QList<ConversationEntity> &conversations)
{
    m_rows.clear();
    ScrollColumn list = makeScrollColumn(QMargins(0, 0, 0, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("messagesList"));
    list.column->setSpacing(0);
    for (qsizetype i = 0; i < conversations.size(); ++i) {
        if (i > 0) {
            auto *divider = new QFrame;
            divider->setProperty("kiruRole", QStringLiteral("divider"));
            divider->setFixedHeight(1);
            list.column->addWidget(divider);
        }
        auto *row = new ConversationRow(conversations.at(i));
        // Copied out because the click comes later, when the list passed in may have changed.
        const int otherUserId = conversations.at(i).otherUserId;
        connect(row, &QAbstractButton::clicked, this,
                [this, otherUserId] { appPush(this, QStringLiteral("/messages/%1").arg(otherUserId)); });
        list.column->addWidget(row);
        m_rows.append(row);
    }
    // Takes the spare height, so a few rows stay at the top.
    list.column->addStretch();
    return list.scroll;
}

} // namespace kiru

#include "moc_messages_list_page.cpp"
