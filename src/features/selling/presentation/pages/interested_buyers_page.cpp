/*
 * Turns the state of an InterestedBuyersBloc into a list of buyer cards with contact actions.
 * Loads run one way: the page posts a load request to the bloc, the bloc announces a new state,
 * and render() swaps the body between loading, failure, empty and list. F5, the status body's
 * callback and quiet refreshes all post the same event with the same optional book id, so a page
 * opened for one listing stays on it. Card buttons don't touch the bloc; they open in-app pages or
 * hand a phone address to the system.
 */
#include "features/selling/presentation/pages/interested_buyers_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/outside_address.h"
#include "core/widgets/snack_bar.h"
#include "features/books/presentation/cards/book_detail_addresses.h"
#include "features/selling/presentation/states/interested_buyers_bloc.h"
#include "features/selling/presentation/widgets/seller_row_tile.h"

namespace kiru {

namespace {

// The button is created without a parent, so the caller has to put it in a layout or own it some
// other way. With no icon given it stays text only; the glyph is drawn at 15 and the icon size set
// to match.
QPushButton *buyerTextButton(const QString &text, const QString &objectName, std::optional<char16_t> icon = {})
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setProperty("kiruVariant", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    if (icon) {
        button->setIcon(AppIcons::glyphIcon(*icon, 15, AppColors::color(AppColors::kNavy)));
        button->setIconSize(QSize(15, 15));
    }
    return button;
}

} // namespace

// The bloc is taken from the service container before the status body is built. The callback given
// to the body captures this but only runs later, once the page is complete.
InterestedBuyersPage::InterestedBuyersPage(std::optional<int> bookId, QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Interested buyers"), parent), m_bookId(bookId),
      m_bloc(appServices().get<InterestedBuyersBloc>()),
      m_status(new StatusBody(LoadingVariant::list, [this] { reload(); }))
{
    setObjectName(QStringLiteral("interestedBuyersPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    connect(reloadKey, &QShortcut::activated, this, &InterestedBuyersPage::reload);
    // Connected before the first reload(), so a state change set off by that request is not
    // missed.
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &InterestedBuyersPage::render);
    reload();
    // Draws the bloc's current state at once instead of waiting for a change, so the body is
    // filled from the start.
    render();
}

InterestedBuyersPage::~InterestedBuyersPage()
{
    // The bloc is closed explicitly, not left to the release of the shared pointer, because
    // another holder could keep it alive after the page is gone.
    m_bloc->close();
}

// m_tiles holds guarded pointers that turn null when a widget is destroyed, so tiles deleted along
// with an old list are skipped here and never returned dangling.
QList<QWidget *> InterestedBuyersPage::tiles() const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &tile : m_tiles) {
        if (tile)
            shown.append(tile);
    }
    return shown;
}

void InterestedBuyersPage::reload()
{
    m_bloc->add(InterestedBuyersLoadRequested{m_bookId});
}

// Same request as reload() with the quiet flag set; the book id has to go along too, or the page
// would switch to another set of buyers.
void InterestedBuyersPage::refreshQuietly()
{
    m_bloc->add(InterestedBuyersLoadRequested{m_bookId, true});
}

// Runs on each state change, so it must cope with being called again for a state already on show.
void InterestedBuyersPage::render()
{
    const InterestedBuyersState &state = m_bloc->state();
    // Placed ahead of the switch because the loading and failure branches return early and would
    // otherwise skip the notice.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case InterestedBuyersStatus::Initial:
    case InterestedBuyersStatus::Loading:
        m_status->showLoading();
        return;
    case InterestedBuyersStatus::Failure:
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load buyers")));
        return;
    case InterestedBuyersStatus::Success:
        break;
    }
    if (state.items.isEmpty()) {
        m_status->showEmpty(QStringLiteral("No interested buyers yet"), Glyph::kUsers);
        return;
    }
    // Unchanged buyers keep their existing widgets. The check on the body status matters as well:
    // after a loading or failure view the list is no longer on show, so equal items must still be
    // built again.
    if (m_status->status() == BodyStatus::content && m_shownItems == state.items)
        return;
    m_shownItems = state.items;
    // Cleared before the loop so that tiles() lists just the rows of the new list, in the order of
    // state.items.
    m_tiles.clear();
    ScrollColumn list = makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))));
    list.scroll->setObjectName(QStringLiteral("interestedBuyersList"));
    for (const InterestedBuyerEntity &buyer : state.items) {
        QWidget *tile = buyerTile(buyer);
        m_tiles.append(tile);
        list.column->addWidget(tile);
    }
    // The stretch takes up spare height, so a short list stays packed at the top.
    list.column->addStretch();
    // Buyers loaded again keep the list's scroll.
    m_status->showContentInPlace(list.scroll);
}

// Builds one card from top to bottom: name, book, city if there is one, a chat button, then a
// wrapping row of actions. The click handlers capture copies of the values they need, because
// buyer refers into the bloc's state, which a later load may replace.
QWidget *InterestedBuyersPage::buyerTile(const InterestedBuyerEntity &buyer)
{
    // An id below 1 counts as no known user. With buyerId 0 the card has no upper Message button,
    // the lower one is disabled and no profile callback is set; calling and viewing the book don't
    // depend on it.
    const bool known = buyer.buyerId >= 1;
    const QString chat = sellerChatLocation(buyer.buyerId, buyer.bookId);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::kXs);

    TextStyle nameStyle = playfairTitle(TextSize::kHeading, AppColors::color(AppColors::kInk));
    nameStyle.weight = QFont::Bold;
    // A missing name and an empty one both become "Buyer", and the card below is given the same
    // text.
    const QString name = buyer.buyerName && !buyer.buyerName->isEmpty() ? *buyer.buyerName : QStringLiteral("Buyer");
    layout->addWidget(sellerTileText(name, nameStyle, QStringLiteral("buyerName")));
    // The web service sends the title HTML-escaped ("Pride &amp; ...").
    layout->addWidget(sellerTileText(QStringLiteral("Book: ") + decodeHtmlEntities(buyer.title),
                                     bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kInk)),
                                     QStringLiteral("buyerBook")));
    if (buyer.buyerCity && !buyer.buyerCity->isEmpty()) {
        layout->addWidget(sellerTileText(QStringLiteral("City: ") + *buyer.buyerCity,
                                         bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                         QStringLiteral("buyerCity")));
    }
    if (known) {
        QPushButton *message =
            buyerTextButton(QStringLiteral("Message"), QStringLiteral("buyerChat"), Glyph::kCommentOutline);
        connect(message, &QPushButton::clicked, this, [this, chat] { openAuthedRoute(this, chat); });
        layout->addWidget(message, 0, Qt::AlignLeft);
    }

    auto *actions = new QWidget;
    auto *row = new FlowLayout(actions, Spacing::kXs, Spacing::kXs);
    // Trimmed before the test, so a number made up of spaces counts as missing and gives no call
    // button. The same trimmed text is what gets dialled.
    const QString phone = buyer.buyerPhone.value_or(QString()).trimmed();
    if (!phone.isEmpty()) {
        row->addWidget(sellerRowIconButton(Glyph::kPhone, QStringLiteral("Call buyer"), QStringLiteral("buyerCall"),
                                           [this, phone] { dial(QStringLiteral("tel"), phone); }));
    }
    // SMS has its own condition, the entity's canPhone(), so a buyer can have a call button
    // without an SMS one.
    if (buyer.canPhone()) {
        row->addWidget(sellerRowIconButton(Glyph::kCommenting, QStringLiteral("Send an SMS"),
                                           QStringLiteral("buyerSms"),
                                           [this, phone] { dial(QStringLiteral("sms"), phone); }));
    }
    // Unlike the button above, this one is always added and merely disabled for an unknown buyer,
    // so it keeps its place in the row.
    QPushButton *message = buyerTextButton(QStringLiteral("Message"), QStringLiteral("buyerMessage"));
    message->setEnabled(known);
    connect(message, &QPushButton::clicked, this, [this, chat] { openAuthedRoute(this, chat); });
    row->addWidget(message);
    QPushButton *viewBook = buyerTextButton(QStringLiteral("View book"), QStringLiteral("buyerViewBook"));
    const QString book = bookLocation(buyer.bookId);
    connect(viewBook, &QPushButton::clicked, this, [this, book] { appPush(this, book); });
    row->addWidget(viewBook);
    layout->addWidget(actions);

    const int buyerId = buyer.buyerId;
    // Left empty for an unknown buyer, which tells the card there is no profile to open.
    std::function<void()> openProfile;
    if (known)
        openProfile = [this, buyerId] { openPublicUserProfile(this, buyerId); };
    QWidget *card = namedFeatureCard(column, name, std::move(openProfile));
    card->setObjectName(QStringLiteral("buyerTile"));
    return card;
}

// The scheme is "tel" or "sms" and also ends the error text, as in "Could not open sms".
void InterestedBuyersPage::dial(const QString &scheme, const QString &phone)
{
    if (!openOutsideAddress(phoneContactUrl(scheme, phone)))
        showSnackBar(this, QStringLiteral("Could not open ") + scheme);
}

} // namespace kiru

#include "moc_interested_buyers_page.cpp"
