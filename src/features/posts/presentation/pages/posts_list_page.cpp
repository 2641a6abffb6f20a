/*
 * Shows a feed of posts that can be searched and filtered, and builds its cards in batches as the
 * reader nears the end. Actions add events to the bloc; each state or filter change runs render(),
 * which filters the loaded posts and hands them to showPosts() to keep the present cards or start
 * a new list. Scrolling first builds cards for posts already loaded, and asks for another page
 * only when none are left. Throughout, m_cards matches the start of m_shown: card i belongs to
 * post i.
 */
#include "features/posts/presentation/pages/posts_list_page.h"

#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/navigation/app_router.h"
#include "core/navigation/navigation_helpers.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/feedback/list_place.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"
#include "features/posts/presentation/pages/post_locations.h"
#include "features/posts/presentation/pages/posts_visible.h"
#include "features/posts/presentation/states/posts_bloc.h"
#include "features/posts/presentation/widgets/post_feed_card.h"

namespace kiru {

namespace {

// The page is still being constructed when this runs, so it is only captured for the later click
// and not used here.
FilterableListOptions postsListOptions(QWidget *page)
{
    FilterableListOptions options;
    options.title = QStringLiteral("Posts");
    options.titleStyle = playfairAppBarTitle();
    options.searchHint = QStringLiteral("Search posts...");
    options.fields.category = true;
    options.fields.image = true;
    options.fields.minLikes = true;
    options.fields.minComments = true;
    options.fields.sort = true;
    options.fields.engagementSort = true;
    options.createLabel = QStringLiteral("New post");
    options.createIcon = Glyph::kPencil;
    options.onCreate = [page] { openAuthedRoute(page, QStringLiteral("/posts/create")); };
    return options;
}

} // namespace

PostsListPage::PostsListPage(QWidget *parent)
    : QWidget(parent), m_bloc(appServices().get<PostsBloc>()),
      m_scaffold(new FilterableListScaffold(postsListOptions(this))),
      m_status(new StatusBody(LoadingVariant::posts, [this] { m_bloc->add(PostsLoadRequested{}); }))
{
    setObjectName(QStringLiteral("postsListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_scaffold);
    m_scaffold->setBody(m_status);
    // A filter change redraws from the posts already loaded; it does not reload them.
    connect(m_scaffold, &FilterableListScaffold::filterChanged, this, &PostsListPage::render);
    auto *reloadKey = new QShortcut(QKeySequence::Refresh, this);
    reloadKey->setContext(Qt::WindowShortcut);
    connect(reloadKey, &QShortcut::activated, this, [this] {
        if (isVisible())
            m_bloc->add(PostsLoadRequested{});
    });
    connect(m_bloc.get(), &StateHolder::stateChanged, this, &PostsListPage::render);
    m_bloc->add(PostsLoadRequested{});
    render();
}

PostsListPage::~PostsListPage()
{
    m_bloc->close();
}

void PostsListPage::refreshQuietly()
{
    // A load keeps the posts shown.
    m_bloc->add(PostsLoadRequested{});
}

// Messages come first because several branches return early. The branches without cards empty
// m_shown and m_cards together, so buildNearView() finds nothing to build if the old list's scroll
// bar still signals.
void PostsListPage::render()
{
    const PostsState &state = m_bloc->state();
    reactToMessages(state);
    switch (state.status) {
    case PostsStatus::initial:
    case PostsStatus::loading:
        m_shown.clear();
        m_cards.clear();
        m_status->showLoading();
        return;
    case PostsStatus::failure:
        m_shown.clear();
        m_cards.clear();
        m_status->showFailure(state.errorMessage.value_or(QStringLiteral("Failed to load posts")));
        return;
    case PostsStatus::success:
        break;
    }
    const QList<PostRef> visible = visiblePosts(state.posts, m_scaffold->filter());
    if (visible.isEmpty()) {
        m_shown.clear();
        m_cards.clear();
        // Two causes lead here, and the text tells them apart: nothing was loaded, or nothing
        // loaded passes the filter.
        m_status->showEmpty(state.posts.isEmpty() ? QStringLiteral("No posts yet")
                                                  : QStringLiteral("No posts match your filters"),
                            Glyph::kComments);
        return;
    }
    showPosts(visible, state);
}

void PostsListPage::reactToMessages(const PostsState &state)
{
    if (state.actionMessage && state.actionMessage != m_shownActionMessage)
        showSnackBar(this, *state.actionMessage, SnackBarTone::error);
    // Recorded even when there is none, so the same text can show again after a state without a
    // message.
    m_shownActionMessage = state.actionMessage;
    tellRefreshFailure(this, state.refreshNotice, m_toldRefreshFailures);
}

void PostsListPage::showPosts(const QList<PostRef> &visible, const PostsState &state)
{
    // The same posts in the same order, perhaps with more at the end (a new
    // page) or other records of some (a like, a follow): the cards stay.
    bool keepsCards = m_status->status() == BodyStatus::content && m_list && visible.size() >= m_shown.size();
    // Compares ids place by place. With 5, 4, 3 shown, a new 5, 4, 3, 2 keeps the cards; 6, 5, 4,
    // 3 differs at the first place and 5, 4 is too short, so both start a new list.
    for (qsizetype i = 0; keepsCards && i < m_shown.size(); ++i)
        keepsCards = visible.at(i)->id == m_shown.at(i)->id;
    if (!keepsCards) {
        m_shown = visible;
        buildList();
    } else {
        // The ids match but the records may be newer, and the cards are updated from them below.
        m_shown = visible;
    }
    // Matters for kept cards only: a new list has none yet. The index stays within m_shown because
    // a kept list never gets shorter.
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const PostRef &post = m_shown.at(i);
        m_cards.at(i)->update(post, state.togglingLikePostId == post->id, state.togglingFollowUserId == post->userId);
    }
    m_moreProgress->setVisible(state.isLoadingMore || state.hasMore);
    // Posts loaded again in place of those shown keep the list's scroll.
    if (!keepsCards)
        m_status->showContentInPlace(m_list);
    // Comes after the list is put in place, because it measures the viewport. It also gives cards
    // to posts just added to a kept list, if its end is near.
    buildNearView();
}

// Makes a list that holds only the progress row and the closing stretch, and leaves the cards to
// buildNearView(). addCards() counts on these two staying last.
void PostsListPage::buildList()
{
    m_cards.clear();
    ScrollColumn list = makeScrollColumn(
        QMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, shellScrollBottomPadding(ViewInsets::of(this))),
        kFeedMaxWidth);
    list.scroll->setObjectName(QStringLiteral("postsList"));
    list.column->setSpacing(kCardGap);
    m_list = list.scroll;
    m_listColumn = list.column;
    m_moreProgress = new CircularProgress(24, 2);
    m_moreProgress->setObjectName(QStringLiteral("postsLoadingMore"));
    auto *progressRow = new QWidget;
    auto *progressLayout = new QVBoxLayout(progressRow);
    progressLayout->setContentsMargins(0, Spacing::kLg, 0, Spacing::kLg);
    progressLayout->addWidget(m_moreProgress, 0, Qt::AlignHCenter);
    list.column->addWidget(progressRow);
    list.column->addStretch();
    QScrollBar *bar = list.scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &PostsListPage::nearEndCheck);
    // A list too short to scroll asks for more by itself, unless the search
    // or a criterion shortened it: narrowing never loads the whole feed.
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        // Cards of posts already loaded fill the view whatever the filter.
        if (buildNearView())
            return;
        // Sorting hides no posts, so the sort is reset before asking whether a criterion is
        // active. The query is tested apart and trimmed, so one made of spaces counts as none.
        ListFilter unsorted = m_scaffold->filter().withQuery(QString());
        unsorted.sort = ListSortOption::newest;
        if (m_scaffold->filter().query.trimmed().isEmpty() && !unsorted.isActive())
            nearEndCheck();
    });
    // A wheel over a list too short to scroll still asks for more.
    list.scroll->viewport()->installEventFilter(this);
}

PostFeedCard *PostsListPage::makeCard(const PostRef &post)
{
    // Built under the column it joins (see insertFeedCard).
    auto *card = new PostFeedCard(post, m_listColumn->parentWidget());
    // The handlers capture plain ids, not the post: the reference points into m_shown, which later
    // states replace.
    const int id = post->id;
    markListItem(card, QString::number(id));
    const int userId = post->userId;
    connect(card, &PostFeedCard::openRequested, this, [this, id] { appPush(this, postLocation(id)); });
    connect(card, &PostFeedCard::commentRequested, this,
            [this, id] { appPush(this, postLocation(id) + QStringLiteral("?focus=comment")); });
    connect(card, &PostFeedCard::likeRequested, this, [this, id] { like(id); });
    connect(card, &PostFeedCard::followRequested, this, [this, userId, id] { follow(userId, id); });
    connect(card, &PostFeedCard::authorRequested, this, [this, userId] { openPublicUserProfile(this, userId); });
    return card;
}

// Adds one batch at most, starting at the first post without a card. With 25 posts, 20 cards and a
// batch of 10, end is 25 and five cards are made.
void PostsListPage::addCards()
{
    if (!m_listColumn || m_cards.size() >= m_shown.size())
        return;
    const PostsState &state = m_bloc->state();
    const qsizetype end = std::min<qsizetype>(m_shown.size(), m_cards.size() + kCardBatch);
    for (qsizetype i = m_cards.size(); i < end; ++i) {
        const PostRef &post = m_shown.at(i);
        PostFeedCard *card = makeCard(post);
        // showPosts() updated only the cards that existed then, so a new card takes any running
        // like or follow from the current state here.
        card->update(post, state.togglingLikePostId == post->id, state.togglingFollowUserId == post->userId);
        // Before the progress row and the closing stretch.
        insertFeedCard(m_listColumn, m_listColumn->count() - 2, card);
        m_cards.append(card);
    }
    // A list that still ends in view after this batch keeps its range, the
    // change that builds the next batch: look again on the next turn, once
    // this batch is laid out, unless a batch came in between.
    if (m_cards.size() < m_shown.size()) {
        const qsizetype built = m_cards.size();
        QMetaObject::invokeMethod(
            this,
            [this, built] {
                if (m_cards.size() == built)
                    buildNearView();
            },
            Qt::QueuedConnection);
    }
}

// Adds a batch if the view is within one viewport height of the end, and returns whether it did.
// With a maximum of 2000 and a viewport of 600, that is from 1400 on. A list with no scroll range,
// at 0 of 0, passes too, which is how a new list gets its first cards.
bool PostsListPage::buildNearView()
{
    if (!m_list || m_cards.size() >= m_shown.size())
        return false;
    const QScrollBar *bar = m_list->verticalScrollBar();
    if (bar->value() < bar->maximum() - m_list->viewport()->height())
        return false;
    // The new cards lay out on the next turn of the event loop, and the
    // range that changes then asks again: one batch a frame.
    addCards();
    return true;
}

// Loaded posts come before the network. While some still lack a card, the end of the scroll bar is
// only the end of the cards built so far, so no page is requested.
void PostsListPage::nearEndCheck()
{
    if (!m_list || buildNearView())
        return;
    const QScrollBar *bar = m_list->verticalScrollBar();
    if (m_cards.size() < m_shown.size() || bar->value() < bar->maximum() - kLoadMoreExtent)
        return;
    m_bloc->add(PostsLoadMoreRequested{});
}

// A list without a scroll range never signals a value change, so the wheel itself is watched. The
// event still goes on to the base class and is not consumed here.
bool PostsListPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::Wheel)
        nearEndCheck();
    return QWidget::eventFilter(watched, event);
}

// A guest is sent toward the post by way of sign-in, and the like is not carried along.
void PostsListPage::like(int postId)
{
    if (!isSignedIn()) {
        openAuthedRoute(this, postLocation(postId));
        return;
    }
    m_bloc->add(PostsToggleLikeRequested{postId});
}

// The post id serves only the guest's route. The request names the user, and showPosts() marks the
// cards of that author as busy together.
void PostsListPage::follow(int userId, int postId)
{
    if (!isSignedIn()) {
        openAuthedRoute(this, postLocation(postId));
        return;
    }
    m_bloc->add(PostsToggleFollowRequested{userId});
}

void PostsListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Looked up at each show, because the router's stack may have changed since the last one;
    // without a router no back button shows.
    const AppRouter *router = AppRouter::of(this);
    m_scaffold->appBar()->setShowsBack(router && router->canPop());
}

} // namespace kiru

#include "moc_posts_list_page.cpp"
