/*
 * Shows the user's deals as cards and lets an open one be completed or cancelled. Requests go to
 * the deals bloc as events, and each state change comes back through `render`, which shows
 * loading, failure, the empty text or the list. The cards are built again only when the deals
 * differ from those last shown, so a change in status alone leaves the widgets in place. The last
 * update error and the count of refresh failures are kept between renders so that repeated states
 * do not repeat their messages.
 */
#include "features/catalog/presentation/pages/my_deals_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/catalog/presentation/widgets/catalog_list_row.h"

namespace kiru {

namespace {

QPushButton *dealButton(const QString &label, const QString &objectName)
{
    auto *button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

MyDealsPage::MyDealsPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("My deals"), parent), m_bloc(appServices().get<DealsBloc>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { reload(); }))
{
    setObjectName(QStringLiteral("myDealsPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);

    // Stands in for pulling the list down.
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &MyDealsPage::reload);

    // Connected before the first event is added, so no state that event brings can be missed. The
    // direct `render` below draws the starting state even when no change has been signalled.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &MyDealsPage::render);
    m_bloc->add(DealsLoadRequested{});
    render();
}

MyDealsPage::~MyDealsPage()
{
    // Closed by the page itself and not left to the shared pointer, whose count may not reach zero
    // here.
    m_bloc->close();
}

bool MyDealsPage::isOpenDeal(const DealEntity &deal)
{
    // Works by exclusion: a status other than these two, even an empty or unfamiliar one, counts
    // as open and gets the buttons.
    return deal.status != QLatin1String("completed") && deal.status != QLatin1String("cancelled");
}

QList<QWidget *> MyDealsPage::dealCards() const
{
    QList<QWidget *> cards;
    // The pointers turn null when Qt deletes a card, so cards that are gone drop out here.
    for (const QPointer<QWidget> &card : m_cards) {
        if (card)
            cards.append(card);
    }
    return cards;
}

void MyDealsPage::reload()
{
    m_bloc->add(DealsRefreshRequested{});
}

void MyDealsPage::refreshQuietly()
{
    m_bloc->add(DealsRefreshRequested{.quiet = true});
}

void MyDealsPage::render()
{
    const DealsState &state = m_bloc->state();
    // `render` runs on each state change, so a message still in the state would pop up again
    // without the comparison. Once a state without a message has passed, the same text is shown
    // anew.
    if (state.updateErrorMessage && state.updateErrorMessage != m_shownUpdateError)
        showSnackBar(this, *state.updateErrorMessage);
    m_shownUpdateError = state.updateErrorMessage;
    // Told before the switch, because the branches below return early.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case DealsStatus::Initial:
    case DealsStatus::Loading:
        m_shown.clear();
        m_status->showLoading();
        return;
    case DealsStatus::Failure:
        m_shown.clear();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load deals")));
        return;
    case DealsStatus::Success:
    // While a deal is being updated the list stays on show, instead of giving way to the loading
    // view.
    case DealsStatus::Updating:
        break;
    }
    if (state.items.isEmpty()) {
        m_shown.clear();
        m_cards.clear();
        m_status->showEmpty(QStringLiteral("No deals yet"));
        return;
    }
    // A status change keeps the list (and its buttons) as it is.
    if (m_status->status() == BodyStatus::content && m_shown == state.items)
        return;
    // Remembered for the comparison above: the next state with equal deals builds nothing.
    m_shown = state.items;
    m_status->showContentInPlace(buildList(state.items));
}

QWidget *MyDealsPage::buildList(const QList<DealEntity> &deals)
{
    // The old cards can still be alive here, as the old list is replaced only after this method
    // returns. Their pointers are therefore dropped by hand, or `dealCards` could mix old and new.
    m_cards.clear();
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("dealsList"));
    for (const DealEntity &deal : deals) {
        QWidget *card = dealCard(deal);
        list.column->addWidget(card);
        m_cards.append(card);
    }
    // Takes up the spare height, so that a few cards stay together at the top.
    list.column->addStretch();
    return list.scroll;
}

// Puts the title, the two parties and the status in a column, adds the buttons for an open deal,
// and wraps it all in a card that can be tapped when the deal has a book.
QWidget *MyDealsPage::dealCard(const DealEntity &deal)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kXs);
    TextStyle titleStyle = playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kNavy));
    titleStyle.weight = QFont::Bold;
    column->addWidget(catalogCardText(deal.bookTitle, titleStyle, QStringLiteral("dealTitle")));
    // A missing name becomes empty text: seller Ann without a buyer reads "Ann → ".
    column->addWidget(catalogCardText(
        deal.sellerName.value_or(QString()) + QStringLiteral(" → ") + deal.buyerName.value_or(QString()),
        bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kInk)), QStringLiteral("dealParties")));
    column->addWidget(catalogCardText(QStringLiteral("Status: ") + deal.status,
                                      bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                      QStringLiteral("dealStatus")));
    if (isOpenDeal(deal)) {
        auto *buttons = new QHBoxLayout;
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(Spacing::kSm);
        QPushButton *complete = dealButton(QStringLiteral("Complete"), QStringLiteral("dealComplete"));
        QPushButton *cancel = dealButton(QStringLiteral("Cancel"), QStringLiteral("dealCancel"));
        // Copied for the click handlers, since `deal` is a reference that need not outlive this
        // call. The handlers only send the event; the cards change when the bloc's state does.
        const int dealId = deal.dealId;
        connect(complete, &QPushButton::clicked, this, [this, dealId] {
            m_bloc->add(DealStatusUpdateRequested{dealId, QStringLiteral("completed")});
        });
        connect(cancel, &QPushButton::clicked, this, [this, dealId] {
            m_bloc->add(DealStatusUpdateRequested{dealId, QStringLiteral("cancelled")});
        });
        buttons->addWidget(complete);
        buttons->addWidget(cancel);
        buttons->addStretch();
        column->addLayout(buttons);
    }
    // Stays empty for a book id below 1, so the card gets no tap action. A book id of 12 opens
    // /books/12.
    std::function<void()> onTap;
    if (deal.bookId >= 1) {
        const QString location = QStringLiteral("/books/%1").arg(deal.bookId);
        onTap = [this, location] { appPush(this, location); };
    }
    QWidget *card = featureCard(content, std::move(onTap));
    card->setObjectName(QStringLiteral("dealCard"));
    // Marked by the deal's id and not by its position, so a deal keeps its mark when the list is
    // rebuilt in another order.
    markListItem(card, QString::number(deal.dealId));
    // The card itself is named too: the focus stays on it when its buttons
    // go (a deal completed).
    card->setAccessibleName(deal.bookTitle);
    if (auto *button = card->findChild<QWidget *>(QStringLiteral("featureCard")))
        button->setAccessibleName(deal.bookTitle);
    return card;
}

} // namespace kiru

#include "moc_my_deals_page.cpp"
