/*
 * Shows what is due for one order against the wallet balance and lets the user pay or top up. The
 * page keeps no payment state of its own: buttons send events to the bloc, and render() turns the
 * bloc's current state into texts, colours and visibility. The widgets are built on the first
 * state past loading, then updated in place. Topping up runs as a coroutine that ends by asking
 * for the balance again, which leads back through render(). A paid state closes the page, guarded
 * by a flag so that this happens once.
 */
#include "features/presales/presentation/pages/presale_pay_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/routing/page_flow.h"
#include "core/widgets/snack_bar.h"
#include "features/presales/presentation/states/presale_pay_bloc.h"
#include "features/presales/presentation/widgets/presale_widgets.h"

namespace kiru {

namespace {

constexpr int kPayLabelWidth = 130;
constexpr int kPaidSnackMs = 4000;

// Holds the one builder shared by all pay pages. Returning a reference lets the setter and topUp()
// work on the same object, and the function-local static is constructed on first use, so it can be
// set during start-up in any order.
std::function<QWidget *()> &walletDepositPageBuilder()
{
    static std::function<QWidget *()> builder;
    return builder;
}

} // namespace

void PresalePayPage::setWalletDepositPageBuilder(std::function<QWidget *()> builder)
{
    // Replaces the builder set before; an empty function takes it away again.
    walletDepositPageBuilder() = std::move(builder);
}

PresalePayPage::PresalePayPage(int orderId, double amount, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Pay for presale order"), parent), m_orderId(orderId), m_amount(amount),
      m_bloc(appServices().get<PresalePayBloc>()), m_guard(new ConfirmPopScope),
      m_status(new StatusBody(LoadingVariant::list, [this] { m_bloc->add(PresalePayBalanceCheckRequested{m_amount}); }))
{
    setObjectName(QStringLiteral("presalePayPage"));
    m_guard->setObjectName(QStringLiteral("presalePayGuard"));
    m_guard->setChild(m_status);
    setBody(m_guard);
    // Connected before the first event is added, so a state published while that event is handled
    // already reaches render(). The direct render() call below covers the case where nothing has
    // been published yet.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PresalePayPage::render);
    m_bloc->add(PresalePayBalanceCheckRequested{m_amount});
    render();
}

PresalePayPage::~PresalePayPage()
{
    // The bloc is held by a shared pointer, so dropping the page's reference need not end it;
    // closing it here is explicit.
    m_bloc->close();
}

QWidget *PresalePayPage::buildContent()
{
    ScrollColumn page = makeScrollColumn(
        QMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, shellScrollBottomPadding(ViewInsets::of(this))));
    page.scroll->setObjectName(QStringLiteral("presalePayScroll"));
    page.column->setSpacing(Spacing::kLg);

    const QColor ink = AppColors::color(AppColors::kInk);
    QWidget *due = presaleFactRow(QStringLiteral("Amount due"), presaleMoneyText(m_amount), kPayLabelWidth,
                                  QStringLiteral("presaleAmountDue"), bodyStyle(TextSize::kHeading, QFont::Bold, ink));
    QWidget *balance =
        presaleFactRow(QStringLiteral("Wallet balance"), QString(), kPayLabelWidth,
                       QStringLiteral("presaleWalletBalance"), bodyStyle(TextSize::kHeading, QFont::Bold));
    // Found by the object name passed to the row just above. The two strings must stay equal,
    // since findChild returns null otherwise and render() uses the label without a check.
    m_balance = balance->findChild<QLabel *>(QStringLiteral("presaleWalletBalance"));
    auto *card = new FormSectionCard(QStringLiteral("Order #") + QString::number(m_orderId), std::nullopt,
                                     Glyph::kMoney, {due, balance});
    card->setObjectName(QStringLiteral("presalePayCard"));
    page.column->addWidget(card);

    m_banner = new FormHintBanner(QString(), Glyph::kWarning, AppColors::color(AppColors::kErrorRed));
    m_banner->setObjectName(QStringLiteral("presalePayError"));
    m_bannerText = m_banner->findChild<QLabel *>(QStringLiteral("hintText"));
    page.column->addWidget(m_banner);

    m_pay = new PresaleActionButton(QStringLiteral("Confirm & pay"), Glyph::kCheck,
                                    AppColors::color(AppColors::kSuccessGreen), QStringLiteral("Processing\u2026"));
    m_pay->setObjectName(QStringLiteral("presaleConfirmPay"));
    connect(m_pay, &QPushButton::clicked, this, [this] { m_bloc->add(PresalePayConfirmRequested{m_orderId}); });
    m_topUp = new PresaleActionButton(QStringLiteral("Top up wallet"), Glyph::kCreditCard,
                                      AppColors::color(AppColors::kNavy), QStringLiteral("Top up wallet"));
    m_topUp->setObjectName(QStringLiteral("presaleTopUp"));
    connect(m_topUp, &QPushButton::clicked, this, [this] { topUp(); });
    page.column->addWidget(m_pay);
    page.column->addWidget(m_topUp);
    page.column->addStretch();
    return page.scroll;
}

void PresalePayPage::render()
{
    const PresalePayState &state = m_bloc->state();
    // Set ahead of the early return below, so the guard follows every state, including a return to
    // loading.
    m_guard->setSaving(state.status == PresalePayStatus::paying);
    if (state.status == PresalePayStatus::initial || state.status == PresalePayStatus::loading) {
        m_status->showLoading();
        return;
    }
    // The pointer turns null if the widget is destroyed, and the content is then built anew. That
    // also renews the raw label and button pointers used below, which are valid only as long as
    // this content lives.
    if (!m_content)
        m_content = buildContent();
    // One answer drives the balance colour and the choice of button, so exactly one of pay and top
    // up is offered at a time.
    const bool covers = state.covers();
    m_balance->setText(presaleMoneyText(state.balance));
    // A rule of its own: a palette set again after the label was styled
    // under the card's style sheet does not hold.
    m_balance->setStyleSheet(
        QStringLiteral("QLabel#presaleWalletBalance { color: %1; }")
            .arg(AppColors::color(covers ? AppColors::kSuccessGreen : AppColors::kErrorRed).name()));
    m_bannerText->setText(state.errorMessage.value_or(QString()));
    m_banner->setVisible(state.errorMessage.has_value());
    m_pay->setVisible(covers);
    m_pay->setBusy(state.status == PresalePayStatus::paying);
    m_topUp->setVisible(!covers);
    m_status->showContent(m_content);

    // The flag is set before the snack bar and the pop, so a further render() in the paid state,
    // even one triggered from within these calls, does not pop the navigator a second time.
    if (state.status == PresalePayStatus::paid && !m_finished) {
        m_finished = true;
        showSnackBar(this, QStringLiteral("Payment successful. Your order is confirmed."), SnackBarTone::success,
                     kPaidSnackMs);
        appPopToFirst(this);
    }
}

QCoro::Task<> PresalePayPage::topUp()
{
    // The page can be destroyed while the coroutine waits for the deposit page, so after the wait
    // no member may be touched until this pointer has been checked.
    const QPointer<PresalePayPage> self(this);
    const std::function<QWidget *()> &builder = walletDepositPageBuilder();
    // Calling an empty std::function throws, hence the test; a null page skips the wait and goes
    // straight to the balance request.
    QWidget *deposit = builder ? builder() : nullptr;
    // Whatever the deposit page closes with, the balance is read again.
    if (deposit)
        co_await appPushPageForResult(this, deposit);
    if (self)
        m_bloc->add(PresalePayBalanceCheckRequested{m_amount});
}

} // namespace kiru

#include "moc_presale_pay_page.cpp"
