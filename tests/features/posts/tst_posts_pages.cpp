/*
 * Drives the post feed, the single post and the post editor inside the running app, against a web
 * service scripted in PostsAppFixture. The fixture generates 45 posts by formula, so a test can
 * work out from an id who wrote a post and how many likes and comments it has. Its handlers read
 * the fixture's fields when a request arrives, which lets a test change the next answer while a
 * page is already open. A test opens a page by its location, acts on the widgets, then checks both
 * the widgets and the requests the service recorded. Checks that something is not sent wait a
 * short while first, because a request could still follow.
 */
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/connections/presentation/links/post_connection_chips.h"
#include "features/connections/presentation/links/post_connections_picker.h"
#include "features/posts/presentation/pages/create_post_page.h"
#include "features/posts/presentation/pages/post_detail_page.h"
#include "features/posts/presentation/pages/post_route_extra.h"
#include "features/posts/presentation/pages/posts_list_page.h"
#include "features/posts/presentation/states/posts_bloc.h"
#include "features/posts/presentation/widgets/post_detail_body.h"
#include "features/posts/presentation/widgets/post_feed_card.h"
#include "support/fake_pickers.h"
#include "support/page_driving.h"
#include "support/snack_bar_drain.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Feed pages, single posts and saves share this path; the fixture's handler tells them apart by
// method and by the id query.
const QString kPostsPath = QStringLiteral("/api/posts.php");
const QString kLikePath = QStringLiteral("/api/toggle-post-like.php");
const QString kFollowPath = QStringLiteral("/api/toggle-follow.php");
const QString kCommentPath = QStringLiteral("/api/post-comment.php");

// A user id of 0 gives a null full_name, which makes a post without an author. Of the two related
// links only the first has a location, so a test can tell links that become chips from links that
// are merely kept.
QJsonObject feedPostJson(int id, int userId, int likes, int comments)
{
    return {{"post_id", id},
            {"user_id", userId},
            {"title", QStringLiteral("Post %1").arg(id)},
            {"content", QStringLiteral("About book %1").arg(id)},
            {"full_name", userId ? QJsonValue(QStringLiteral("Author %1").arg(userId)) : QJsonValue()},
            {"likes_count", likes},
            {"comments_count", comments},
            {"followers_count", 1},
            {"related", QJsonArray{QJsonObject{{"kind", "author"},
                                               {"label", "Haddis Alemayehu"},
                                               {"author_id", 3},
                                               {"location", "/authors/3"}},
                                   QJsonObject{{"kind", "book"}, {"label", "No place"}}}}};
}

// The feed: 45 posts, 20 a page; post 5 by user 7 (the reader) is pending.
QJsonArray feedPage(int page)
{
    QJsonArray posts;
    // Page 1 holds ids 1 to 20, page 2 holds 21 to 40 and page 3 only 41 to 45, as min(45, 60) is
    // 45. Authors follow id % 3 (posts 1, 4 and 7 are by user 101), likes id % 7 and comments id %
    // 4; post 3 alone has no author.
    for (int id = 1 + (page - 1) * 20; id <= std::min(45, page * 20); ++id)
        posts.append(feedPostJson(id, id == 3 ? 0 : 100 + id % 3, id % 7, id % 4));
    return posts;
}

// The handlers capture this and outlive the constructor, so the fixture has to stay where it was
// built. Fields set after construction still count, because they are read at the time of each
// request.
struct PostsAppFixture : WholeAppFixture {
    explicit PostsAppFixture(bool signedIn = true, const std::function<void(ContainerConfig &)> &configure = {})
    {
        // The account and all handlers are registered before start(), so requests made while the
        // app starts already find their answers.
        serveAccount(signedIn);
        service.on(kPostsPath, [this](const HttpRequest &request) {
            // Saves are sorted out first, by method, so a POST gets saveReply whatever its query
            // holds.
            if (request.method == "POST")
                return HttpReply::json(saveReply);
            if (request.hasQuery("id")) {
                // The post claims 9 comments while the list below is usually shorter, so a page
                // that showed the post's own count would be caught.
                QJsonObject post = feedPostJson(request.queryValue("id").toInt(), detailUserId, 3, 9);
                post.insert("approval_status", pending ? "pending" : "approved");
                QJsonArray list;
                // Earlier comments come first and sent ones after them. With comments = 1 and one
                // sent text the list has 2 entries.
                for (int i = 0; i < comments; ++i)
                    list.append(QJsonObject{{"comment", "Lovely"}, {"full_name", "Hanna"}});
                for (const QString &text : std::as_const(sentComments))
                    list.append(QJsonObject{{"comment", text}, {"full_name", "Sample Reader"}});
                HttpReply reply = detailFails
                                      ? HttpReply::json({{"success", false}, {"message", "Gone"}}, 404)
                                      : HttpReply::json({{"success", true}, {"post", post}, {"comments", list}});
                reply.delayMs = detailDelayMs;
                return reply;
            }
            return HttpReply::json({{"success", true}, {"posts", feedPage(request.queryValue("page").toInt())}});
        });
        service.on(kCommentPath, [this](const HttpRequest &request) {
            HttpReply reply = HttpReply::json(commentReply);
            // The delay keeps a sent comment in flight long enough for a test to see the controls
            // disabled.
            reply.delayMs = 150;
            // With commentGrows off the service still answers commentReply, but the text never
            // joins the list a later read returns.
            if (commentGrows)
                sentComments.append(request.json().value("comment").toString());
            return reply;
        });
        service.reply(kLikePath, {{"success", true}, {"liked", true}});
        service.reply(kFollowPath, {{"success", true}, {"is_following", true}, {"followers_count", 6}});
        start(signedIn, configure);
    }

    // Compares the page query as text, so requests for a single post, which carry no such page
    // number, are not counted.
    int pagesAsked(int page) const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kPostsPath))
            count += request.queryValue("page") == QString::number(page);
        return count;
    }

    // The saves that reached the web service, in order.
    QList<HttpRequest> saves() const
    {
        QList<HttpRequest> posts;
        for (const HttpRequest &request : service.requestsTo(kPostsPath)) {
            if (request.method == "POST")
                posts.append(request);
        }
        return posts;
    }

    // QTRY_VERIFY returns from the enclosing function without a value when it fails, which would
    // not compile here. The lambda gives it a void function to leave; after a failure the pointer
    // is still returned, and it may be null.
    PostsListPage *openFeed()
    {
        auto *page = open<PostsListPage>(QStringLiteral("/posts"));
        [&] { QTRY_VERIFY(page && viewFilled(page)); }();
        return page;
    }

    // The cards are built as they come into view: those built reach more
    // than a view's height past it, or every post has its card.
    static bool viewFilled(const PostsListPage *page)
    {
        const auto *list = page->findChild<QScrollArea *>(QStringLiteral("postsList"));
        if (!list || page->cards().isEmpty())
            return false;
        // The distance still to scroll is maximum minus value. With a viewport of 600, a maximum
        // of 700 and the bar at 0, 700 > 600 counts as filled; scrolled down to 200, only 500
        // remain and more cards are due.
        const QScrollBar *bar = list->verticalScrollBar();
        return page->cards().size() == page->bloc().state().posts.size() ||
               bar->maximum() - bar->value() > list->viewport()->height();
    }

    // Waits for the body, which comes with a successful answer. A test that wants the load to fail
    // opens the page with open() instead.
    PostDetailPage *openPost(const QString &location)
    {
        auto *page = open<PostDetailPage>(location);
        [&] { QTRY_VERIFY(page && page->body()); }();
        return page;
    }

    // The id 42 decides where the app goes after a save: a new post opens at /posts/42.
    QJsonObject saveReply{{"success", true}, {"post_id", 42}};
    // The signed-in reader is user 7, so by default the single post belongs to someone else.
    int detailUserId = 8;
    bool pending = false;
    bool detailFails = false;
    int detailDelayMs = 0;
    // How many comments the post has before the test sends one.
    int comments = 1;
    // Comments sent that the post lists after the earlier ones.
    QStringList sentComments;
    bool commentGrows = true;
    QJsonObject commentReply{{"success", true}};
};

// Keeps the order of the cards, so comparing the result checks both which posts are shown and
// their order.
QStringList cardTitles(const PostsListPage *page)
{
    QStringList titles;
    for (const PostFeedCard *card : page->cards())
        titles.append(card->post()->title);
    return titles;
}

} // namespace

// Each test builds its own PostsAppFixture, so requests, sent comments and changed answers do not
// carry over to the next test.
class TestPostsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the feed

    void theFeedPagesOnScrollAndOnWheels()
    {
        PostsAppFixture f(false);
        PostsListPage *page = f.openFeed();
        saveSnapshot(f.app.get(), "posts_feed");
        // Page 2 must wait for scrolling; opening the feed may not fetch it ahead.
        QCOMPARE(f.pagesAsked(2), 0);
        // Only the cards near the view are built, not the page's twenty.
        QVERIFY(page->cards().size() < 20);
        auto *list = page->findChild<QScrollArea *>(QStringLiteral("postsList"));
        QVERIFY(list);
        // A burst of wheels at the end asks for page 2 once.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        // An angle delta of -120 is one notch down. Six notches arrive before the answer to the
        // first can be handled, so a page that did not guard against a running load would ask
        // several times.
        for (int i = 0; i < 6; ++i) {
            QWheelEvent wheel(QPointF(50, 50), list->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(list->viewport(), &wheel);
        }
        QTRY_COMPARE(page->bloc().state().posts.size(), 40);
        QCOMPARE(f.pagesAsked(2), 1);
        // The new cards lay out after the page arrives: scroll to the end
        // again until the last page is asked for.
        QScrollBar *bar = list->verticalScrollBar();
        // The comma expression scrolls again at every poll of QTRY_VERIFY. One scroll would not
        // do, since the maximum grows as cards are laid out and the old end is then no longer the
        // end.
        QTRY_VERIFY((bar->setValue(bar->maximum()), page->bloc().state().posts.size() == 45));
        // The last cards are built as the end of the list comes into view.
        QTRY_VERIFY((bar->setValue(bar->maximum()), page->cards().size() == 45));
        QVERIFY(!page->bloc().state().hasMore);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("postsLoadingMore"))->isVisible());
    }

    // A window taller than the cards built keeps building them, a batch a
    // turn, while the end of the list is in view: its range never changes.
    void aTallWindowFillsItsViewWithCards()
    {
        PostsAppFixture f(false);
        // The window is resized before the feed opens, so the first cards are already built for a
        // view of this height.
        f.app->resize(1280, 4000);
        PostsListPage *page = f.openFeed();
        auto *list = page->findChild<QScrollArea *>(QStringLiteral("postsList"));
        // Either outcome will do: all twenty posts of page 1 have a card, or the cards built are
        // tall enough to give the list something to scroll.
        QTRY_VERIFY(page->cards().size() == 20 || list->verticalScrollBar()->maximum() > 0);
    }

    void searchFiltersAndSortsTheLoadedPosts()
    {
        PostsAppFixture f(false);
        PostsListPage *page = f.openFeed();
        ListFilter filter;
        filter.sort = ListSortOption::mostLiked;
        page->scaffold()->setFilter(filter);
        // Likes are id % 7, so the highest on page 1 is 6, shared by posts 6, 13 and 20.
        QTRY_COMPARE(page->cards().first()->post()->likesCount, 6);
        filter.sort = ListSortOption::mostCommented;
        page->scaffold()->setFilter(filter);
        QTRY_COMPARE(page->cards().first()->post()->commentsCount, 3);
        // Posts 3, 7, 11, 15 and 19 tie at 3 comments. Post 3 comes first only if ties keep the
        // loaded order; sorting the previous most-liked view again would put post 19, with 5
        // likes, ahead of it.
        QCOMPARE(page->cards().first()->post()->id, 3);

        // The title is "Post 17" and only the content says "About book 17", so a match proves that
        // the search reads the content too.
        QTest::keyClicks(page->scaffold()->searchBar()->field(), "book 17");
        QTRY_COMPARE(cardTitles(page), QStringList{"Post 17"});
        page->scaffold()->searchBar()->field()->clear();
        QTest::keyClicks(page->scaffold()->searchBar()->field(), "nothing like this");
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::empty);
        QVERIFY(page->statusBody()->findChild<QLabel *>() != nullptr);
        QTest::qWait(100); // an empty result asks for no further page
        QCOMPARE(f.pagesAsked(2), 0);
    }

    void cardsShowTheirAuthorFollowAndLinks()
    {
        PostsAppFixture f;
        PostsListPage *page = f.openFeed();
        const PostFeedCard *noAuthor = page->cards().at(2);
        QCOMPARE(noAuthor->post()->userId, 0);
        QVERIFY(!noAuthor->followButton());
        QVERIFY(noAuthor->findChild<QLabel *>(QStringLiteral("postAuthorName"))->text().startsWith("Member"));
        // Only the link with a location is a chip.
        auto *chips = page->cards().at(0)->findChild<PostConnectionChips *>();
        QCOMPARE(chips->chipCount(), 1);

        // Following user 101 updates every card of theirs.
        PostFeedCard *first = page->cards().at(0);
        // Post 1 is by user 100 + 1 % 3 = 101.
        QCOMPARE(first->post()->userId, 101);
        first->followButton()->click();
        QTRY_VERIFY(page->cards().at(0)->post()->isFollowing);
        int following = 0;
        for (const PostFeedCard *card : page->cards()) {
            // Checks both directions: cards by user 101 are followed and cards by others are left
            // alone. The follower text goes from the feed's 1 to the 6 in the follow answer.
            QCOMPARE(card->post()->isFollowing, card->post()->userId == 101);
            following += card->post()->isFollowing;
            if (card->post()->isFollowing)
                QCOMPARE(card->findChild<QLabel *>(QStringLiteral("postAuthorFollowers"))->text(),
                         QStringLiteral("6 followers"));
        }
        // Without this count the loop would also pass if the followed card were the only one by
        // user 101 that had been built.
        QVERIFY(following >= 2); // posts 1 and 4 at least
    }

    void aGuestLikeGoesToSignIn()
    {
        PostsAppFixture f(false);
        PostsListPage *page = f.openFeed();
        // Index 4 is post 5. The sign-in location carries that post's path, percent-encoded, as
        // the place to go next, and no like is sent on the guest's behalf.
        page->cards().at(4)->likeChip()->click();
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fposts%2F5"));
        QCOMPARE(f.service.requestCount(kLikePath), 0);
    }

    void aChipOpensOnlyAppPages()
    {
        PostsAppFixture f(false);
        f.openFeed();
        // The feed's answers hold no web address as a location, so the links are built by hand
        // here.
        ContentLink outside;
        outside.kind = QStringLiteral("book");
        outside.label = QStringLiteral("Elsewhere");
        outside.location = QStringLiteral("https://x");
        ContentLink author;
        author.kind = QStringLiteral("author");
        author.label = QStringLiteral("Haddis");
        author.location = QStringLiteral("/authors/3");
        auto *chips = new PostConnectionChips({outside, author}, f.router().currentPage());
        QCOMPARE(chips->chipCount(), 1);
        QVERIFY(!PostConnectionChips::isOpenable(outside));
        auto *chip = chips->findChild<QPushButton *>(QStringLiteral("postConnectionChip"));
        QCOMPARE(chip->text(), QStringLiteral("Haddis"));
        QCOMPARE(chip->property("linkKind").toString(), QStringLiteral("author"));
        chip->click();
        QTRY_COMPARE(f.router().location(), QStringLiteral("/authors/3"));
        // The launcher records what is opened outside the app; the chip has to go through the
        // router and leave that record empty.
        QVERIFY(f.container->launcher->opened.isEmpty());
    }

    // ---- the post

    void aBadIdAsksForPostZero()
    {
        PostsAppFixture f(false);
        // A failed load never gives the page a body, so this test uses open() and waits for the
        // failure status instead of calling openPost().
        f.detailFails = true;
        auto *page = f.open<PostDetailPage>(QStringLiteral("/posts/abc"));
        // Text that is not a number becomes id 0, and the request is still sent with that id,
        // leaving it to the service to refuse it.
        QCOMPARE(page->id(), 0);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        QCOMPARE(f.service.last(kPostsPath).queryValue("id"), QStringLiteral("0"));
    }

    void theOwnerGetsTheEditButtonAndThePendingNotice()
    {
        PostsAppFixture f;
        // Ownership has to follow from comparing the post's user id with the signed-in reader's.
        f.detailUserId = 7; // the reader, though is_own_post is not set
        f.pending = true;
        PostDetailPage *page = f.openPost(QStringLiteral("/posts/5"));
        saveSnapshot(f.app.get(), "post_detail");
        QVERIFY(page->editButton()->isVisible());
        QVERIFY(!page->body()->followButton());
        auto *notice = page->findChild<QLabel *>(QStringLiteral("postPendingText"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QString::fromUtf8(PostDetailBody::kPendingNotice));
        // The count is the comments listed, not the post's own count.
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("postDetailCommentsCount"))->text(), QStringLiteral("1"));

        // Edit opens the editor with the post, without asking for it again.
        const int asked = f.service.requestCount(kPostsPath);
        page->editButton()->click();
        QTRY_VERIFY(f.page<CreatePostPage>());
        CreatePostPage *editor = f.page<CreatePostPage>();
        QCOMPARE(editor->titleField()->text(), QStringLiteral("Post 5"));
        QCOMPARE(editor->contentField()->text(), QStringLiteral("About book 5"));
        // Both links reach the editor, including the one without a location that gets no chip on a
        // card. Dropping it here would lose it at the next save.
        QCOMPARE(editor->related()->size(), 2);
        QTest::qWait(50); // no load may start
        QCOMPARE(f.service.requestCount(kPostsPath), asked);
    }

    void anotherAuthorsPostHasFollowAndNoEdit()
    {
        PostsAppFixture f;
        // User 0 means the post has no author: the reader does not own it, so the edit button is
        // hidden, and there is nobody to follow, so no follow button is made.
        f.detailUserId = 0;
        PostDetailPage *page = f.openPost(QStringLiteral("/posts/6"));
        QVERIFY(!page->editButton()->isVisible());
        QVERIFY(!page->body()->followButton());
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("postPendingText")));
    }

    void focusCommentOnceAndSendOnlyText()
    {
        PostsAppFixture f;
        PostDetailPage *page = f.openPost(QStringLiteral("/posts/5?focus=comment"));
        // The focus=comment query in the location is what asks for this focus.
        QTRY_VERIFY(page->commentField()->hasFocus());
        // Spaces send nothing.
        QTest::keyClicks(page->commentField(), "   ");
        page->sendButton()->click();
        QTest::qWait(50); // nothing may be sent
        QCOMPARE(f.service.requestCount(kCommentPath), 0);
        // A reload does not take the focus again.
        page->sendButton()->setFocus();
        QTest::keyClick(page, Qt::Key_F5);
        // The first request opened the post and the second is the reload by F5.
        QTRY_COMPARE(f.service.requestCount(kPostsPath), 2);
        QTRY_VERIFY(page->body() && page->body()->isVisible());
        QTest::qWait(50); // the focus must stay where it is
        QVERIFY(!page->commentField()->hasFocus());
    }

    void aCommentDisablesTheControlsAndClearsWhenTheListGrows()
    {
        PostsAppFixture f;
        PostDetailPage *page = f.openPost(QStringLiteral("/posts/5"));
        QTest::keyClicks(page->commentField(), "Great list");
        page->sendButton()->click();
        // Holds during the 150 ms the comment's answer is delayed; like and follow are disabled
        // together with the send button.
        QTRY_VERIFY(!page->sendButton()->isEnabled());
        QVERIFY(!page->body()->likeButton()->isEnabled());
        QVERIFY(!page->body()->followButton()->isEnabled());
        // Sending a comment makes the page read the post again, and the field is cleared once that
        // read shows a longer list.
        QTRY_COMPARE(f.service.requestCount(kPostsPath), 2);
        QTRY_VERIFY(page->commentField()->toPlainText().isEmpty());
        QCOMPARE(f.service.last(kCommentPath).json().value("comment").toString(), QStringLiteral("Great list"));

        // A comment that does not show up keeps its text.
        f.commentGrows = false;
        QTest::keyClicks(page->commentField(), "Again");
        page->sendButton()->click();
        QTRY_COMPARE(f.service.requestCount(kPostsPath), 3);
        QTRY_VERIFY(page->body() && page->sendButton()->isEnabled());
        QCOMPARE(page->commentField()->toPlainText(), QStringLiteral("Again"));
    }

    // A comment sent shows in the post's list with the new count, as does
    // any answer read again (F5): the post and its comments are shown as
    // the web service has them.
    void aSentCommentIsListedWithTheNewCount_data()
    {
        // The row with no earlier comments also covers the switch from the "no comments" label to
        // a list.
        QTest::addColumn<int>("earlier");
        QTest::newRow("a post with a comment") << 1;
        QTest::newRow("a post without comments") << 0;
    }
    void aSentCommentIsListedWithTheNewCount()
    {
        QFETCH(int, earlier);
        PostsAppFixture f;
        f.comments = earlier;
        PostDetailPage *page = f.openPost(QStringLiteral("/posts/45"));
        // Both lambdas ask the page for its body at every call instead of keeping a pointer, so
        // after a reload they read the body shown then.
        const auto listed = [page] {
            QStringList texts;
            for (QLabel *label : page->body()->findChildren<QLabel *>(QStringLiteral("postCommentText")))
                texts << label->text();
            return texts;
        };
        const auto count = [page] {
            return page->body()->findChild<QLabel *>(QStringLiteral("postDetailCommentsCount"))->text();
        };
        QCOMPARE(count(), QString::number(earlier));
        // The placeholder label exists exactly when the post has no comments.
        QCOMPARE(bool(page->body()->findChild<QLabel *>(QStringLiteral("postNoComments"))), earlier == 0);

        page->commentField()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(page->commentField(), QStringLiteral("Second comment"));
        page->sendButton()->setFocus(Qt::TabFocusReason);
        // Sends by keyboard: the space bar presses the focused button, where other tests use
        // click().
        QTest::keyClick(page->sendButton(), Qt::Key_Space);
        QTRY_VERIFY(page->commentField()->toPlainText().isEmpty());
        QTRY_VERIFY(page->body() && listed().contains(QStringLiteral("Second comment")));
        QCOMPARE(listed().size(), earlier + 1);
        QCOMPARE(count(), QString::number(earlier + 1));
        QVERIFY(!page->body()->findChild<QLabel *>(QStringLiteral("postNoComments")));

        // Someone else's comment comes with a reload.
        f.sentComments.append(QStringLiteral("Third comment"));
        // The text added to sentComments reaches the page only with this reload. Starting from one
        // comment the count goes 1, 2, 3.
        QTest::keyClick(page, Qt::Key_F5);
        QTRY_VERIFY(page->body() && listed().contains(QStringLiteral("Third comment")));
        QCOMPARE(count(), QString::number(earlier + 2));
    }

    // ---- the editor

    void anEditWithoutThePostLoadsIt()
    {
        PostsAppFixture f;
        // Opened by location alone, so the editor has only the id and must ask the service for the
        // post.
        auto *editor = f.open<CreatePostPage>(QStringLiteral("/posts/9/edit"));
        QTRY_COMPARE(editor->titleField()->text(), QStringLiteral("Post 9"));
        QCOMPARE(editor->contentField()->text(), QStringLiteral("About book 9"));
        QCOMPARE(editor->related()->size(), 2);
        QVERIFY(!editor->currentPhoto());
        QCOMPARE(f.service.last(kPostsPath).queryValue("id"), QStringLiteral("9"));
        // An opened post counts as changed.
        QVERIFY(editor->isDirty());
    }

    void aFailedLoadBlocksSavingUntilRetried()
    {
        PostsAppFixture f;
        f.detailFails = true;
        // Has to be set before the page opens, as the warning comes with the failed load. Qt Test
        // also fails the test if the expected message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not load the post to edit")));
        auto *editor = f.open<CreatePostPage>(QStringLiteral("/posts/9/edit"));
        QTRY_VERIFY(editor->retryButton()->isVisible());
        // Title and content are both filled in, so missing text cannot be the reason that nothing
        // is saved.
        editor->titleField()->setText(QStringLiteral("Mine"));
        editor->contentField()->setText(QStringLiteral("Text"));
        editor->submitBar()->button()->click();
        QTest::qWait(50); // nothing may be saved
        QVERIFY(f.saves().isEmpty());
        f.detailFails = false;
        editor->retryButton()->click();
        // The retry replaces the typed "Mine" with the loaded title.
        QTRY_COMPARE(editor->titleField()->text(), QStringLiteral("Post 9"));
        QVERIFY(!editor->retryButton()->isVisible());
    }

    void blankTextIsRefused()
    {
        PostsAppFixture f;
        auto *editor = f.open<CreatePostPage>(QStringLiteral("/posts/create"));
        // A title of spaces only counts as empty, even though the content is valid.
        editor->titleField()->setText(QStringLiteral("   "));
        editor->contentField()->setText(QStringLiteral("Text"));
        editor->submitBar()->button()->click();
        QCOMPARE(drainSnackBars(editor), QStringList{"plain: Title and content are required"});
        QTest::qWait(50); // nothing may be sent
        QVERIFY(f.saves().isEmpty());
    }

    void aNewPostOpensInTheFormsPlace_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("withLinks");
        // A save answered with an id opens that post; one answered without an id falls back to the
        // feed.
        QTest::newRow("42, two links") << QJsonObject{{"success", true}, {"post_id", 42}} << "/posts/42" << true;
        QTest::newRow("no id") << QJsonObject{{"success", true}} << "/posts" << false;
    }

    void aNewPostOpensInTheFormsPlace()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, location);
        QFETCH(bool, withLinks);
        PostsAppFixture f;
        f.saveReply = reply;
        f.openFeed();
        // Goes through the feed's own button so that the feed lies beneath the editor, which the
        // pop at the end relies on.
        f.find<QPushButton>(QStringLiteral("appBarCreateAction"))->click();
        QTRY_VERIFY(f.page<CreatePostPage>());
        CreatePostPage *editor = f.page<CreatePostPage>();
        // The spaces around the title must be gone from the request checked below.
        editor->titleField()->setText(QStringLiteral(" My list "));
        editor->contentField()->setText(QStringLiteral("Five books"));
        if (withLinks) {
            ContentLink author;
            author.kind = QStringLiteral("author");
            author.label = QStringLiteral("Haddis");
            author.authorId = 3;
            ContentLink book;
            book.kind = QStringLiteral("book");
            book.label = QStringLiteral("Cutting for Stone");
            book.sourceType = QStringLiteral("marketplace");
            book.sourceId = 8;
            editor->connectionsPicker()->add(author);
            editor->connectionsPicker()->add(book);
            QCOMPARE(editor->related()->size(), 2);
        }
        saveSnapshot(f.app.get(), "post_editor");
        editor->submitBar()->button()->click();
        QTRY_COMPARE(f.router().location(), location);
        QCOMPARE(f.saves().size(), 1);
        // Copied, because the list returned by saves() lasts only until the end of this statement.
        const HttpRequest sent = f.saves().first();
        QCOMPARE(sent.json().value("title").toString(), QStringLiteral("My list"));
        // The links travel as a string that itself holds JSON, with the ids but without the
        // labels; no links gives "[]" rather than a missing value.
        QCOMPARE(sent.json().value("related").toString(),
                 withLinks ? QStringLiteral("[{\"kind\":\"author\",\"author_id\":3},"
                                            "{\"kind\":\"book\",\"source_type\":\"marketplace\",\"source_id\":8}]")
                           : QStringLiteral("[]"));
        // Going back from the new post must show the feed, not the submitted form. In the other
        // case the app is already on the feed, and either way nothing is left to pop.
        if (location == QLatin1String("/posts/42")) {
            f.router().pop();
            QTRY_VERIFY(f.page<PostsListPage>());
        }
        QVERIFY(!f.router().canPop());
    }

    void aPhotoPickedAndRemovedSendsJson()
    {
        Fixtures files;
        auto picker = std::make_shared<FakeImagePicker>();
        picker->answer({files.image(QStringLiteral("photo.jpg"))});
        // The picker goes in through the configure callback because the fixture's constructor
        // starts the app. The lambda shares ownership, so the test can keep using it.
        PostsAppFixture f(true, [picker](ContainerConfig &config) { config.imagePicker = picker; });
        auto *editor = f.open<CreatePostPage>(QStringLiteral("/posts/create"));
        runTask(editor->photoPicker()->addPictures());
        QVERIFY(editor->imagePath());
        QVERIFY(editor->isDirty());
        editor->photoPicker()->removeAt(0);
        QVERIFY(!editor->imagePath());
        editor->titleField()->setText(QStringLiteral("T"));
        editor->contentField()->setText(QStringLiteral("C"));
        editor->submitBar()->button()->click();
        QTRY_VERIFY(f.page<PostDetailPage>());
        const QList<HttpRequest> saves = f.saves();
        QCOMPARE(saves.size(), 1);
        // With the photo removed the save must be plain JSON again, without any multipart parts.
        QVERIFY(saves.first().header("content-type").startsWith("application/json"));
        QVERIFY(saves.first().parts().isEmpty());
    }

    void whileSavingTheButtonWaitsAndBackAsks()
    {
        PostsAppFixture f;
        f.detailDelayMs = 0;
        auto *editor = f.open<CreatePostPage>(QStringLiteral("/posts/create"));
        // Set after the editor is open, so that the save stays in flight while the checks below
        // run.
        f.service.setReplyDelay(300);
        editor->titleField()->setText(QStringLiteral("T"));
        editor->contentField()->setText(QStringLiteral("C"));
        editor->submitBar()->button()->click();
        // Compared without waiting: the button text must change within the click itself.
        QCOMPARE(editor->submitBar()->buttonText(), QStringLiteral("Submitting…"));
        QVERIFY(ConfirmPopScope::of(editor)->isSaving());
        // Arranged before canLeave() runs, because runTask waits for a task that itself waits for
        // the dialog's answer.
        answerDialogWhenShown(QStringLiteral("leavePageDialog"), QStringLiteral("stayButton"));
        // A task that ends without a value counts as true here and fails the check, so only an
        // explicit refusal to leave passes.
        QVERIFY(!runTask(ConfirmPopScope::of(editor)->canLeave()).value.value_or(true));
    }
};

KIRU_TEST_MAIN(TestPostsPages)
#include "tst_posts_pages.moc"
