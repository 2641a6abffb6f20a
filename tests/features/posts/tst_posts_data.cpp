/*
 * Checks how post data passes between the service's JSON and the app's own types, in both
 * directions. The first tests parse links, posts and comments straight from literals. The later
 * ones run the repository through its data source and ApiClient against a fake service: a reply is
 * installed, runTask carries the call to its outcome, and valueOf or failureOf picks the side to
 * compare. The last request the service received then shows what was sent. Most cases are table
 * rows, which set out how strictly each value is read.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "core/network/api_client.h"
#include "features/posts/data/datasources/posts_remote_data_source.h"
#include "features/posts/data/models/post_model.h"
#include "features/posts/data/repositories/posts_repository_impl.h"
#include "features/posts/domain/entities/content_link.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"
#include "support/result_outcome.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kPostsApi = QStringLiteral("/api/posts.php");
const QString kLikeApi = QStringLiteral("/api/toggle-post-like.php");
const QString kFollowApi = QStringLiteral("/api/toggle-follow.php");
const QString kCommentApi = QStringLiteral("/api/post-comment.php");

// JSON written with single quotes, so it reads in the source.
QJsonValue J(const char *text)
{
    // The value is wrapped in an object because a document is expected to have an object or array
    // at the top. J("15") parses {"v":15} and returns 15, so bare numbers, texts and null can be
    // written too.
    const QByteArray json = "{\"v\":" + QByteArray(text).replace('\'', '"') + "}";
    return QJsonDocument::fromJson(json).object().value(QLatin1String("v"));
}

// For objects only: any other value comes back as an empty object.
QJsonObject O(const char *text)
{
    return J(text).toObject();
}

// The real chain from repository down to HTTP, with only the service and the secure store
// replaced. The parts are kept as members so that a test can reach each of them.
struct PostsBackend {
    PostsBackend()
        : api(std::make_shared<ApiClient>(service.url(), std::make_shared<InMemorySecureStore>())),
          source(std::make_shared<PostsRemoteDataSourceImpl>(api)),
          repository(std::make_shared<PostsRepositoryImpl>(source))
    {
    }

    // The order of the members matters: api takes the service's url, source takes api and
    // repository takes source, and members are built from top to bottom.
    FakeWebService service;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<PostsRemoteDataSourceImpl> source;
    std::shared_ptr<PostsRepositoryImpl> repository;
};

// A row value must have exactly the type of its column, and a bare std::nullopt has a type of its
// own.
std::optional<int> none()
{
    return std::nullopt;
}

} // namespace

class TestPostsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- content links

    void parseKeepsTheObjectsOfAnArrayOnly_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QStringList>("labels");
        // The number and the null are skipped without spoiling the rest, and the two objects keep
        // their order.
        QTest::newRow("objects, a number and a null")
            << J("[{'kind':'author','label':'Bealu'},5,null,{'kind':'book','label':'Oromay'}]")
            << QStringList{"Bealu", "Oromay"};
        // The escaped quotes make this one JSON text that looks like an array. It must not be
        // parsed a second time; if it were, the link without a label would add an empty entry and
        // the lists would differ.
        QTest::newRow("a JSON text of an array") << J("'[{\\'kind\\':\\'author\\'}]'") << QStringList{};
        QTest::newRow("an object") << J("{'kind':'author'}") << QStringList{};
        QTest::newRow("null") << J("null") << QStringList{};
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QStringList{};
    }
    void parseKeepsTheObjectsOfAnArrayOnly()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QStringList, labels);
        QStringList parsed;
        for (const ContentLink &link : ContentLink::parse(value))
            parsed.append(link.label);
        QCOMPARE(parsed, labels);
    }

    void idsAreDecimalIntegersOfTheirText_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<std::optional<int>>("id");
        QTest::newRow("text") << J("'15'") << std::optional<int>(15);
        QTest::newRow("number") << J("15") << std::optional<int>(15);
        // The whole text has to be a number: the leading 15 is not taken from "15a", and below
        // 15.5 is not cut down to 15.
        QTest::newRow("text with letters") << J("'15a'") << none();
        QTest::newRow("fraction") << J("15.5") << none();
        QTest::newRow("null") << J("null") << none();
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << none();
    }
    void idsAreDecimalIntegersOfTheirText()
    {
        QFETCH(QJsonValue, value);
        QFETCH(std::optional<int>, id);
        QJsonObject object{{"kind", "author"}};
        // The absent row leaves both keys out. The other rows put the same value under both keys,
        // so the two ids must be read by the same rule.
        if (!value.isUndefined()) {
            object.insert("author_id", value);
            object.insert("source_id", value);
        }
        const ContentLink link = ContentLink::fromJson(object);
        QCOMPARE(link.authorId, id);
        QCOMPARE(link.sourceId, id);
    }

    // Each row gives the key that identifies a link and the JSON written for it. Label, location
    // and format are read but neither form contains them.
    void keysAndWrittenMembers_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("json");
        // The id arrives as the text '15' and is written back as the number 15.
        QTest::newRow("author") << O("{'kind':'author','author_id':'15','label':'Bealu','location':'/authors/15'}")
                                << "author:15" << QByteArray("[{\"kind\":\"author\",\"author_id\":15}]");
        QTest::newRow("author without id")
            << O("{'kind':'author'}") << "author:null" << QByteArray("[{\"kind\":\"author\",\"author_id\":null}]");
        // A book is identified by source type and source id together, giving "pdf:9". A missing
        // part shows as "null" in the key and as a JSON null in the output.
        QTest::newRow("book") << O("{'kind':'book','source_type':'pdf','source_id':9,'label':'x','format':'PDF'}")
                              << "pdf:9" << QByteArray("[{\"kind\":\"book\",\"source_type\":\"pdf\",\"source_id\":9}]");
        QTest::newRow("book without source")
            << O("{'kind':'book'}") << "null:null"
            << QByteArray("[{\"kind\":\"book\",\"source_type\":null,\"source_id\":null}]");
        // A link without a kind takes its key from the source members like a book, but only its
        // empty kind is written.
        QTest::newRow("no kind") << O("{'label':'Loose'}") << "null:null" << QByteArray("[{\"kind\":\"\"}]");
    }
    void keysAndWrittenMembers()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QString, key);
        QFETCH(QByteArray, json);
        const ContentLink link = ContentLink::fromJson(object);
        QCOMPARE(link.key(), key);
        // Compared byte for byte, so the order of the written members counts as well: kind comes
        // first.
        QCOMPARE(ContentLink::listJsonText({link}), json);
    }

    void twoKeylessAuthorLinksAreTheSameLink()
    {
        const ContentLink a = ContentLink::fromJson(O("{'kind':'author','label':'A'}"));
        // An explicit null id and a missing one both give "author:null", and the differing labels
        // play no part.
        const ContentLink b = ContentLink::fromJson(O("{'kind':'author','label':'B','author_id':null}"));
        QCOMPARE(a.key(), b.key());
        // No links are written as an empty array, not as an empty text.
        QCOMPARE(ContentLink::listJsonText({}), QByteArray("[]"));
    }

    // A location is kept only if it is a path within the app. Anything else leaves an empty text;
    // the link itself is still read.
    void onlyAppPathsAreLocations_data()
    {
        QTest::addColumn<QJsonValue>("location");
        QTest::addColumn<QString>("kept");
        QTest::newRow("an author page") << J("'/authors/15'") << "/authors/15";
        QTest::newRow("a listing") << J("'/books/12'") << "/books/12";
        // Begins with a slash, but two of them start a host name rather than a path.
        QTest::newRow("another host") << J("'//evil.example/x'") << "";
        QTest::newRow("a full address") << J("'https://x'") << "";
        // Has a single leading slash, so turning away "//" at the start is not enough to catch the
        // address further in.
        QTest::newRow("an address inside an app path") << J("'/auth//x://evil.example/3'") << "";
        QTest::newRow("a website path") << J("'/blog/post-1'") << "";
        // The doubled backslash leaves \n for the JSON parser, which turns it into a real line
        // break inside the path.
        QTest::newRow("a control character") << J("'/books/1\\n2'") << "";
        // A number is not turned into text here, unlike a post's title.
        QTest::newRow("a number") << J("12") << "";
        QTest::newRow("null") << J("null") << "";
    }
    void onlyAppPathsAreLocations()
    {
        QFETCH(QJsonValue, location);
        QFETCH(QString, kept);
        const ContentLink link = ContentLink::fromJson(QJsonObject{{"kind", "book"}, {"location", location}});
        QCOMPARE(link.location, kept);
        // hasLocation must agree with the text: true exactly when a path was kept.
        QCOMPARE(link.hasLocation(), !kept.isEmpty());
    }

    // ---- post objects

    void postFlagsAndCounts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("set");
        // Only true, the number 1 and the text "1" set a flag. The text "true" and other numbers
        // such as 2 do not.
        QTest::newRow("true") << J("true") << true;
        QTest::newRow("1") << J("1") << true;
        QTest::newRow("'1'") << J("'1'") << true;
        QTest::newRow("'true'") << J("'true'") << false;
        QTest::newRow("2") << J("2") << false;
        QTest::newRow("false") << J("false") << false;
        QTest::newRow("null") << J("null") << false;
    }
    void postFlagsAndCounts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, set);
        // The same value goes into all three flags, so one row proves that they share the rule.
        const PostEntity post =
            PostModel::fromJson(QJsonObject{{"is_liked", value}, {"is_following", value}, {"is_own_post", value}}).post;
        QCOMPARE(post.isLiked, set);
        QCOMPARE(post.isFollowing, set);
        QCOMPARE(post.isOwnPost, set);
    }

    void postFieldsFallBackLikeTheServiceSendsThem()
    {
        // One object gathers the fallbacks: user_id is null, so author_id 42 is used; the number 5
        // becomes the title "5"; the likes text '12' reads as 12, but 'abc' reads as 0;
        // category_name stands in for category.
        const PostEntity post = PostModel::fromJson(O("{'post_id':'9','user_id':null,'author_id':42,"
                                                      "'title':5,'author_name':'Hanna','likes_count':'12',"
                                                      "'comments_count':'abc','category_name':'News',"
                                                      "'approval_status':'Pending','image_path':'',"
                                                      "'profile_image':'uploads/p/1.jpg',"
                                                      "'related':[{'kind':'author','author_id':3}]}"))
                                    .post;
        QCOMPARE(post.id, 9);
        QCOMPARE(post.userId, 42);
        QCOMPARE(post.title, QStringLiteral("5"));
        QCOMPARE(post.content, QString());
        QCOMPARE(post.authorName, std::optional<QString>("Hanna"));
        QCOMPARE(post.likesCount, 12);
        QCOMPARE(post.commentsCount, 0);
        QCOMPARE(post.category, std::optional<QString>("News"));
        QVERIFY(!post.isPending()); // "Pending" is not "pending"
        // An empty path counts as no image at all, while the relative profile path below is turned
        // into a full address.
        QVERIFY(!post.imageUrl);
        QVERIFY(post.authorImageUrl && post.authorImageUrl->startsWith(QStringLiteral("http")));
        QCOMPARE(post.related.size(), 1);

        // Names sent as objects or lists read empty, never as JSON text.
        const PostModel odd = PostModel::fromJson(O("{'full_name':{'a':[]},'category':['News'],'comments':[]}"));
        // The name is set but empty, which differs from a missing name, where the optional has no
        // value.
        QCOMPARE(odd.post.authorName, std::optional<QString>(""));
        QCOMPARE(odd.post.category, std::optional<QString>(""));
        QCOMPARE(PostCommentModel::fromJson(O("{'full_name':{'a':[]},'comment':'Hi'}")).comment.authorName,
                 std::optional<QString>(""));

        // Neither user_id nor author_id is present, so the user id is 0. The related links come as
        // a text instead of an array and are read as none.
        const PostEntity bare = PostModel::fromJson(O("{'approval_status':'pending','related':'[]'}")).post;
        QCOMPARE(bare.userId, 0);
        QVERIFY(bare.isPending());
        QVERIFY(bare.related.isEmpty());
    }

    void copiesAreNewRecords()
    {
        const PostRef post = PostModel::fromJson(O("{'post_id':1,'likes_count':2,'title':'T'}")).toEntity();
        // The first argument sets likesCount and the third isLiked. The title is carried over from
        // the source.
        const PostRef liked = post->copyWith(3, std::nullopt, true, std::nullopt);
        QVERIFY(liked != post);
        QCOMPARE(liked->likesCount, 3);
        QVERIFY(liked->isLiked);
        QCOMPARE(liked->title, QStringLiteral("T"));
        // The source still has its 2 likes, so whoever holds the earlier PostRef sees no change.
        QCOMPARE(post->likesCount, 2);
    }

    // ---- the endpoints

    void feedPagesAndTheirFailures_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("posts"); // -1: fails
        QTest::addColumn<QString>("message");
        // A successful reply without posts is an empty page, not a failure.
        QTest::newRow("no posts key") << O("{'success':true}") << 0 << "";
        QTest::newRow("posts and junk") << O("{'success':true,'posts':[{'post_id':1},7,{'post_id':2}]}") << 2 << "";
        // success must be the boolean true; the number 1 is refused, although it would set a
        // post's flags. With no message in the reply, the fixed text is reported.
        QTest::newRow("success 1") << O("{'success':1,'posts':[]}") << -1 << "Failed to load posts";
        QTest::newRow("refused with message") << O("{'success':false,'message':'Slow down'}") << -1 << "Slow down";
    }
    void feedPagesAndTheirFailures()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, posts);
        QFETCH(QString, message);
        PostsBackend backend;
        backend.service.reply(kPostsApi, reply);
        const auto outcome = runTask(backend.repository->getPosts(2));
        if (posts < 0)
            QCOMPARE(failureOf(outcome), message);
        else
            QCOMPARE(valueOf(outcome).value_or(QList<PostRef>{}).size(), posts);
        // Checked for failing rows too: the page is passed on as given and the limit is 20.
        QCOMPARE(backend.service.last(kPostsApi).queryValue("page"), QStringLiteral("2"));
        QCOMPARE(backend.service.last(kPostsApi).queryValue("limit"), QStringLiteral("20"));
    }

    void detailNeedsAPost_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message"); // empty: loads
        // success alone is not enough: a null post makes the call fail. The service's own message
        // is used if there is one, otherwise the fixed text.
        QTest::newRow("post null") << O("{'success':true,'post':null}") << "Failed to load post";
        QTest::newRow("post null with message")
            << O("{'success':true,'post':null,'message':'Post removed'}") << "Post removed";
        QTest::newRow("with comments")
            << O("{'success':true,'post':{'post_id':4},'comments':[{'comment':'Nice','full_name':'Abel'},{}]}") << "";
    }
    void detailNeedsAPost()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        PostsBackend backend;
        backend.service.reply(kPostsApi, reply);
        const auto outcome = runTask(backend.repository->getPostDetail(4));
        // Checked before the branch, so the request is verified for loading and failing rows
        // alike.
        QCOMPARE(backend.service.last(kPostsApi).queryValue("id"), QStringLiteral("4"));
        if (!message.isEmpty()) {
            QCOMPARE(failureOf(outcome), message);
            return;
        }
        const std::optional<PostDetailResult> detail = valueOf(outcome);
        // Ends the test here if the call failed, before the result is read through the optional.
        QVERIFY(detail);
        QCOMPARE(detail->post->id, 4);
        // The empty object in the list is kept as a comment, with an empty text and no author
        // name, so the count is 2.
        QCOMPARE(detail->comments.size(), 2);
        QCOMPARE(detail->comments[0]->comment, QStringLiteral("Nice"));
        QCOMPARE(detail->comments[1]->comment, QString());
        QVERIFY(!detail->comments[1]->authorName);
    }

    void likeAndFollowReadTheirReplies_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("set");
        QTest::addColumn<int>("followers");
        // One row describes the replies of both endpoints. The follower count comes as the text
        // '8' and reads as 8; in the rows below, a missing count or 'abc' gives 0.
        QTest::newRow("liked true") << O("{'success':true,'liked':true,'is_following':true,'followers_count':'8'}")
                                    << true << 8;
        // With no liked member, the action decides: 'liked' means set, 'unliked' does not.
        QTest::newRow("by action") << O("{'success':true,'action':'liked'}") << true << 0;
        QTest::newRow("other action") << O("{'success':true,'action':'unliked','followers_count':'abc'}") << false << 0;
        // The number 1 is not enough for a like, while the text '1' does count for following.
        QTest::newRow("liked 1, following '1'") << O("{'success':true,'liked':1,'is_following':'1'}") << false << 0;
    }
    void likeAndFollowReadTheirReplies()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, set);
        QFETCH(int, followers);
        PostsBackend backend;
        backend.service.reply(kLikeApi, reply);
        QJsonObject followReply = reply;
        // The follow endpoint has its own word for the same result, so 'liked' is changed to
        // 'followed'. 'unliked' can stay, since it sets neither.
        if (followReply.value("action") == QStringLiteral("liked"))
            followReply.insert("action", "followed");
        backend.service.reply(kFollowApi, followReply);
        QCOMPARE(valueOf(runTask(backend.repository->toggleLike(3))), std::optional<bool>(set));
        // Compares the whole body, so an extra member would fail the test as well.
        QCOMPARE(backend.service.last(kLikeApi).json(), QJsonObject({{"post_id", 3}}));
        const std::optional<FollowToggleResult> follow = valueOf(runTask(backend.repository->toggleFollow(42)));
        QVERIFY(follow);
        // "1" also counts for following, unlike for a like.
        const bool following = set || reply.value("is_following") == QStringLiteral("1");
        QCOMPARE(follow->isFollowing, following);
        QCOMPARE(follow->followersCount, followers);
        QCOMPARE(backend.service.last(kFollowApi).json(), QJsonObject({{"following_id", 42}}));
    }

    void commentFailuresGiveTheirTexts()
    {
        PostsBackend backend;
        // The reply has no message, so the failure takes the fixed text.
        backend.service.reply(kCommentApi, O("{'success':false}"));
        QCOMPARE(failureOf(runTask(backend.repository->addComment(3, QStringLiteral("  hi  ")))),
                 QStringLiteral("Failed to comment"));
        // The text goes as it was given.
        QCOMPARE(backend.service.last(kCommentApi).json(), QJsonObject({{"post_id", 3}, {"comment", "  hi  "}}));
    }

    // Two choices are crossed here: an image makes the request a multipart form instead of JSON,
    // and an update adds the post's id and an action to either format.
    void createAndUpdateSendJsonOrAForm_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<bool>("withLinks");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("id");
        // The id in the reply wins, even when it is a text such as '31'. Without one, a create
        // gives 0 and an update the id it was called with, here 12; the last row returns 40
        // although 12 was sent.
        QTest::newRow("create, JSON, no links") << false << false << false << O("{'success':true}") << 0;
        QTest::newRow("create, form, links") << false << true << true << O("{'success':true,'post_id':'31'}") << 31;
        QTest::newRow("update, JSON, links") << true << false << true << O("{'success':true}") << 12;
        QTest::newRow("update, form, no links") << true << true << false << O("{'success':true,'post_id':40}") << 40;
    }
    void createAndUpdateSendJsonOrAForm()
    {
        QFETCH(bool, update);
        QFETCH(bool, withImage);
        QFETCH(bool, withLinks);
        QFETCH(QJsonObject, reply);
        QFETCH(int, id);
        PostsBackend backend;
        backend.service.reply(kPostsApi, reply);
        // The directory is deleted with this object, so it has to live until the request has been
        // sent.
        QTemporaryDir dir;
        const QString image = dir.filePath("photo.jpg");
        {
            // The inner block closes the file, which puts its bytes on disk before the repository
            // reads it.
            QFile file(image);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("jpeg");
        }
        // Without an image the path is set but empty, not std::nullopt, because QString() is
        // converted to the optional's type. An empty path must therefore lead to JSON too.
        const std::optional<QString> imagePath = withImage ? std::optional<QString>(image) : QString();
        // The list is empty even when links are given. A given empty list is sent as "[]", while
        // std::nullopt leaves related out altogether.
        const std::optional<QList<ContentLink>> links =
            withLinks ? std::optional<QList<ContentLink>>(QList<ContentLink>{}) : std::nullopt;
        const auto outcome = update ? runTask(backend.repository->updatePost(12, "Title", "Body", imagePath, links))
                                    : runTask(backend.repository->createPost("Title", "Body", imagePath, links));
        QCOMPARE(valueOf(outcome), std::optional<int>(id));

        const HttpRequest request = backend.service.last(kPostsApi);
        if (withImage) {
            QVERIFY(request.header("content-type").startsWith("multipart/form-data"));
            QCOMPARE(request.field("title"), QStringLiteral("Title"));
            QCOMPARE(request.field("category"), QStringLiteral("general"));
            // A field that should not be sent is compared with an empty text, here and in the two
            // checks below.
            QCOMPARE(request.field("related"), withLinks ? QStringLiteral("[]") : QString());
            QCOMPARE(request.field("post_id"), update ? QStringLiteral("12") : QString());
            QCOMPARE(request.field("action"), update ? QStringLiteral("update") : QString());
            bool hasImage = false;
            // The part must carry the bytes written to the file above, not just the right name.
            for (const MultipartPart &part : request.parts())
                hasImage = hasImage || (part.name == QLatin1String("image") && part.content == "jpeg");
            QVERIFY(hasImage);
        } else {
            const QJsonObject body = request.json();
            QCOMPARE(body.value("title"), QJsonValue("Title"));
            QCOMPARE(body.value("content"), QJsonValue("Body"));
            QCOMPARE(body.value("category"), QJsonValue("general"));
            // Asks for the key itself, so a related member holding null would not pass as left
            // out.
            QCOMPARE(body.contains("related"), withLinks);
            if (withLinks)
                QCOMPARE(body.value("related"), QJsonValue("[]"));
            // A key that isn't there reads as Undefined, so for a create this checks that no
            // post_id is sent. The action below works the same way.
            QCOMPARE(body.value("post_id"), update ? QJsonValue(12) : QJsonValue(QJsonValue::Undefined));
            QCOMPARE(body.value("action"), update ? QJsonValue("update") : QJsonValue(QJsonValue::Undefined));
            QVERIFY(!body.contains("image"));
        }
    }

    void createAndUpdateFailuresGiveTheirTexts()
    {
        PostsBackend backend;
        // The text 'true' is not the boolean, so both calls fail on the same reply. With no
        // message in it, each call reports its own fixed text.
        backend.service.reply(kPostsApi, O("{'success':'true'}"));
        QCOMPARE(failureOf(runTask(backend.repository->createPost("T", "B", std::nullopt, std::nullopt))),
                 QStringLiteral("Failed to create post"));
        QCOMPARE(failureOf(runTask(backend.repository->updatePost(3, "T", "B", std::nullopt, std::nullopt))),
                 QStringLiteral("Failed to update post"));
    }
};

// As the class with Q_OBJECT is defined in this .cpp file, its generated .moc file is included
// after it.
KIRU_TEST_MAIN(TestPostsData)
#include "tst_posts_data.moc"
