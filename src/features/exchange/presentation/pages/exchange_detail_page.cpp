/*
 * Shows one swap and carries out the actions on it. Loading, offering and cancelling all go to
 * m_bloc as events; each state it announces comes back through follow(), which first lets render()
 * bring the widgets in line and then handles what happens once, such as a message or closing the
 * page. The body widget is kept for as long as it shows the same swap, so its signals are
 * connected anew only when it is rebuilt.
 */
#include "features/exchange/presentation/pages/exchange_detail_page.h"

#include <QColor>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/session/account_session.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/exchange/presentation/pages/exchange_list_frame.h"
#include "features/exchange/presentation/states/exchange_detail_bloc.h"
#include "features/exchange/presentation/widgets/exchange_detail_body.h"
#include "features/exchange/presentation/widgets/exchange_offer_dialog.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"

namespace kiru {

ExchangeDetailPage::ExchangeDetailPage(int exchangeId, QWidget *parent)
    : QWidget(parent), m_id(exchangeId), m_bloc(appServices().get<ExchangeDetailBloc>()),
      m_session(appServices().get<AccountSession>()), m_appBar(new KiruAppBar(QStringLiteral("Exchange"))),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(ExchangeDetailLoadRequested{m_id}); }))
{
    setObjectName(QStringLiteral("exchangeDetailPage"));
    m_appBar->setTitleStyle(playfairAppBarTitle());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_status, 1);

    // Stands in for pulling the page down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, [this] { m_bloc->add(ExchangeDetailLoadRequested{m_id}); });

    // Connected before the first load is requested, so no state change of that load is missed; the
    // render() below then draws whatever state the holder is already in.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ExchangeDetailPage::follow);
    m_bloc->add(ExchangeDetailLoadRequested{m_id});
    render();
}

ExchangeDetailPage::~ExchangeDetailPage()
{
    // Other owners of the shared pointer could keep the holder alive, so it is closed here rather
    // than left to the pointer's release.
    m_bloc->close();
}

ExchangeDetailBody *ExchangeDetailPage::body() const
{
    // m_body alone is not enough: the status tells whether the body is what the page shows at the
    // moment.
    return m_status->status() == BodyStatus::content ? m_body.data() : nullptr;
}

void ExchangeDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Looked up on each show, since a page built without a parent is not yet inside a router;
    // without one the back arrow stays hidden.
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

void ExchangeDetailPage::follow()
{
    render();
    const ExchangeDetailState &state = m_bloc->state();
    // Each action clears its message first, so an answer equal to the one
    // before still shows.
    const bool newMessage = state.actionMessage && state.actionMessage != m_seenActionMessage;
    const bool nowCancelled = state.cancelled && !m_seenCancelled;
    // Both are remembered before anything is shown or popped, so a state change set off by those
    // calls does not repeat them.
    m_seenActionMessage = state.actionMessage;
    m_seenCancelled = state.cancelled;
    if (!newMessage && !nowCancelled)
        return;
    if (state.actionMessage)
        showSnackBar(this, *state.actionMessage);
    // The page is popped once at most, even if cancelled turns false and then true again.
    if (state.cancelled && !m_closing) {
        m_closing = true;
        appPop(this, true);
    }
}

void ExchangeDetailPage::render()
{
    const ExchangeDetailState &state = m_bloc->state();
    // Done before the switch, because a state that is loading or failed may still carry a swap.
    // The menu is created once, and later only its target changes when the id differs.
    if (state.exchange) {
        ModerationMenuOptions options;
        options.contentType = QStringLiteral("exchange");
        options.contentId = state.exchange->exchangeId;
        options.iconColor = QColor(Qt::white);
        if (!m_moderation) {
            m_moderation = new ModerationMenuButton(options);
            m_moderation->setObjectName(QStringLiteral("exchangeModerationMenu"));
            m_appBar->addAction(m_moderation);
        } else if (m_moderation->options().contentId != options.contentId) {
            m_moderation->setOptions(options);
        }
    }
    switch (state.status) {
    case ExchangeDetailStatus::initial:
    case ExchangeDetailStatus::loading:
        m_status->showLoading();
        return;
    case ExchangeDetailStatus::failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load exchange")));
        return;
    case ExchangeDetailStatus::success:
        break;
    }
    // A load can succeed without giving a swap, so this check also guards every use of
    // *state.exchange below.
    if (!state.exchange) {
        m_status->showEmpty(QStringLiteral("Not found"));
        return;
    }
    // Compared by value: when only isActionLoading changes, the body stays and just its busy state
    // is set. A new body is built if the old one was destroyed, another status was shown in
    // between, or any field or wanted book differs.
    if (!m_body || m_status->status() != BodyStatus::content || m_shownExchange != *state.exchange) {
        m_shownExchange = *state.exchange;
        auto *body = new ExchangeDetailBody(*state.exchange);
        connect(body, &ExchangeDetailBody::offerPressed, this, [this] { makeOffer(); });
        connect(body, &ExchangeDetailBody::cancelPressed, this, [this] { m_bloc->add(ExchangeCancelRequested{m_id}); });
        m_body = body;
        m_status->showContent(body);
    }
    m_body->setBusy(state.isActionLoading);
}

QCoro::Task<> ExchangeDetailPage::makeOffer()
{
    if (!m_session->isSignedIn()) {
        // Kept as a local so that the text lives in the coroutine's frame while sign-in is open.
        // Nothing after the wait touches the page, which may be gone by then.
        const QString location = exchangeLocation(m_id);
        co_await openAuthedRoute(this, location);
        co_return;
    }
    QPointer<ExchangeDetailPage> self(this);
    const std::optional<QString> title = co_await askForExchangeOffer(this);
    // The page can be destroyed or hidden while the dialog is open, so self is tested first and
    // used for all that follows. Without a title, no offer is sent.
    if (!self || !title || !self->isVisible())
        co_return;
    self->m_bloc->add(ExchangeOfferRequested{self->m_id, *title});
}

} // namespace kiru

#include "moc_exchange_detail_page.cpp"
