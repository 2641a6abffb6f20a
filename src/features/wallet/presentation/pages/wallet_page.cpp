/*
 * Draws the wallet from the state of its WalletBloc. A state change runs render, which picks the
 * loading, failure or content view, and buildContent makes the whole content anew from a loaded
 * summary. The refresh shortcut, the status body's callback and the transactions' error view share
 * reload, while refreshQuietly asks for a load that leaves a shown wallet in view. The tile lists
 * hold guarded pointers, because the tiles live in the widget tree and go away with the content
 * they belong to.
 */
#include "features/wallet/presentation/pages/wallet_page.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStringList>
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
#include "core/utils/text_format.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/error_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/wallet/presentation/widgets/wallet_tile.h"

namespace kiru {

namespace {

const QString kWalletDepositLocation = QStringLiteral("/wallet/deposit");

// A QPointer turns null once its widget is deleted; those entries are skipped and the others keep
// their order.
QList<WalletTile *> liveWalletTiles(const QList<QPointer<WalletTile>> &tiles)
{
    QList<WalletTile *> live;
    for (const QPointer<WalletTile> &tile : tiles) {
        if (tile)
            live.append(tile);
    }
    return live;
}

QLabel *walletHeading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("walletHeading"));
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, bodyStyle(TextSize::kHeading, QFont::Bold, AppColors::color(AppColors::kInk)));
    return label;
}

} // namespace

WalletPage::WalletPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Wallet"), parent), m_bloc(appServices().get<WalletBloc>())
{
    setObjectName(QStringLiteral("walletPage"));
    m_status = new StatusBody(LoadingVariant::list, [this] { reload(); });
    setBody(m_status);

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &WalletPage::reload);

    connect(m_bloc.get(), &StateHolder::stateChanged, this, &WalletPage::render);
    m_bloc->add(WalletLoadRequested{});
    // Draws the current state at once, so the first view does not depend on a change signal.
    render();
}

WalletPage::~WalletPage()
{
    m_bloc->close();
}

QList<WalletTile *> WalletPage::paymentTiles() const
{
    return liveWalletTiles(m_paymentTiles);
}

QList<WalletTile *> WalletPage::depositTiles() const
{
    return liveWalletTiles(m_depositTiles);
}

QList<WalletTile *> WalletPage::transactionTiles() const
{
    return liveWalletTiles(m_transactionTiles);
}

void WalletPage::reload()
{
    m_bloc->add(WalletLoadRequested{});
}

void WalletPage::refreshQuietly()
{
    // Quiet only matters while a wallet is shown: in any other status the bloc still emits Loading
    // first.
    m_bloc->add(WalletLoadRequested{.quiet = true});
}

void WalletPage::render()
{
    const WalletState &state = m_bloc->state();
    // Comes before the switch, since the branches return early. copyWith carries the notice into
    // later states, so the same notice can be seen by many renders; the page's own counter is
    // passed along for that reason.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    // Initial looks like Loading because the constructor has already asked for a load.
    case WalletStatus::Initial:
    case WalletStatus::Loading:
        m_status->showLoading();
        return;
    case WalletStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load wallet")));
        return;
    case WalletStatus::Success:
        break;
    }
    // Guards buildContent, which dereferences the summary without a check.
    if (!state.summary) {
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load wallet")));
        return;
    }
    // The wallet loaded again stays where it was scrolled to.
    m_status->showContentInPlace(buildContent(state));
}

// Needs a state with a summary. The deposits section is left out when there are none, while the
// transactions section is built in each case, as rows, an error or a line of text.
QWidget *WalletPage::buildContent(const WalletState &state)
{
    const WalletSummary &summary = *state.summary;
    // Emptied by hand because the previous tiles may still be alive at this point; their guarded
    // pointers would not be null yet, and old rows would be listed beside the new ones.
    m_paymentTiles.clear();
    m_depositTiles.clear();
    m_transactionTiles.clear();

    ScrollColumn list = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg));
    list.scroll->setObjectName(QStringLiteral("walletList"));
    QVBoxLayout *column = list.column;
    column->setSpacing(0);

    auto *balance = new QLabel(summary.currency + QLatin1Char(' ') + walletMoneyText(summary.balance));
    balance->setObjectName(QStringLiteral("walletBalance"));
    // The currency comes from the reply; plain text keeps QLabel from reading markup in it.
    balance->setTextFormat(Qt::PlainText);
    balance->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applyTextStyle(balance, bodyStyle(TextSize::kDisplay, QFont::Bold, AppColors::color(AppColors::kNavy)));
    column->addWidget(balance);
    column->addSpacing(Spacing::kXs);
    auto *caption = new QLabel(QStringLiteral("Available balance"));
    caption->setObjectName(QStringLiteral("walletBalanceCaption"));
    applyTextStyle(caption, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kGrey)));
    column->addWidget(caption);
    column->addSpacing(Spacing::kLg);

    auto *deposit = new QPushButton(QStringLiteral("Deposit"));
    deposit->setObjectName(QStringLiteral("walletDepositButton"));
    deposit->setProperty("kiruVariant", QStringLiteral("filled"));
    deposit->setCursor(Qt::PointingHandCursor);
    deposit->setIcon(AppIcons::glyphIcon(Glyph::kCreditCard, 16, AppColors::color(AppColors::kDeepNavy)));
    deposit->setMinimumHeight(44);
    connect(deposit, &QPushButton::clicked, this, [this] { openDeposit(); });
    column->addWidget(deposit);

    if (summary.paymentInfo) {
        const WalletPaymentInfo &info = *summary.paymentInfo;
        column->addSpacing(Spacing::k2xl);
        column->addWidget(walletHeading(QStringLiteral("Payment details")));
        auto *card = new WalletTileCard;
        card->setObjectName(QStringLiteral("walletPaymentCard"));
        // Puts a row on the card and also records it in m_paymentTiles, whose emptiness decides
        // below whether the card is used.
        const auto add = [&](char16_t icon, const QString &title, const QString &subtitle) {
            auto *tile = new WalletTile(icon, title, subtitle);
            card->addTile(tile);
            m_paymentTiles.append(tile);
        };
        // The bank row depends on the bank's name; the account name and number only fill its
        // subtitle.
        if (!info.bankName.isEmpty())
            add(Glyph::kBank, info.bankName, joinFilledParts({info.accountName, info.accountNumber}));
        if (!info.telebirr.isEmpty())
            add(Glyph::kPhone, QStringLiteral("Telebirr"), info.telebirr);
        if (!info.mPesa.isEmpty())
            add(Glyph::kMobile, QStringLiteral("M-Pesa"), info.mPesa);
        if (!m_paymentTiles.isEmpty()) {
            column->addSpacing(Spacing::kSm);
            column->addWidget(card);
        } else {
            // The card was made without a parent and joined no layout, so nothing else would
            // delete it.
            delete card;
        }
    }

    if (!summary.recentDeposits.isEmpty()) {
        column->addSpacing(Spacing::k2xl);
        column->addWidget(walletHeading(QStringLiteral("Recent deposits")));
        column->addSpacing(Spacing::kSm);
        auto *card = new WalletTileCard;
        card->setObjectName(QStringLiteral("walletDepositsCard"));
        for (const WalletDeposit &item : summary.recentDeposits) {
            // Icon 0 gives a row without an icon. The amount stays in the title, unsigned for a
            // positive deposit, as setTrailing is used for transactions only.
            auto *tile =
                new WalletTile(0, summary.currency + QLatin1Char(' ') + walletMoneyText(item.amount),
                               joinFilledParts({item.status, item.paymentMethod, item.createdAt.value_or(QString())}));
            card->addTile(tile);
            m_depositTiles.append(tile);
        }
        column->addWidget(card);
    }

    column->addSpacing(Spacing::k2xl);
    column->addWidget(walletHeading(QStringLiteral("Transactions")));
    column->addSpacing(Spacing::kSm);
    // Tested before the empty list, because the bloc empties the transactions when it sets this
    // message.
    if (state.errorMessage) {
        // The balance loaded but the transactions did not: say so, rather
        // than claim there are none.
        auto *failed = new ErrorView(*state.errorMessage, [this] { reload(); });
        failed->setObjectName(QStringLiteral("walletTransactionsError"));
        column->addWidget(failed);
    } else if (state.transactions.isEmpty()) {
        auto *none = new QLabel(QStringLiteral("No transactions yet"));
        none->setObjectName(QStringLiteral("walletNoTransactions"));
        applyTextStyle(none, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kGrey)));
        column->addWidget(none);
    } else {
        auto *card = new WalletTileCard;
        card->setObjectName(QStringLiteral("walletTransactionsCard"));
        for (const WalletTransaction &item : state.transactions) {
            // A missing or empty description falls back to the type, so the title has text
            // whenever the type does.
            const QString title = item.description && !item.description->isEmpty() ? *item.description : item.type;
            auto *tile = new WalletTile(0, title, joinFilledParts({item.type, item.createdAt.value_or(QString())}));
            const QString amount = walletMoneyText(item.amount);
            // The sign is read from the rounded text and not from the number, so colour and text
            // agree: -150 gives "-150.00" in red, while -0.004 rounds to "0.00" and shows as
            // "+0.00" in navy.
            const bool debit = amount.startsWith(QLatin1Char('-'));
            tile->setTrailing(debit ? amount : QString(QLatin1Char('+') + amount),
                              AppColors::color(debit ? AppColors::kErrorRed : AppColors::kNavy));
            card->addTile(tile);
            m_transactionTiles.append(tile);
        }
        column->addWidget(card);
    }
    // Takes up spare height, so a short wallet stays at the top instead of spreading out.
    column->addStretch();
    return list.scroll;
}

void WalletPage::openDeposit()
{
    // A deposit sent is a change: the wallet loads again quietly on return.
    appPush(this, kWalletDepositLocation);
}

} // namespace kiru

#include "moc_wallet_page.cpp"
