/*
 * Shows one offer by id, drawing everything from the state of a RentalDetailBloc. Presses in the
 * content either open another route or start the deposit page, which shares this page's holder, so
 * a request sent there is also seen by render() here. The content widget is rebuilt only when the
 * offer itself changes; while a request is running it is just marked busy. When the deposit page
 * closes with true, the offer is loaded again.
 */
#include "features/rentals/presentation/pages/rental_detail_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/session/account_session.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/moderation/presentation/menu/moderation_menu_button.h"
#include "features/rentals/presentation/pages/rental_deposit_page.h"
#include "features/rentals/presentation/states/rental_detail_bloc.h"
#include "features/rentals/presentation/widgets/rental_detail_content.h"

namespace kiru {

RentalDetailPage::RentalDetailPage(int id, QWidget *parent)
    : QWidget(parent), m_id(id), m_bloc(appServices().get<RentalDetailBloc>()),
      m_session(appServices().get<AccountSession>()), m_appBar(new KiruAppBar(QStringLiteral("Rental"))),
      m_moderation(new ModerationMenuButton({})),
      m_status(new StatusBody(LoadingVariant::cards, [this] { m_bloc->add(RentalDetailLoadRequested{m_id}); }))
{
    setObjectName(QStringLiteral("rentalDetailPage"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    setPalette(background);

    m_appBar->setTitleStyle(playfairAppBarTitle());
    m_moderation->setObjectName(QStringLiteral("rentalModeration"));
    m_appBar->addAction(m_moderation);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_status, 1);

    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &RentalDetailPage::reload);
    // Connected before the load is asked for, so that no change it causes is missed.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &RentalDetailPage::render);
    // The holder asks for nothing for an id of 0 or below; the page says so.
    if (m_id > 0)
        m_bloc->add(RentalDetailLoadRequested{m_id});
    // For an id of 0 or below no event is sent, so this direct call is what brings up the notice.
    render();
}

RentalDetailPage::~RentalDetailPage()
{
    // The holder is shared with the deposit page, so it is closed explicitly instead of relying on
    // the last owner to let go.
    m_bloc->close();
}

RentalDetailContent *RentalDetailPage::content() const
{
    // The status is checked as well as the pointer, since the content widget may still exist while
    // a loading or failure notice is the one on show.
    return m_status->status() == BodyStatus::content ? m_content.data() : nullptr;
}

void RentalDetailPage::reload()
{
    m_bloc->add(RentalDetailRefreshRequested{m_id});
}

void RentalDetailPage::render()
{
    const RentalDetailState &state = m_bloc->state();
    if (state.requestMessage && state.requestMessage != m_lastRequestMessage)
        showSnackBar(this, *state.requestMessage);
    // Also overwritten by an empty message, so that the same text can be shown again after a state
    // without it.
    m_lastRequestMessage = state.requestMessage;
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);

    // With an invalid id nothing is ever loaded and the status could stay initial; leaving that
    // case out of the first branch keeps the page from showing loading forever.
    const bool invalidId = m_id <= 0;
    if (!invalidId && (state.status == RentalDetailStatus::initial || state.status == RentalDetailStatus::loading)) {
        // m_shown describes the content on show, so it is emptied whenever a notice takes its
        // place.
        m_shown.reset();
        m_status->showLoading();
    } else if (state.status == RentalDetailStatus::failure) {
        m_shown.reset();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load")));
    } else if (!state.rental) {
        m_shown.reset();
        m_status->showEmpty(QStringLiteral("Not found"));
    } else if (m_status->status() != BodyStatus::content || m_shown != state.rental) {
        // Reached only for a different offer or when no content is up. A move to `requesting` and
        // back with the same offer skips this block, which keeps the widget and its scroll
        // position.
        m_shown = state.rental;
        m_moderation->setOptions({.contentType = QStringLiteral("rental"),
                                  .contentId = state.rental->rentalBookId,
                                  .iconColor = QColor(Qt::white)});
        auto *content = new RentalDetailContent(*state.rental);
        connect(content, &RentalDetailContent::editRequested, this,
                [this] { openAuthed(QStringLiteral("/rentals/") + QString::number(m_id) + QStringLiteral("/edit")); });
        connect(content, &RentalDetailContent::incomingRequested, this,
                [this] { openAuthed(QStringLiteral("/rentals/mine?tab=requests")); });
        connect(content, &RentalDetailContent::myRentalsRequested, this,
                [this] { openAuthed(QStringLiteral("/rentals/mine?tab=renting")); });
        connect(content, &RentalDetailContent::requestRequested, this, &RentalDetailPage::requestRentalPressed);
        ScrollColumn page = makeScrollColumn(
            QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, shellScrollBottomPadding(ViewInsets::of(this))));
        page.scroll->setObjectName(QStringLiteral("rentalDetailScroll"));
        page.column->addWidget(content);
        page.column->addStretch();
        m_content = content;
        m_status->showContent(page.scroll);
    }
    // Runs after any rebuild, so new content gets its busy mark too, and every other status clears
    // it.
    if (content())
        m_content->setBusy(state.status == RentalDetailStatus::requesting);
    m_moderation->setVisible(state.rental.has_value());
}

void RentalDetailPage::openAuthed(const QString &location)
{
    openAuthedRoute(this, location);
}

void RentalDetailPage::requestRentalPressed()
{
    // A guest signs in first and comes back to this offer.
    if (!m_session->isSignedIn()) {
        openAuthed(QStringLiteral("/rentals/") + QString::number(m_id));
        return;
    }
    requestRental();
}

// Waits for the deposit page to close, which may be long after the press; the press handler drops
// the task and it runs on by itself.
QCoro::Task<> RentalDetailPage::requestRental()
{
    // A copy, not a reference: the holder's state can change while the deposit page is open.
    const std::optional<RentalDetailEntity> rental = m_bloc->state().rental;
    if (!rental)
        co_return;
    const QPointer<RentalDetailPage> self(this);
    auto *deposit = new RentalDepositPage(*rental, m_bloc);
    const QVariant result = co_await appPushPageForResult(this, deposit);
    // `self` is tested first because the page may have been destroyed during the wait. Closing
    // without a result gives an invalid QVariant, which reads as false, so nothing is loaded
    // again.
    if (self && result.toBool())
        reload();
}

void RentalDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Asked at each showing rather than once in the constructor, as the answer depends on the page
    // stack at that moment. Without a router there is no back button.
    const AppRouter *router = AppRouter::of(this);
    m_appBar->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_rental_detail_page.cpp"
