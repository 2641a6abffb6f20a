/*
 * Shows one presale to its author and offers the next steps that its flags allow. Control runs in
 * a loop: reload() and the step buttons add events to the bloc, stateChanged brings the answer
 * back, and render() picks loading, an error text or the content. The content is rebuilt only when
 * the presale, the orders or the orders error differ from the copies kept from the last build;
 * otherwise just the buttons are switched on or off. A payout step first goes through an amount
 * dialog, awaited in a coroutine that may outlive the page.
 */
#include "features/presales/presentation/pages/manage_presale_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/selectable_text_label.h"
#include "core/widgets/snack_bar.h"
#include "features/presales/presentation/widgets/presale_amount_dialog.h"
#include "features/presales/presentation/widgets/presale_manage_widgets.h"
#include "features/presales/presentation/widgets/presale_widgets.h"

namespace kiru {

namespace {

// Glyphs of the icon font that the shared table does not name.
constexpr char16_t kPlayGlyph = 0xF04B;
constexpr char16_t kQuoteGlyph = 0xF0F6;
constexpr int kButtonIconSize = 16;

QLabel *centredText(const QString &text, const QString &objectName)
{
    QLabel *label = selectableTextLabel(
        text, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)), objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

ManagePresalePage::ManagePresalePage(int presaleId, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Manage presale"), parent), m_presaleId(presaleId),
      m_bloc(appServices().get<PresaleManageBloc>()), m_status(new StatusBody(LoadingVariant::list, {}))
{
    setObjectName(QStringLiteral("managePresalePage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);
    // Stands in for pulling the page down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &ManagePresalePage::reload);
    // Connected before the load is asked for, so none of its states is missed. The render() at the
    // end draws the state the bloc already holds, which no signal would announce.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ManagePresalePage::render);
    reload();
    render();
}

ManagePresalePage::~ManagePresalePage()
{
    // The bloc sits in a shared_ptr, so it is closed explicitly here instead of leaving its end to
    // the last holder of the pointer.
    m_bloc->close();
}

void ManagePresalePage::reload()
{
    m_bloc->add(PresaleManageLoadRequested{m_presaleId});
}

// Buttons die with the content they sit in, which turns their QPointer null. Skipping those lets
// render() walk the list without touching a deleted button.
QList<QPushButton *> ManagePresalePage::actionButtons() const
{
    QList<QPushButton *> shown;
    for (const QPointer<QPushButton> &button : m_buttons) {
        if (button)
            shown.append(button);
    }
    return shown;
}

void ManagePresalePage::render()
{
    const PresaleManageState &state = m_bloc->state();
    // Messages come before the early returns below, so the outcome of a step is shown even when
    // the same state already has the status loading.
    if (state.actionMessage)
        showSnackBar(this, *state.actionMessage, SnackBarTone::success);
    if (state.actionError)
        showSnackBar(this, *state.actionError, SnackBarTone::error);

    if (state.status == PresaleManageStatus::initial || state.status == PresaleManageStatus::loading) {
        // Forgetting the shown presale forces a rebuild after loading: an empty optional differs
        // from the presale that arrives, even if it comes back unchanged.
        m_shownPresale.reset();
        m_status->showLoading();
        return;
    }
    // A state that has finished loading but holds no presale lands here too, so the code below can
    // dereference state.presale.
    if (state.status == PresaleManageStatus::failure || !state.presale) {
        m_shownPresale.reset();
        m_status->showContent(centredText(state.errorMessage.value_or(QStringLiteral("Could not load presale")),
                                          QStringLiteral("presaleManageError")));
        return;
    }
    // m_content is tested as well because it turns null when the old widget is deleted. If nothing
    // differs, as when only actionInFlight flips, the widget stays and keeps its scroll position.
    if (!m_content || m_shownPresale != state.presale || m_shownOrders != state.orders ||
        m_shownOrdersError != state.ordersError) {
        m_shownPresale = state.presale;
        m_shownOrders = state.orders;
        m_shownOrdersError = state.ordersError;
        m_content = buildContent(state);
        m_status->showContent(m_content);
    }
    // Runs after a rebuild as well, so buttons made while a step is in flight start out disabled
    // and cannot be clicked on top of it.
    for (QPushButton *button : actionButtons())
        button->setEnabled(!state.actionInFlight);
}

// Appends the button to m_buttons, which gives actionButtons() its order and render() its list. A
// step button made without this method would stay enabled during a running step.
QPushButton *ManagePresalePage::stepButton(const QString &label, char16_t icon, bool filled, const QString &objectName)
{
    const QColor iconColor = filled ? QColor(Qt::white) : AppColors::color(AppColors::kNavy);
    auto *button = new QPushButton(AppIcons::glyphIcon(icon, kButtonIconSize, iconColor), label);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", filled ? QStringLiteral("primary") : QStringLiteral("outlined"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    m_buttons.append(button);
    return button;
}

// The steps are separate tests, so several can show at once. With publicationStarted and
// bookReceivedByPlatform set and neither payment requested, both payout buttons appear, the
// advance one first.
QWidget *ManagePresalePage::buildContent(const PresaleManageState &state)
{
    const PresaleEntity &presale = *state.presale;
    // The old entries belong to the content being replaced; without this they would be listed
    // beside the new buttons for as long as they live.
    m_buttons.clear();
    ScrollColumn page = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg, 8));
    page.scroll->setObjectName(QStringLiteral("managePresaleScroll"));
    page.column->setSpacing(Spacing::kMd);
    page.column->addWidget(presaleSummaryCard(presale));

    // Copied for the click handlers, because presale refers into the bloc's state, which may have
    // changed by the time of a click.
    const int id = presale.presaleId;
    if (presale.isDraft()) {
        QPushButton *submit = stepButton(QStringLiteral("Submit for approval"), Glyph::kPaperPlane, true,
                                         QStringLiteral("presaleSubmitApproval"));
        connect(submit, &QPushButton::clicked, this,
                [this, id] { m_bloc->add(PresaleManageSubmitApprovalRequested{id}); });
        page.column->addWidget(submit);
    }
    if (presale.isActive() && !presale.publicationStarted) {
        QPushButton *started = stepButton(QStringLiteral("Mark publication started"), kPlayGlyph, true,
                                          QStringLiteral("presaleMarkStarted"));
        connect(started, &QPushButton::clicked, this,
                [this, id] { m_bloc->add(PresaleManageMarkPublicationStartedRequested{id}); });
        page.column->addWidget(started);
    }
    if (presale.publicationStarted && !presale.advancePaymentRequested) {
        QPushButton *advance = stepButton(QStringLiteral("Request advance payment"), kQuoteGlyph, false,
                                          QStringLiteral("presaleRequestAdvance"));
        connect(advance, &QPushButton::clicked, this, [this] { askForPayout(false); });
        page.column->addWidget(advance);
    }
    if (presale.bookReceivedByPlatform && !presale.fullPaymentRequested) {
        QPushButton *full = stepButton(QStringLiteral("Request full payment"), kQuoteGlyph, false,
                                       QStringLiteral("presaleRequestFull"));
        connect(full, &QPushButton::clicked, this, [this] { askForPayout(true); });
        page.column->addWidget(full);
    }

    page.column->addSpacing(Spacing::kSm);
    page.column->addWidget(selectableTextLabel(QStringLiteral("Orders"), playfairTitle(TextSize::kTitle),
                                               QStringLiteral("presaleOrdersHeading")));
    page.column->addWidget(ordersSection(state));
    page.column->addStretch();
    return page.scroll;
}

// The error takes the place of an empty list only; orders at hand are listed whether or not
// ordersError is set. Its retry reloads the presale along with the orders.
QWidget *ManagePresalePage::ordersSection(const PresaleManageState &state)
{
    if (state.orders.isEmpty() && state.ordersError) {
        auto *error = new ErrorView(*state.ordersError, [this] { reload(); });
        error->setObjectName(QStringLiteral("presaleOrdersError"));
        return error;
    }
    if (state.orders.isEmpty())
        return centredText(QStringLiteral("No orders yet"), QStringLiteral("presaleNoOrders"));
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("presaleAuthorOrders"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    for (const PresaleOrderEntity &order : state.orders)
        column->addWidget(presaleAuthorOrderTile(order));
    return list;
}

void ManagePresalePage::askForPayout(bool full)
{
    const std::optional<PresaleEntity> &presale = m_bloc->state().presale;
    if (!presale)
        return;
    // The maximum of the campaign on show when the button was pressed.
    const int id = presale->presaleId;
    // The same flag picks the limit here and, after the dialog, the event to send, so the two must
    // stay in step.
    const double maximum = full ? presale->maxFullPaymentAmount() : presale->maxAdvanceAmount();
    const QString title = full ? QStringLiteral("Request full payment") : QStringLiteral("Request advance payment");
    QPointer<ManagePresalePage> self = this;
    // The coroutine gets its values as parameters, which are copied into its frame; captures would
    // die with this temporary lambda while the dialog is open. The task is not kept: QCoro starts
    // it at once and lets it run on by itself.
    [](QPointer<ManagePresalePage> page, QString title, double maximum, int id, bool full) -> QCoro::Task<> {
        // The kiru:: prefix is needed because the member of the same name hides the free function.
        const std::optional<PresalePayoutRequest> request = co_await kiru::askForPayout(page, title, maximum);
        // The page may be gone when the dialog ends, or the dialog may give no request; either way
        // nothing is sent.
        if (!page || !request)
            co_return;
        if (full)
            page->m_bloc->add(PresaleManageRequestFullPaymentRequested{id, request->amount, request->notes});
        else
            page->m_bloc->add(PresaleManageRequestAdvancePaymentRequested{id, request->amount, request->notes});
    }(self, title, maximum, id, full);
}

} // namespace kiru

#include "moc_manage_presale_page.cpp"
