/*
 * Serves a feed of book posts with likes, comments and pictures, held entirely in memory.
 * Registration builds one PostsSample and the route handlers share it through a shared pointer, so
 * a post saved, liked or commented on through one route shows up in the others. Stored posts carry
 * no like, comment or follower counts; postFor works these out for the current reader when a post
 * is sent. New and edited posts become pending, and visibleTo keeps those out of other readers'
 * feeds. The follow state comes from the caller and is only read here.
 */
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// Also fixes the sample ids: they run from 45 down to 1, and nextId starts at 46 so new posts
// cannot collide with them.
constexpr int kSamplePostCount = 45;
constexpr int kSamplePostPage = 20;
// Serves both as the start of each stored image_url and as the registered route prefix, whose
// length is cut off to get the file name; the two uses must stay the same.
const QString kPostPictures = QStringLiteral("/sample/posts/");

const char *const kPostAuthors[] = {"Selam Tesfaye", "Abebe Books",   "Hanna Girma", "Dawit Mekonnen", "Mekdes Alemu",
                                    "Jafar Ali",     "Yonas Tadesse", "Liya Bekele", "Meron Haile"};

const char *const kPostTitles[] = {
    "Ten Amharic classics every reader should own",
    "How I sold my first hundred books",
    "Reading circle: Cutting for Stone",
    "ፍቅር እስከ መቃብር — why it still matters",
    "Finding rare first editions in Piassa",
    "My reading goals for the new year",
    "A weekend at the Addis Book Fair",
    "Poetry that made me cry on the bus",
    "Tips for shipping books safely to Hawassa",
    "Which translation of Oromay should I read?",
    "Children's books in Afaan Oromo: a short list",
    "The best bookshops in Bahir Dar",
    "Swapping books with strangers: my experience",
    "Audio books for long drives",
    "What are you reading this week?",
};

const char *const kPostTexts[] = {
    "A short list of the novels that shaped modern Amharic literature, with a line or two on each and where to find "
    "a good copy without paying collector prices.",
    "Photos, honest prices and quick replies did most of the work. Here is what I learned in six months of selling "
    "second-hand books from my living room.",
    "We meet on Saturday afternoon to talk about Missing Hospital, the twins and the long road from Addis to New "
    "York. Bring your copy and your questions.",
    "Every generation seems to rediscover Bezabih and Seble. I reread it this month and found a different book.",
    "Patience, good manners and a torch: the three things you need to find treasures in the old shops.",
};

struct SamplePost {
    QJsonObject json; // without the counts and the reader's flags
    int likesBase = 0;
    QList<QJsonObject> comments;
};

struct PostsSample {
    QList<SamplePost> posts;     // newest first
    QSet<QPair<int, int>> likes; // (account, post)
    QHash<QString, QString> drawnTitles;
    QHash<QString, QByteArray> pictures;
    int nextId = kSamplePostCount + 1;

    // Walks the list and returns null for an unknown id. The pointer goes into the list, so it
    // must not be kept across a change to posts such as the prepend in savePost.
    SamplePost *find(int id)
    {
        for (SamplePost &post : posts) {
            if (post.json.value(QLatin1String("post_id")).toInt() == id)
                return &post;
        }
        return nullptr;
    }

    int likesOf(const SamplePost &post) const
    {
        const int id = post.json.value(QLatin1String("post_id")).toInt();
        int count = post.likesBase;
        // The set holds a pair at most once, so an account adds at most 1. With a base of 7 and
        // two accounts in the set for this post, the result is 9.
        for (const auto &[account, liked] : likes) {
            if (liked == id)
                ++count;
        }
        return count;
    }
};

QString postAuthorName(int userId)
{
    if (userId == 1)
        return QString::fromUtf8(kPostAuthors[0]);
    // Maps 101 to slot 1 and 108 to slot 8, then wraps, so 109 is slot 1 again. Ids other than 1
    // must be at least 101, because a smaller one can give a negative index.
    return QString::fromUtf8(kPostAuthors[1 + (userId - 101) % 8]);
}

// Chooses links from the position alone: index 0 gets a book, index 1 an author, index 2 nothing
// and index 9 both, book first.
QJsonArray samplePostLinks(int index)
{
    QJsonArray links;
    if (index % 3 == 0)
        links.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("book")},
                                 {QStringLiteral("label"), QStringLiteral("Cutting for Stone")},
                                 {QStringLiteral("author_name"), QStringLiteral("Abraham Verghese")},
                                 {QStringLiteral("format"), QStringLiteral("Marketplace")},
                                 {QStringLiteral("location"), QStringLiteral("/books/8")},
                                 {QStringLiteral("source_type"), QStringLiteral("marketplace")},
                                 {QStringLiteral("source_id"), 8}});
    if (index % 4 == 1)
        links.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("author")},
                                 {QStringLiteral("label"), QStringLiteral("Haddis Alemayehu")},
                                 {QStringLiteral("location"), QStringLiteral("/authors/1")},
                                 {QStringLiteral("author_id"), 1}});
    return links;
}

PostsSample makePostsSample()
{
    PostsSample sample;
    const QDateTime now = QDateTime::currentDateTime();
    for (int index = 0; index < kSamplePostCount; ++index) {
        // Index 0 is the newest post and gets the highest id, 45; index 44 gets id 1. Appending in
        // this order keeps the list newest first, which paging relies on.
        const int id = kSamplePostCount - index;
        const int userId = index % 7 == 5 ? 1 : 101 + index % 8;
        const QString title = QString::fromUtf8(kPostTitles[index % std::size(kPostTitles)]);
        QJsonObject json{
            {QStringLiteral("post_id"), id},
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("title"), title},
            {QStringLiteral("content"), QString::fromUtf8(kPostTexts[index % std::size(kPostTexts)])},
            {QStringLiteral("full_name"), postAuthorName(userId)},
            {QStringLiteral("category"), index % 2 ? QStringLiteral("Reading") : QStringLiteral("Selling")},
            {QStringLiteral("approval_status"), QStringLiteral("approved")},
            {QStringLiteral("created_at"),
             now.addSecs(-3600 * 5 * index).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("related"), samplePostLinks(index)}};
        if (index % 3 != 2) {
            const QString file = QStringLiteral("post-%1.jpg").arg(id);
            sample.drawnTitles.insert(file, title);
            json.insert(QStringLiteral("image_url"), kPostPictures + file);
        }
        SamplePost post{json, (index * 7) % 23, {}};
        for (int c = 0; c < index % 4; ++c)
            post.comments.append(QJsonObject{{QStringLiteral("comment"), QStringLiteral("Thanks for sharing this!")},
                                             {QStringLiteral("full_name"), postAuthorName(101 + (index + c) % 8)}});
        sample.posts.append(post);
    }
    return sample;
}

// A post as the reader sees it: the counts and the reader's own flags.
QJsonObject postFor(const PostsSample &sample, const SamplePost &post, const SampleFollows &follows,
                    const SampleStore::Account *account)
{
    // Works on a copy, so the reader's flags never reach the stored post that other readers are
    // served from.
    QJsonObject json = post.json;
    const int id = json.value(QLatin1String("post_id")).toInt();
    const int userId = json.value(QLatin1String("user_id")).toInt();
    // A signed-out reader becomes id 0. Likes are stored only for signed-in accounts, and the
    // own-post flag asks for an id above 0 explicitly.
    const int accountId = account ? account->id : 0;
    json.insert(QStringLiteral("likes_count"), sample.likesOf(post));
    json.insert(QStringLiteral("comments_count"), int(post.comments.size()));
    json.insert(QStringLiteral("followers_count"), follows.followersOf(userId));
    json.insert(QStringLiteral("is_liked"), sample.likes.contains({accountId, id}));
    json.insert(QStringLiteral("is_following"), follows.follows(accountId, userId));
    json.insert(QStringLiteral("is_own_post"), accountId > 0 && accountId == userId);
    return json;
}

// Pending posts are seen only by their author.
bool visibleTo(const SamplePost &post, const SampleStore::Account *account)
{
    // Tests for pending rather than approved, so a post with any other status, or with none, is
    // visible to everyone.
    if (post.json.value(QLatin1String("approval_status")).toString() != QLatin1String("pending"))
        return true;
    return account && post.json.value(QLatin1String("user_id")).toInt() == account->id;
}

// Reads a field as text from either body kind, so savePost can treat both alike. A JSON number is
// turned into text: post_id 12 and "12" both give "12". Arrays, objects, booleans and missing
// values give an empty string, which is why related must arrive as a JSON string rather than as an
// array.
QString savedField(const httpkit::HttpRequest &request, bool multipart, const QString &name)
{
    if (multipart)
        return request.field(name);
    const QJsonValue value = request.json().value(name);
    return value.isDouble() ? QString::number(value.toInt()) : value.toString();
}

// Creates or updates a post from a JSON or multipart body; both wait for
// approval again.
httpkit::HttpReply savePost(PostsSample &sample, const SampleStore::Account &account,
                            const httpkit::HttpRequest &request)
{
    const bool multipart = request.header("content-type").startsWith("multipart/form-data");
    const QString title = savedField(request, multipart, QStringLiteral("title")).trimmed();
    const QString content = savedField(request, multipart, QStringLiteral("content")).trimmed();
    // Checked before anything is stored, so a refused request uses up no id and leaves an existing
    // post unchanged.
    if (title.isEmpty() || content.isEmpty())
        return fail(QStringLiteral("Title and content are required"));
    SamplePost *post = nullptr;
    if (savedField(request, multipart, QStringLiteral("action")) == QLatin1String("update")) {
        post = sample.find(savedField(request, multipart, QStringLiteral("post_id")).toInt());
        if (!post || post->json.value(QLatin1String("user_id")).toInt() != account.id)
            return fail(QStringLiteral("Post not found"), 404);
    } else {
        const int id = sample.nextId++;
        // Goes to the front to keep the list newest first. The title, content, status and links
        // are filled in below by the code shared with updates.
        sample.posts.prepend(
            SamplePost{QJsonObject{{QStringLiteral("post_id"), id},
                                   {QStringLiteral("user_id"), account.id},
                                   {QStringLiteral("full_name"), account.user.value(QLatin1String("full_name"))}},
                       0,
                       {}});
        // Taken after the prepend, which can move the elements.
        post = &sample.posts.first();
    }
    const int id = post->json.value(QLatin1String("post_id")).toInt();
    post->json.insert(QStringLiteral("title"), title);
    post->json.insert(QStringLiteral("content"), content);
    // Applies to edits as well: an approved post leaves other readers' feeds as soon as its author
    // saves it.
    post->json.insert(QStringLiteral("approval_status"), QStringLiteral("pending"));
    // Text that is empty or not a JSON array yields no links, and the empty list then replaces the
    // links an updated post had.
    const QJsonDocument related =
        QJsonDocument::fromJson(savedField(request, multipart, QStringLiteral("related")).toUtf8());
    QJsonArray links;
    for (const QJsonValue link : related.array()) {
        QJsonObject object = link.toObject();
        // The service restores the captions and the location from the ids.
        if (object.value(QLatin1String("kind")) == QLatin1String("author")) {
            // An author_id of 3 becomes label "Author 3" and location "/authors/3", whatever the
            // client sent for them.
            const int authorId = object.value(QLatin1String("author_id")).toInt();
            object.insert(QStringLiteral("label"), QStringLiteral("Author %1").arg(authorId));
            object.insert(QStringLiteral("location"), QStringLiteral("/authors/%1").arg(authorId));
        } else if (object.value(QLatin1String("source_type")) == QLatin1String("marketplace")) {
            const int bookId = object.value(QLatin1String("source_id")).toInt();
            object.insert(QStringLiteral("label"), QStringLiteral("Listing %1").arg(bookId));
            object.insert(QStringLiteral("location"), QStringLiteral("/books/%1").arg(bookId));
        }
        links.append(object);
    }
    post->json.insert(QStringLiteral("related"), links);
    if (multipart) {
        for (const httpkit::MultipartPart &part : request.parts()) {
            if (part.name != QLatin1String("image") || part.content.isEmpty())
                continue;
            // A new name for every upload, so no cache shows an older picture.
            const QString file = QStringLiteral("upload-%1-%2.jpg").arg(id).arg(sample.pictures.size() + 1);
            // The number counts stored pictures across all posts, so the first upload, for post
            // 46, is upload-46-1.jpg and the next upload for any post ends in -2. With several
            // image parts, the last one becomes image_url.
            sample.pictures.insert(file, part.content);
            post->json.insert(QStringLiteral("image_url"), kPostPictures + file);
        }
    }
    return ok(
        {{QStringLiteral("post_id"), id}, {QStringLiteral("message"), QStringLiteral("Post submitted for review")}});
}

} // namespace

// The handlers keep a reference to context.store, so the store must outlive the server's routes,
// while the posts live as long as a handler holds the shared pointer.
void registerPostsFeedRoutes(SampleContext &context, std::shared_ptr<SampleFollows> follows)
{
    SampleStore &store = context.store;
    auto sample = std::make_shared<PostsSample>(makePostsSample());
    const QSize pictureSize = context.options.coverSize;
    context.server.on(QStringLiteral("/api/posts.php"), [&store, sample, follows](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        if (request.method == "POST") {
            if (!account)
                return fail(QStringLiteral("Please sign in to post."), 401);
            return savePost(*sample, *store.signedIn(request), request);
        }
        if (request.hasQuery(QStringLiteral("id"))) {
            const SamplePost *post = sample->find(request.queryValue(QStringLiteral("id")).toInt());
            if (!post || !visibleTo(*post, account))
                return fail(QStringLiteral("Post not found"), 404);
            QJsonArray comments;
            for (const QJsonObject &comment : post->comments)
                comments.append(comment);
            return ok({{QStringLiteral("post"), postFor(*sample, *post, *follows, account)},
                       {QStringLiteral("comments"), comments}});
        }
        // A missing or non-numeric page parses as 0, and like a negative one it becomes page 1.
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        QJsonArray visible;
        // Filters before paging, so that hidden posts do not leave gaps in a page.
        for (const SamplePost &post : std::as_const(sample->posts)) {
            if (visibleTo(post, account))
                visible.append(postFor(*sample, post, *follows, account));
        }
        QJsonArray posts;
        // With 45 visible posts, page 2 takes positions 20 to 39 and page 3 takes 40 to 44; page 4
        // would start at 60, past the end, and returns an empty list.
        for (int i = (page - 1) * kSamplePostPage; i < std::min(int(visible.size()), page * kSamplePostPage); ++i)
            posts.append(visible.at(i));
        return ok({{QStringLiteral("posts"), posts}, {QStringLiteral("page"), page}});
    });
    context.server.on(
        QStringLiteral("/api/toggle-post-like.php"), [&store, sample](const httpkit::HttpRequest &request) {
            const SampleStore::Account *account = store.signedIn(request);
            if (!account)
                return fail(QStringLiteral("Please sign in to like posts."), 401);
            const int id = request.json().value(QStringLiteral("post_id")).toInt();
            if (!sample->find(id))
                return fail(QStringLiteral("Post not found"), 404);
            const QPair<int, int> pair{account->id, id};
            // Read before the set changes, because the flag both picks the change and becomes the
            // reply. Sending the same request twice puts the like back as it was.
            const bool liked = !sample->likes.contains(pair);
            if (liked)
                sample->likes.insert(pair);
            else
                sample->likes.remove(pair);
            return ok({{QStringLiteral("liked"), liked},
                       {QStringLiteral("action"), liked ? QStringLiteral("liked") : QStringLiteral("unliked")}});
        });
    context.server.on(QStringLiteral("/api/post-comment.php"), [&store, sample](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in to comment."), 401);
        SamplePost *post = sample->find(request.json().value(QStringLiteral("post_id")).toInt());
        if (!post)
            return fail(QStringLiteral("Post not found"), 404);
        const QString comment = request.json().value(QStringLiteral("comment")).toString().trimmed();
        if (comment.isEmpty())
            return fail(QStringLiteral("Write a comment first"));
        post->comments.append(
            QJsonObject{{QStringLiteral("comment"), comment},
                        {QStringLiteral("full_name"), account->user.value(QLatin1String("full_name"))}});
        return ok({{QStringLiteral("message"), QStringLiteral("Comment added")}});
    });
    // Cuts the prefix off, so /sample/posts/post-45.jpg is looked up as post-45.jpg. Uploads are
    // passed in one map and the titles of sample pictures in the other; of the cover size, just
    // the width is used.
    context.server.onPrefix(kPostPictures, [sample, pictureSize](const httpkit::HttpRequest &request) {
        return squareSamplePicture(sample->pictures, sample->drawnTitles, request.path.mid(kPostPictures.size()),
                                   QStringLiteral("Kiru Posts"), pictureSize.width());
    });
}

} // namespace kiru::sample
