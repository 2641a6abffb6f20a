/*
 * Shows the seller's counts and a list of shortcuts, fed by the dashboard bloc. The page asks for
 * the data when it opens, and changes of the bloc's state run render(), which switches the body
 * between loading, failure and content. m_shownCounts remembers what the visible content was built
 * from, so an unchanged result does not rebuild it. reload() and refreshQuietly() send the same
 * request and differ only in its quiet flag.
 */
#include "features/selling/presentation/pages/dashboard_page.h"

#include <QHBoxLayout>
#include <QLabel>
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
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/selling/presentation/states/seller_dashboard_bloc.h"
#include "features/selling/presentation/widgets/seller_row_tile.h"

namespace kiru {

namespace {

// One width for all the boxes, so they line up whatever the length of their figures and labels.
constexpr int kDashboardStatWidth = 150;

// A count in a bordered white box: the figure on top, the label under it.
QWidget *dashboardStatChip(const QString &label, int value, const QString &objectName)
{
    auto *box = new QFrame;
    box->setObjectName(objectName);
    box->setFixedWidth(kDashboardStatWidth);
    // The rule is tied to the object name because QLabel is itself a QFrame: a plain QFrame rule
    // would draw the border around the figure and caption too. For "statListings" the selector
    // becomes QFrame#statListings, so the name set above must be the same one.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: 12px; }")
                           .arg(objectName, AppColors::color(AppColors::kHairline).name()));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
    column->setSpacing(Spacing::kXs);
    auto *figure = new QLabel(QString::number(value));
    figure->setObjectName(QStringLiteral("dashboardStatValue"));
    TextStyle figureStyle = playfairTitle(TextSize::kHeadline, AppColors::color(AppColors::kNavy));
    figureStyle.weight = QFont::Bold;
    applyTextStyle(figure, figureStyle);
    auto *caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("dashboardStatLabel"));
    applyTextStyle(caption, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey)));
    column->addWidget(figure);
    column->addWidget(caption);
    return box;
}

// A shortcut row: icon, label and a chevron on a tappable card.
QWidget *dashboardTile(const DashboardPage::Shortcut &shortcut, std::function<void()> onTap)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::kMd);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(shortcut.icon, 18, AppColors::color(AppColors::kNavy)));
    // Wider than the 18 pixel glyph and equal in each row, so the labels start at the same
    // distance from the edge.
    icon->setFixedWidth(24);
    auto *label = new QLabel(shortcut.label);
    label->setObjectName(QStringLiteral("dashboardTileLabel"));
    applyTextStyle(label, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    auto *chevron = new QLabel;
    chevron->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 13, AppColors::color(AppColors::kGrey)));
    layout->addWidget(icon);
    // The label takes the spare width, which pushes the chevron to the right end of the row.
    layout->addWidget(label, 1);
    layout->addWidget(chevron);
    QWidget *card = namedFeatureCard(row, shortcut.label, std::move(onTap));
    card->setObjectName(QStringLiteral("dashboardTile"));
    return card;
}

} // namespace

// Connects to the bloc before the first request, so a state change caused by that request is not
// missed.
DashboardPage::DashboardPage(QWidget *parent)
    : AccountPageScaffold(QStringLiteral("Dashboard"), parent), m_bloc(appServices().get<SellerDashboardBloc>()),
      m_status(new StatusBody(LoadingVariant::dashboard, [this] { reload(); }))
{
    setObjectName(QStringLiteral("dashboardPage"));
    appBar()->setTitleStyle(playfairAppBarTitle());
    setBody(m_status);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    // The platform's refresh key, such as F5, does the same as the retry action of the status
    // body.
    connect(reloadKey, &QShortcut::activated, this, &DashboardPage::reload);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &DashboardPage::render);
    reload();
    // Draws the bloc's present state at once instead of leaving the body unset until the next
    // change is signalled.
    render();
}

DashboardPage::~DashboardPage()
{
    m_bloc->close();
}

// The order here is the order on the page. Each location is a route that buildContent() passes to
// openAuthedRoute() when the tile is tapped.
QList<DashboardPage::Shortcut> DashboardPage::shortcuts()
{
    return {
        {QStringLiteral("Sell a book"), Glyph::kPlusSquare, QStringLiteral("/books/sell")},
        {QStringLiteral("My listings"), Glyph::kBook, QStringLiteral("/books/mine")},
        {QStringLiteral("My interests"), Glyph::kHeartOutline, QStringLiteral("/books/interests")},
        {QStringLiteral("Interested buyers"), Glyph::kUsers, QStringLiteral("/books/buyers")},
        {QStringLiteral("Messages"), Glyph::kEnvelope, QStringLiteral("/messages")},
        {QStringLiteral("Wallet"), Glyph::kCreditCard, QStringLiteral("/wallet")},
        {QStringLiteral("My exchanges"), Glyph::kExchange, QStringLiteral("/exchange/mine")},
        {QStringLiteral("My rentals"), Glyph::kRefresh, QStringLiteral("/rentals/mine")},
        {QStringLiteral("Community posts"), Glyph::kComments, QStringLiteral("/posts")},
    };
}

void DashboardPage::reload()
{
    m_bloc->add(SellerDashboardLoadRequested{});
}

void DashboardPage::refreshQuietly()
{
    m_bloc->add(SellerDashboardLoadRequested{.quiet = true});
}

// Brings the body in line with the bloc's state. It may run many times for the same state, so the
// success path has to recognise content that is already up to date.
void DashboardPage::render()
{
    const SellerDashboardState &state = m_bloc->state();
    // Comes before the switch because a refresh can fail while the counts stay the same, and that
    // path returns early without touching the body.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case SellerDashboardStatus::Initial:
    case SellerDashboardStatus::Loading:
        // The loading view takes the place of the content, so the remembered counts no longer
        // describe what is on show.
        m_shownCounts.reset();
        m_status->showLoading();
        return;
    case SellerDashboardStatus::Failure:
        m_shownCounts.reset();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load dashboard")));
        return;
    case SellerDashboardStatus::Success:
        break;
    }
    // A success without counts is shown with default ones instead of being treated as a failure.
    const SellerDashboardCounts counts = state.counts.value_or(SellerDashboardCounts{});
    // Both tests are needed: equal counts mean nothing if another view is showing. If 4 listings
    // were shown and a refresh brings the same counts, the widgets stay as they are, and so does
    // the scroll position.
    if (m_status->status() == BodyStatus::content && m_shownCounts == counts)
        return;
    m_shownCounts = counts;
    m_status->showContentInPlace(buildContent(counts));
}

// Builds a new widget tree from the counts on each call and returns its scroll area. Nothing is
// updated in place later, so changed counts need another call.
QWidget *DashboardPage::buildContent(const SellerDashboardCounts &counts)
{
    // The insets are read while building, so they are those in force at this moment.
    ScrollColumn list = makeScrollColumn(shellScrollInsets(ViewInsets::of(this), Spacing::kLg, Spacing::kLg));
    list.scroll->setObjectName(QStringLiteral("dashboardScroll"));
    // The heading and the counts line up with the cards of the tiles below.
    auto *summaryBox = new QWidget;
    auto *summary = new QVBoxLayout(summaryBox);
    summary->setContentsMargins(Spacing::kLg, 0, Spacing::kLg, 0);
    summary->setSpacing(0);
    auto *heading = new QLabel(QStringLiteral("Your marketplace at a glance"));
    heading->setObjectName(QStringLiteral("dashboardHeading"));
    TextStyle headingStyle = playfairTitle(TextSize::kTitle, AppColors::color(AppColors::kInk));
    headingStyle.weight = QFont::Bold;
    applyTextStyle(heading, headingStyle);
    summary->addWidget(heading);
    summary->addSpacing(Spacing::kMd);

    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, Spacing::kMd, Spacing::kMd);
    // Each box needs its own object name, as its style rule is bound to that name.
    flow->addWidget(dashboardStatChip(QStringLiteral("Listings"), counts.listings, QStringLiteral("statListings")));
    flow->addWidget(dashboardStatChip(QStringLiteral("Available"), counts.available, QStringLiteral("statAvailable")));
    flow->addWidget(
        dashboardStatChip(QStringLiteral("My interests"), counts.interests, QStringLiteral("statInterests")));
    flow->addWidget(dashboardStatChip(QStringLiteral("Buyers"), counts.interestedBuyers, QStringLiteral("statBuyers")));
    summary->addWidget(chips);
    summary->addSpacing(Spacing::kSm);

    list.column->addWidget(summaryBox);
    for (const Shortcut &shortcut : shortcuts()) {
        // Copied for the tap handler, which runs long after the temporary shortcut list of this
        // loop is gone; capturing the loop's reference would leave it dangling.
        const QString location = shortcut.location;
        list.column->addWidget(dashboardTile(shortcut, [this, location] { openAuthedRoute(this, location); }));
    }
    // Takes up the spare height on a tall window, so the tiles stay together at the top.
    list.column->addStretch();
    return list.scroll;
}

} // namespace kiru

#include "moc_dashboard_page.cpp"
