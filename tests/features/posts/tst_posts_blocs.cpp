/*
 * Runs the feed, post detail and create-post blocs against a fake web service and checks the
 * states they reach. A test first installs its replies, then takes a bloc from the container, adds
 * events and waits with the QTRY macros, because answers arrive only while the event loop runs.
 * Delaying a reply keeps a request in flight, which leaves time to add events the bloc has to
 * ignore or overtake. Afterwards the service's request counts and last request show what was
 * really sent.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/posts/presentation/states/create_post_bloc.h"
#include "features/posts/presentation/states/post_detail_bloc.h"
#include "features/posts/presentation/states/posts_bloc.h"
#include "support/fake_web_service.h"
#include "support/state_recorder.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A path is both the route a reply is installed on and the key for counting or reading requests.
// kPosts serves the feed, the single post and saving alike, so a test installs the shape of reply
// its own case needs.
const QString kPosts = QStringLiteral("/api/posts.php");
const QString kLike = QStringLiteral("/api/toggle-post-like.php");
const QString kFollow = QStringLiteral("/api/toggle-follow.php");
const QString kComment = QStringLiteral("/api/post-comment.php");

// followers_count is fixed at 4 and there is no is_following, so a later follow reply with another
// count shows which posts were changed.
QJsonObject postJson(int id, int userId = 8, int likes = 2, bool liked = false)
{
    return {{"post_id", id},        {"user_id", userId},    {"title", QStringLiteral("Post %1").arg(id)},
            {"content", "Text"},    {"likes_count", likes}, {"is_liked", liked},
            {"followers_count", 4}, {"comments_count", 1}};
}

// `count` posts from id `first` on.
QJsonArray postPage(int first, int count)
{
    QJsonArray posts;
    // The author follows from the id: even ids belong to user 8, odd ids to user 9. Post 1 gives 8
    // + 1 % 2 = 9.
    for (int i = 0; i < count; ++i)
        posts.append(postJson(first + i, 8 + (first + i) % 2));
    return posts;
}

// Works on its own copy of the reply and hands that back with the delay set.
HttpReply delayed(HttpReply reply, int delayMs)
{
    reply.delayMs = delayMs;
    return reply;
}

struct PostsFeedBackend {
    PostsFeedBackend() : container(service.url()) { container.storeToken(QStringLiteral("tok-7")); }

    // Pages of `pageSize` posts; `page2` answers the second page.
    void servePages(int pageSize, std::function<HttpReply(const HttpRequest &)> page2 = {})
    {
        // pageSize and page2 are captured by value, because the handler runs long after servePages
        // has returned.
        service.on(kPosts, [pageSize, page2](const HttpRequest &request) {
            const int page = request.queryValue("page").toInt();
            if (page == 2 && page2)
                return page2(request);
            // Ids run on from page to page: with 20 per page, page 1 holds 1 to 20 and page 2
            // starts at 1 + (2 - 1) * 20 = 21.
            return HttpReply::json({{"success", true}, {"posts", postPage(1 + (page - 1) * pageSize, pageSize)}});
        });
    }

    // Returns a feed whose first load has succeeded. The replies must be installed before this
    // call, since it sends the first request.
    std::shared_ptr<PostsBloc> loadedFeed()
    {
        auto bloc = container.get<PostsBloc>();
        bloc->add(PostsLoadRequested{});
        // On failure QTRY_COMPARE leaves the enclosing function with a plain return, which a
        // function with a result can't have. The void lambda takes that return instead, so the
        // bloc is still handed back after a failure.
        [&] { QTRY_COMPARE(bloc->state().status, PostsStatus::success); }();
        return bloc;
    }

    // Members are built in this order: the container needs the service's url, so the service has
    // to come first. It is also destroyed last.
    FakeWebService service;
    TestContainer container;
};

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own backend, so no posts or request counts carry
// over.
class TestPostsBlocs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- paging

    void aFullPageAsksForMore_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("hasMore");
        // The feed asks for 20 posts at a time. A page of 19 is short and so must be the last,
        // while a page of exactly 20 can't tell whether more follow.
        QTest::newRow("19: the end") << 19 << false;
        QTest::newRow("20: maybe more") << 20 << true;
    }

    void aFullPageAsksForMore()
    {
        QFETCH(int, pageSize);
        QFETCH(bool, hasMore);
        PostsFeedBackend backend;
        backend.servePages(pageSize, [](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"posts", QJsonArray()}});
        });
        auto bloc = backend.loadedFeed();
        QCOMPARE(bloc->state().posts.size(), pageSize);
        QCOMPARE(bloc->state().hasMore, hasMore);
        bloc->add(PostsLoadMoreRequested{});
        if (!hasMore) {
            // Checked without a wait: the event must not even start a load once the end is known.
            QCOMPARE(bloc->state().isLoadingMore, false);
            QTest::qWait(50); // nothing may be asked for: no condition to wait on
            QCOMPARE(backend.service.requestCount(kPosts), 1);
            return;
        }
        // An empty page 2 ends the feed.
        QTRY_COMPARE(bloc->state().hasMore, false);
        QCOMPARE(backend.service.last(kPosts).queryValue("page"), QStringLiteral("2"));
        QCOMPARE(backend.service.last(kPosts).queryValue("limit"), QStringLiteral("20"));
        // The empty page still counts as loaded: page moves on to 2 while the 20 posts stay.
        QCOMPARE(bloc->state().page, 2);
        QCOMPARE(bloc->state().posts.size(), 20);
    }

    void aFailingPageTwoIsSilentAndAskedAgain()
    {
        PostsFeedBackend backend;
        int page2Calls = 0;
        backend.servePages(20, [&page2Calls](const HttpRequest &) {
            // The first request for page 2 fails, the second brings 5 posts.
            if (++page2Calls == 1)
                return HttpReply::json({{"success", false}, {"message", "Busy"}}, 503);
            return HttpReply::json({{"success", true}, {"posts", postPage(21, 5)}});
        });
        auto bloc = backend.loadedFeed();
        StateRecorder recorder(*bloc);
        bloc->add(PostsLoadMoreRequested{});
        // Waits for the request to arrive before looking at isLoadingMore, which is also false
        // before a load has begun.
        QTRY_COMPARE(page2Calls, 1);
        QTRY_VERIFY(!bloc->state().isLoadingMore);
        QCOMPARE(bloc->state().posts.size(), 20);
        QCOMPARE(bloc->state().page, 1);
        QVERIFY(bloc->state().hasMore);
        // Looks through all recorded states, not just the final one, so a message that came and
        // went would be found too.
        for (const PostsState &state : recorder.states)
            QVERIFY(!state.errorMessage && !state.actionMessage);

        // The failure left page at 1, so this asks for page 2 again. 20 + 5 gives 25 posts, and 5
        // is fewer than 20, so the feed ends.
        bloc->add(PostsLoadMoreRequested{});
        QTRY_COMPARE(bloc->state().posts.size(), 25);
        QCOMPARE(bloc->state().page, 2);
        QCOMPARE(bloc->state().hasMore, false);
    }

    void aBurstAsksForOnePage()
    {
        PostsFeedBackend backend;
        backend.servePages(20, [](const HttpRequest &) {
            // The delay keeps the first request open while the other events arrive. The page is
            // full, so the end of the feed can't be what stops further requests.
            return delayed(HttpReply::json({{"success", true}, {"posts", postPage(21, 20)}}), 100);
        });
        auto bloc = backend.loadedFeed();
        for (int i = 0; i < 8; ++i)
            bloc->add(PostsLoadMoreRequested{});
        QTRY_COMPARE(bloc->state().posts.size(), 40);
        // One request for the first load and one for the whole burst of eight.
        QCOMPARE(backend.service.requestCount(kPosts), 2);
    }

    void aRefreshDropsThePageOfTheLoadBefore()
    {
        PostsFeedBackend backend;
        backend.servePages(20, [](const HttpRequest &) {
            return delayed(HttpReply::json({{"success", true}, {"posts", postPage(21, 20)}}), 300);
        });
        auto bloc = backend.loadedFeed();
        bloc->add(PostsLoadMoreRequested{});
        // Page 2 must be in flight before the refresh is added, otherwise there would be no late
        // answer to drop.
        QVERIFY(backend.service.waitForRequests(kPosts, 2));
        bloc->add(PostsLoadRequested{});
        QTRY_COMPARE(bloc->state().status, PostsStatus::success);
        // The three answers are the first load, the slow page 2 and the refresh. Status alone is
        // no proof that the slow one has arrived.
        QTRY_COMPARE(backend.service.answeredCount(kPosts), 3);
        QTest::qWait(50); // the late page 2 must not land
        QCOMPARE(bloc->state().posts.size(), 20);
        QCOMPARE(bloc->state().page, 1);
        QVERIFY(!bloc->state().isLoadingMore);
    }

    // ---- likes and follows

    void oneLikeAtATimeAndNeverBelowZero()
    {
        PostsFeedBackend backend;
        backend.service.on(kPosts, [](const HttpRequest &) {
            // Post 1 is marked as liked but has 0 likes, so taking the like away by plain
            // subtraction would give -1.
            return HttpReply::json({{"success", true}, {"posts", QJsonArray{postJson(1, 8, 0, true), postJson(2)}}});
        });
        backend.service.on(kLike, [](const HttpRequest &) {
            return delayed(HttpReply::json({{"success", true}, {"liked", false}}), 100);
        });
        auto bloc = backend.loadedFeed();
        bloc->add(PostsToggleLikeRequested{1});
        // No wait here: the post must be marked before add returns, or the next two events would
        // not find a toggle running.
        QCOMPARE(bloc->state().togglingLikePostId, std::optional<int>(1));
        bloc->add(PostsToggleLikeRequested{2});  // another post, same feed
        bloc->add(PostsToggleLikeRequested{99}); // not loaded
        QTRY_VERIFY(!bloc->state().togglingLikePostId);
        QCOMPARE(backend.service.requestCount(kLike), 1);
        const PostRef liked = bloc->state().posts.at(0);
        QCOMPARE(liked->isLiked, false);
        QCOMPARE(liked->likesCount, 0);
    }

    void aFollowUpdatesEveryPostOfTheAuthor()
    {
        PostsFeedBackend backend;
        backend.service.on(kPosts, [](const HttpRequest &) {
            return HttpReply::json(
                {{"success", true},
                 {"posts", QJsonArray{postJson(1, 8), postJson(2, 9), postJson(3, 8), postJson(4, 8)}}});
        });
        backend.service.reply(kFollow, {{"success", true}, {"is_following", true}, {"followers_count", 12}});
        auto bloc = backend.loadedFeed();
        bloc->add(PostsToggleFollowRequested{8});
        QTRY_VERIFY(!bloc->state().togglingFollowUserId);
        QCOMPARE(backend.service.last(kFollow).json().value("following_id").toInt(), 8);
        // Posts 1, 3 and 4 take the new count of 12, post 2 keeps its 4.
        for (const PostRef &post : bloc->state().posts) {
            QCOMPARE(post->isFollowing, post->userId == 8);
            QCOMPARE(post->followersCount, post->userId == 8 ? 12 : 4);
        }
    }

    void twoEqualFailuresAreTwoMessages()
    {
        PostsFeedBackend backend;
        backend.servePages(3);
        backend.service.reply(kLike, {{"success", false}, {"message", "Try later"}});
        auto bloc = backend.loadedFeed();
        StateRecorder recorder(*bloc);
        bloc->add(PostsToggleLikeRequested{1});
        // The first toggle must be over before the second is added, since a toggle in progress
        // makes the feed ignore others.
        QTRY_VERIFY(!bloc->state().togglingLikePostId);
        bloc->add(PostsToggleLikeRequested{1});
        QTRY_COMPARE(backend.service.answeredCount(kLike), 2);
        QTRY_VERIFY(!bloc->state().togglingLikePostId);
        int shown = 0;
        std::optional<QString> before;
        for (const PostsState &state : recorder.states) {
            // Counts a message only where it differs from the state before. None, "Try later",
            // none, "Try later" gives 2; without the cleared state in between, the second failure
            // would not be counted.
            shown += state.actionMessage && state.actionMessage != before;
            before = state.actionMessage;
        }
        QCOMPARE(shown, 2);
        QCOMPARE(bloc->state().posts.at(0)->isLiked, false);
    }

    // ---- the post

    void aCommentReloadsThePost()
    {
        PostsFeedBackend backend;
        int loads = 0;
        backend.service.on(kPosts, [&loads](const HttpRequest &) {
            ++loads;
            QJsonArray comments;
            // Load n answers with n - 1 comments: none the first time, one after the comment was
            // sent.
            for (int i = 1; i < loads; ++i)
                comments.append(QJsonObject{{"comment", "Nice"}, {"full_name", "Hanna"}});
            return HttpReply::json({{"success", true}, {"post", postJson(5)}, {"comments", comments}});
        });
        backend.service.on(kComment, [](const HttpRequest &) {
            // Keeps the bloc busy long enough for the like below to arrive during the call.
            return delayed(HttpReply::json({{"success", true}}), 100);
        });
        auto bloc = backend.container.get<PostDetailBloc>();
        bloc->add(PostDetailLoadRequested{5});
        QTRY_COMPARE(bloc->state().status, PostDetailStatus::success);
        bloc->add(PostDetailAddCommentRequested{5, QStringLiteral("Nice")});
        QVERIFY(bloc->state().isBusy);
        bloc->add(PostDetailToggleLikeRequested{}); // busy: ignored
        QTRY_COMPARE(loads, 2);
        // The reload keeps the post on show (success all along): wait for
        // its answer itself.
        QTRY_COMPARE(bloc->state().comments.size(), 1);
        QCOMPARE(bloc->state().status, PostDetailStatus::success);
        QCOMPARE(backend.service.requestCount(kLike), 0);
        const QJsonObject sent = backend.service.last(kComment).json();
        QCOMPARE(sent.value("post_id").toInt(), 5);
        QCOMPARE(sent.value("comment").toString(), QStringLiteral("Nice"));
    }

    void aFailedFollowKeepsThePost()
    {
        PostsFeedBackend backend;
        backend.service.reply(kPosts, {{"success", true}, {"post", postJson(5)}, {"comments", QJsonArray()}});
        backend.service.reply(kFollow, {{"success", false}, {"message", "Not now"}});
        auto bloc = backend.container.get<PostDetailBloc>();
        bloc->add(PostDetailLoadRequested{5});
        QTRY_COMPARE(bloc->state().status, PostDetailStatus::success);
        const PostRef before = bloc->state().post;
        bloc->add(PostDetailToggleFollowRequested{});
        QTRY_COMPARE(bloc->state().actionMessage, std::optional<QString>(QStringLiteral("Not now")));
        // Checked without another wait, so the bloc must be free again by the time the message
        // shows.
        QVERIFY(!bloc->state().isBusy);
        QCOMPARE(bloc->state().post, before);
    }

    // ---- saving

    void aSaveReportsTheId_data()
    {
        QTest::addColumn<std::optional<int>>("id");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("createdId");
        QTest::addColumn<QString>("message");
        // Without an id in the reply, a new post reports 0, while an update reports the id it was
        // sent with, here 7.
        QTest::newRow("new, no id") << std::optional<int>() << QJsonObject{{"success", true}} << 0
                                    << "Post submitted for review";
        QTest::newRow("new, 42") << std::optional<int>() << QJsonObject{{"success", true}, {"post_id", 42}} << 42
                                 << "Post submitted for review";
        QTest::newRow("update, no id") << std::optional<int>(7) << QJsonObject{{"success", true}} << 7
                                       << "Post updated — awaiting admin approval";
    }

    void aSaveReportsTheId()
    {
        QFETCH(std::optional<int>, id);
        QFETCH(QJsonObject, reply);
        QFETCH(int, createdId);
        QFETCH(QString, message);
        PostsFeedBackend backend;
        backend.service.reply(kPosts, reply);
        auto bloc = backend.container.get<CreatePostBloc>();
        // The optional id decides the kind of save: empty creates a post, a value updates that
        // one.
        bloc->add(CreatePostSubmitRequested{QStringLiteral("T"), QStringLiteral("C"), std::nullopt, id,
                                            QList<ContentLink>()});
        QCOMPARE(bloc->state().status, CreatePostStatus::submitting);
        QTRY_COMPARE(bloc->state().status, CreatePostStatus::success);
        QCOMPARE(bloc->state().createdPostId, std::optional<int>(createdId));
        QCOMPARE(bloc->state().successMessage, std::optional<QString>(message));
        const QJsonObject sent = backend.service.last(kPosts).json();
        // A new post sends no action, and a missing key reads as an empty text.
        QCOMPARE(sent.value("action").toString(), id ? QStringLiteral("update") : QString());
        // The links travel as a text holding JSON. A real array would read as an empty text here
        // and fail.
        QCOMPARE(sent.value("related").toString(), QStringLiteral("[]"));
    }
};

// Q_OBJECT is used in a .cpp file, so the generated .moc file has to be included after the class.
KIRU_TEST_MAIN(TestPostsBlocs)
#include "tst_posts_blocs.moc"
