/*
 * Runs the chat screen as a loop around a ChatBloc: the composer and the refresh key become
 * events, each state change comes back through render(), and react() compares it with the previous
 * state to do one-time work such as snack bars, clearing sent text and moving the focus. A
 * separate request, detectSupport(), may restyle the app bar when it returns. With a user id of 0
 * or below none of this is set up, so the bloc and the widgets stay null.
 */
#include "features/messages/presentation/pages/chat_page.h"

#include <QShortcut>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/network/api_client.h"
#include "core/session/account_session.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/logging.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/messages/presentation/states/chat_bloc.h"
#include "features/messages/presentation/widgets/chat_composer.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/profile/data/models/support_contacts_model.h"

namespace kiru {

namespace {

// Gives 0 when no session is registered or nobody is signed in. The constructor turns away ids of
// 0 and below, so 0 never equals the other user's id.
int signedInUserIdOf(ServiceLocator &services)
{
    if (!services.isRegistered<AccountSession>())
        return 0;
    const std::shared_ptr<const AccountSummary> account = services.get<AccountSession>()->account();
    return account ? account->userId : 0;
}

} // namespace

ChatPage::ChatPage(int userId, std::optional<int> bookId, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Chat"), parent), m_userId(userId)
{
    setObjectName(QStringLiteral("chatPage"));
    if (userId <= 0) {
        auto *missing = new EmptyView(QStringLiteral("This chat could not be found"), Glyph::kCommentOutline);
        missing->setObjectName(QStringLiteral("chatNotFound"));
        setBody(missing);
        return;
    }
    m_signedInUserId = signedInUserIdOf(appServices());
    m_bloc = appServices().get<ChatBloc, int, std::optional<int>>(userId, bookId);

    auto *more = new ModerationMenuButton({.contentType = QStringLiteral("user"),
                                           .contentId = userId,
                                           .reportedUserId = userId,
                                           .onBlocked = [this] { closeAfterBlock(); },
                                           .iconColor = QColor(Qt::white)});
    more->setObjectName(QStringLiteral("chatModerationMenu"));
    appBar()->addAction(more);

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_status = new StatusBody(LoadingVariant::chat, [this] { reload(); });
    layout->addWidget(m_status, 1);
    m_composer = new ChatComposer;
    layout->addWidget(m_composer);
    setBody(column);
    connect(m_composer, &ChatComposer::sendRequested, this, &ChatPage::send);

    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &ChatPage::reload);

    // Connected after the widgets exist, because render() uses the composer and the status body
    // without a null check. The direct render() call below draws the state the bloc already has,
    // as the signal reports only changes.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ChatPage::render);
    m_bloc->add(ChatLoadRequested{});
    render();
    // Every chat asks, so the support thread opened from the inbox looks
    // the same as the one the help page opens.
    detectSupport();
}

ChatPage::~ChatPage()
{
    // Null when the constructor stopped at the "not found" view.
    if (m_bloc)
        m_bloc->close();
}

void ChatPage::reload()
{
    m_bloc->add(ChatLoadRequested{});
}

void ChatPage::send(const QString &typed)
{
    const QString text = typed.trimmed();
    // The bloc makes the same checks, but they are needed here too: without them a second Enter
    // during a send would overwrite m_pendingText and the held range, and the first message's text
    // would no longer be matched and removed.
    if (text.isEmpty() || m_bloc->state().sending)
        return;
    m_pendingText = text;
    m_composer->holdSentText();
    m_bloc->add(ChatSendRequested{text});
}

void ChatPage::render()
{
    const ChatState state = m_bloc->state();
    const ChatState previous = std::exchange(m_previous, state);
    m_composer->setSending(state.sending);
    switch (state.status) {
    case MessagesStatus::Initial:
    case MessagesStatus::Loading:
        m_status->showLoading();
        break;
    case MessagesStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load chat")));
        break;
    case MessagesStatus::Success:
        if (state.messages.isEmpty()) {
            m_status->showEmpty(QStringLiteral("No messages yet"), Glyph::kComments);
            break;
        }
        // The list is built again only after another view took its place; otherwise the same
        // widget gets the new messages.
        if (!m_list || m_status->view() != m_list) {
            m_list = new ChatMessageList;
            m_list->setSides(m_userId, m_signedInUserId);
        }
        m_list->setMessages(state.messages);
        m_status->showContent(m_list);
        break;
    }
    react(previous, state);
}

void ChatPage::react(const ChatState &previous, const ChatState &state)
{
    if (state.status == MessagesStatus::Success && m_list && m_status->view() == m_list)
        m_list->scrollToEnd();
    // Outside Success the status body shows the error itself. The bloc clears the message when a
    // send starts, so the same failure twice in a row goes from text to none to text and is told
    // both times.
    if (state.status == MessagesStatus::Success && state.errorMessage && state.errorMessage != previous.errorMessage)
        showSnackBar(this, *state.errorMessage);
    // The text goes once the web service has the message (a failed send
    // keeps it to try again); whatever was typed meanwhile stays.
    if (state.acceptedSends != previous.acceptedSends)
        m_composer->removeSentText(m_pendingText);
    if (previous.sending && !state.sending && !state.errorMessage)
        m_composer->field()->setFocus();
}

void ChatPage::showSupportLook()
{
    m_supportLook = true;
    appBar()->setTitle(QStringLiteral("Kiru Books Support"));
    appBar()->setSubtitle(QStringLiteral("Replies from our team"));
}

QCoro::Task<> ChatPage::detectSupport()
{
    // The page may be destroyed while the request runs, so this guarded pointer is checked before
    // a member is touched again, and the client is held by a shared pointer of the coroutine's
    // own.
    const QPointer<ChatPage> self(this);
    const std::shared_ptr<ApiClient> client = appServices().get<ApiClient>();
    const QString path = QStringLiteral("/api/support-contact.php");
    std::optional<int> supportUserId;
    try {
        // Only the account's id matters here, so the reply's `success` is not
        // asked: the help page's contacts need it, this id does not.
        const ApiResponse response = co_await client->get(path);
        supportUserId = supportUserIdOf(ApiClient::asMap(response));
    } catch (...) {
        // A failure leaves supportUserId empty, so the chat keeps its normal title.
        logSwallowed(lcUi, "could not read the support contact");
    }
    if (!self || m_supportLook)
        co_return;
    if (supportUserId && *supportUserId == m_userId)
        showSupportLook();
}

void ChatPage::closeAfterBlock()
{
    AppRouter *router = AppRouter::of(this);
    // A chat with nothing beneath it to go back to stays open after the block.
    if (router && router->canPop())
        appPop(this);
}

} // namespace kiru

#include "moc_chat_page.cpp"
