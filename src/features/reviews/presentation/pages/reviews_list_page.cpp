/*
 * Lists the reviews that pass the page's search and filters, building their tiles a batch at a
 * time. Both a bloc state change and a filter change lead to render(), which filters the loaded
 * reviews locally and hands the result to showReviews(). That starts a new list with its first
 * batch, and scrolling near the end adds further ones through addTiles(). The shown reviews, the
 * built count and the current column belong together: tiles are made from m_shown in order,
 * starting at the count.
 */
#include "features/reviews/presentation/pages/reviews_list_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/reviews/presentation/pages/reviews_visible.h"
#include "features/reviews/presentation/states/reviews_bloc.h"
#include "features/reviews/presentation/widgets/review_tile.h"

namespace kiru {

namespace {

// Makes the icon button for the app bar. The callback is copied into the connection because the
// parameter ends with this call, and the button is its own context, so the connection ends with
// it.
QToolButton *reviewerStudioAction(std::function<void()> onTap)
{
    auto *studio = new QToolButton;
    studio->setObjectName(QStringLiteral("reviewerStudio"));
    studio->setToolTip(QStringLiteral("Reviewer Studio"));
    studio->setAccessibleName(QStringLiteral("Reviewer Studio"));
    studio->setIcon(AppIcons::glyphIcon(Glyph::kMoney, 18, Qt::white));
    studio->setIconSize(QSize(18, 18));
    studio->setFixedSize(40, 40);
    studio->setAutoRaise(true);
    studio->setCursor(Qt::PointingHandCursor);
    QObject::connect(studio, &QToolButton::clicked, studio, [onTap] { onTap(); });
    return studio;
}

// Called while the page's members are still being set up, so the page pointer is only stored in
// callbacks here and not used until a tap.
FilterableListOptions reviewsListOptions(QWidget *page)
{
    FilterableListOptions options;
    options.title = QStringLiteral("Book reviews");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search reviews, books, authors...");
    options.fields.category = true;
    options.fields.rating = true;
    options.fields.sort = true;
    options.fields.engagementSort = true;
    options.actions = {reviewerStudioAction([page] { openAuthedRoute(page, QStringLiteral("/reviews/studio")); })};
    options.createLabel = QStringLiteral("Write");
    options.createIcon = Glyph::kPencil;
    options.onCreate = [page] { openAuthedRoute(page, QStringLiteral("/reviews/write")); };
    return options;
}

} // namespace

ReviewsListPage::ReviewsListPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<ReviewsBloc>()),
      m_scaffold(new FilterableListScaffold(reviewsListOptions(this))),
      m_status(new StatusBody(LoadingVariant::list, [this] { m_bloc->add(ReviewsLoadRequested{}); }))
{
    setObjectName(QStringLiteral("reviewsListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    // A filter change redraws from the reviews already loaded; it sends no request.
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, &ReviewsListPage::render);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    reloadKey->setContext(Qt::WindowShortcut);
    connect(reloadKey, &QShortcut::activated, this, &ReviewsListPage::reload);
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &ReviewsListPage::render);
    // The first load and the error view's retry use this event, whereas F5 and quiet refreshes
    // send ReviewsRefreshRequested.
    m_bloc->add(ReviewsLoadRequested{});
    render();
}

ReviewsListPage::~ReviewsListPage()
{
    // Closed explicitly, since other holders of the shared pointer could keep the bloc alive after
    // the page.
    m_bloc->close();
}

void ReviewsListPage::reload()
{
    // The shortcut covers the whole window, so a page that is not on show leaves the key alone.
    if (isVisible())
        m_bloc->add(ReviewsRefreshRequested{});
}

void ReviewsListPage::refreshQuietly()
{
    m_bloc->add(ReviewsRefreshRequested{.quiet = true});
}

// Runs on every state and filter change, so it avoids repeated work. The prepared reviews are
// replaced only when the state's list no longer shares storage with them or has another length,
// which is a cheap test that compares no reviews.
void ReviewsListPage::render()
{
    const ReviewsState &state = m_bloc->state();
    // Placed ahead of the early returns, so a refresh notice is handled whichever view follows.
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
    switch (state.status) {
    case ReviewsStatus::initial:
    case ReviewsStatus::loading:
        // Cleared along with the list view, so tiles are not taken as still showing when content
        // returns.
        m_shown.clear();
        m_status->showLoading();
        return;
    case ReviewsStatus::failure:
        m_shown.clear();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Could not load reviews")));
        return;
    case ReviewsStatus::success:
        break;
    }
    // The texts are read once per load, not at every keystroke.
    if (!m_reviews.items().isSharedWith(state.items) || m_reviews.items().size() != state.items.size())
        m_reviews = ReviewsVisible(state.items);
    const QList<ReviewEntity> visible = m_reviews.visible(m_scaffold->filter());
    // Two cases end here: with no reviews loaded the text says there are none yet; with 12 loaded
    // and none matching, it points to the filters.
    if (visible.isEmpty()) {
        m_shown.clear();
        m_status->showEmpty(state.items.isEmpty() ? QStringLiteral("No reviews yet")
                                                  : QStringLiteral("No reviews match your filters"),
                            Glyph::kStarOutline);
        return;
    }
    showReviews(visible);
}

void ReviewsListPage::showReviews(const QList<ReviewEntity> &visible)
{
    // The same reviews in the same order leave the list untouched, so a keystroke that does not
    // alter the result costs no rebuild and keeps the tiles already added.
    if (m_status->status() == BodyStatus::content && m_list && m_shown == visible)
        return;
    m_shown = visible;
    // Counting restarts with the new list. This and the new column must be set before addTiles(),
    // which reads both.
    m_builtTiles = 0;
    ScrollColumn list =
        makeScrollColumn(QMargins(0, Spacing::kSm, 0, shellScrollBottomPadding(ViewInsets::of(this))), 820);
    list.scroll->setObjectName(QStringLiteral("reviewsList"));
    list.column->setSpacing(0);
    m_list = list.scroll;
    m_listColumn = list.column;
    // Must go in before the first tiles: addTiles() inserts just ahead of the last item and counts
    // on that being this stretch.
    list.column->addStretch();
    addTiles();
    // More tiles as the end comes near.
    connect(list.scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The pointer is null once the list has been deleted, so a late signal finds no bar and
        // does nothing.
        const QScrollBar *bar = m_list ? m_list->verticalScrollBar() : nullptr;
        // Triggers within one viewport height of the end: with a maximum of 3000 and a viewport of
        // 700, scrolling to 2300 or beyond adds a batch.
        if (bar && value >= bar->maximum() - m_list->viewport()->height())
            addTiles();
    });
    // A maximum of 0 means the tiles so far fit without scrolling. The value handler would then
    // have no scrolling to react to, so the next batch is added from here.
    connect(list.scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (maximum == 0)
            addTiles();
    });
    // Reviews loaded again keep the list's scroll.
    m_status->showContentInPlace(list.scroll);
}

// Builds the next batch and does nothing once all are built. With 95 reviews, successive calls
// bring the count to 40, 80 and 95, and a fourth returns at once.
void ReviewsListPage::addTiles()
{
    if (!m_listColumn || m_builtTiles >= m_shown.size())
        return;
    const int end = std::min<int>(int(m_shown.size()), m_builtTiles + kTileBatch);
    for (int i = m_builtTiles; i < end; ++i) {
        const ReviewEntity &review = m_shown.at(i);
        // The ids are copied out so the tap callbacks hold no reference into m_shown, which is
        // replaced when the results change.
        const int id = review.reviewId;
        const int reviewerId = review.reviewerId;
        QWidget *tile = reviewTile(
            review, [this, id] { appPush(this, QStringLiteral("/reviews/%1").arg(id)); },
            [this, reviewerId] { openPublicUserProfile(this, reviewerId); });
        // Before the closing stretch.
        m_listColumn->insertWidget(m_listColumn->count() - 1, tile);
        // Shows a tile at once when it joins a list already on screen. The first batch is built
        // before the list is shown and appears together with it.
        if (m_list && m_list->isVisible())
            tile->show();
    }
    m_builtTiles = end;
}

// The back button is settled at each showing, because the router's history can change in between;
// with no router it is hidden.
void ReviewsListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_reviews_list_page.cpp"
