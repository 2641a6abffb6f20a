/*
 * Serves book reviews with their likes and comments, the reviewer studio and the review covers
 * from memory. seedReviews builds one ReviewsSample at registration, and all three handlers share
 * it: the review endpoint changes likes, comments and the list itself, and the monetization
 * endpoint adds views and turns the same data into earnings. Stored reviews hold only fixed
 * fields, while reviewFor adds the counts and the account's own flags for each reply. Reading
 * reviews works signed out, whereas writing to them and opening the studio need an account.
 * Nothing is saved, so a restart brings the seeds back.
 */
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// Counted on the trimmed text. The refusal in createReviewReply spells out the number 20, so
// change both together.
constexpr int kSampleMinReviewLength = 20;

// One row of the seed table. Its place in the table matters as much as its fields: seedReviews
// derives the review id, the date, the starting likes, the excerpt and the number of comments from
// it, so new rows are best added at the end.
struct SampleReviewSeed {
    int bookId; // the sample listing it reviews, 0 for none
    const char *bookTitle;
    const char *author;
    const char *genre;
    const char *title;
    const char *body;
    // 1 to 5, except for the last row, whose 0 gives a review without a rating such as
    // createReviewReply would refuse.
    int rating;
    // Either 1, 101 to 108, or 0 for a review without a known reviewer.
    int reviewerId;
};

// The first few review the sample listings of the same id.
const SampleReviewSeed kSampleReviews[] = {
    {1, "ፍቅር እስከ መቃብር", "ሀዲስ ዓለማየሁ", "Fiction", "A love that outlives everything",
     "Sweeping, patient and heartbreaking: Bezabih and Seble's story reads like the history of a whole country.", 5,
     102},
    {2, "Things Fall Apart", "Chinua Achebe", "Fiction", "Okonkwo's fall, told plainly",
     "Achebe never raises his voice, which is why the ending lands so hard. A book every reader should own.", 5, 103},
    {3, "ኦሮማይ", "በዓሉ ግርማ", "Fiction", "Dangerous and brilliant",
     "The novel that cost its author everything. Tense, angry and still fresh forty years on.", 5, 1},
    {4, "Pride & Prejudice", "Jane Austen", "Classics", "Wit that never ages",
     "Every line of dialogue is a small duel. Elizabeth Bennet remains the best company in fiction.", 4, 104},
    {1, "ፍቅር እስከ መቃብር", "ሀዲስ ዓለማየሁ", "Fiction", "Long, but worth each page",
     "The village chapters drag a little, yet the last hundred pages are unforgettable.", 4, 105},
    {6, "The Beautiful Things That Heaven Bears", "Dinaw Mengestu", "Fiction", "Quiet exile in Washington",
     "A gentle, aching novel about a shopkeeper from Addis and the neighbourhood changing around him.", 4, 106},
    {8, "Cutting for Stone", "Abraham Verghese", "Fiction", "Medicine and brotherhood",
     "Missing Hospital feels like a place you have lived in. Long, generous and full of heart.", 5, 102},
    {9, "ዴርቶጋዳ", "ይስማዕከ ወርቁ", "Thriller", "A page-turner in Amharic",
     "Fast, clever and full of surprises; I finished it in two nights.", 4, 107},
    {0, "The Shadow King", "Maaza Mengiste", "Historical", "Women at war",
     "Hirut's story gives a voice to the women history forgot. Lyrical and fierce.", 5, 108},
    {0, "A History of Ethiopia", "Harold G. Marcus", "History", "A clear overview",
     "Dense in places, but the best single-volume introduction I have found.", 4, 101},
    {0, "Notes from the Hyena's Belly", "Nega Mezlekia", "Biography", "Growing up in Jijiga",
     "Funny and devastating at once. A memoir that reads like a novel.", 5, 103},
    {0, "Beneath the Lion's Gaze", "Maaza Mengiste", "Historical", "The revolution at home",
     "A family torn apart by the Derg years; some scenes are hard to read but impossible to forget.", 4, 104},
    {0, "ራማቶሐራ", "ይስማዕከ ወርቁ", "Thriller", "Sequel done right",
     "Picks up the threads of the first book and pulls them tighter.", 3, 105},
    {0, "Introduction to Algorithms", "Thomas H. Cormen", "Science", "The reference on my desk",
     "Not a light read, but every chapter repays the effort.", 4, 106},
    {0, "The C++ Programming Language", "Bjarne Stroustrup", "Science", "From the source",
     "Thorough and precise; better as a reference than a first book.", 3, 107},
    {0, "ታሪክና ምሳሌ", "ከበደ ሚካኤል", "Children", "Stories my grandmother told",
     "Short fables with big lessons. Perfect for reading aloud.", 5, 108},
    {0, "Half of a Yellow Sun", "Chimamanda Ngozi Adichie", "Historical", "Biafra through three lives",
     "Adichie makes a war feel personal without ever losing sight of the larger story.", 5, 102},
    {0, "Americanah", "Chimamanda Ngozi Adichie", "Fiction", "Sharp and funny",
     "A love story, a blog and a study of race in one; the observations are razor sharp.", 4, 103},
    {0, "Sundiata", "D. T. Niane", "Poetry", "The epic of old Mali",
     "A griot's telling full of magic and destiny. Short enough for one evening.", 4, 104},
    {0, "Kebra Nagast", "Traditional", "History", "The glory of kings",
     "Essential for understanding Ethiopian tradition, even if you read it as legend.", 4, 105},
    {0, "The Alchemist", "Paulo Coelho", "Fiction", "Simple, maybe too simple",
     "Pleasant and quick, but the lessons are spelled out a little too clearly.", 3, 106},
    {0, "Sapiens", "Yuval Noah Harari", "History", "Big ideas, loosely held",
     "Entertaining and provocative; check the footnotes before quoting it.", 3, 107},
    {0, "Becoming", "Michelle Obama", "Biography", "Warm and candid",
     "The Chicago chapters are the best; an honest and generous memoir.", 4, 108},
    {0, "Purple Hibiscus", "Chimamanda Ngozi Adichie", "Fiction", "A first novel to remember",
     "Kambili's quiet voice carries a story of fear and freedom.", 5, 1},
    {0, "Weep Not, Child", "Ngugi wa Thiong'o", "Historical", "Hope and the Emergency",
     "A short, sad novel about a boy who believes education will save his family.", 4, 102},
    {0, "Poems of Tsegaye Gabre-Medhin", "Tsegaye Gabre-Medhin", "Poetry", "Our laureate",
     "Powerful verse in both languages; read them aloud.", 5, 103},
    {0, "The Hungry Caterpillar", "Eric Carle", "Children", "", "", 5, 104},
    {0, "Atomic Habits", "James Clear", "Self-help", "Small steps", "Practical and repetitive in equal measure.", 3,
     105},
    {0, "Romeo and Juliet", "William Shakespeare", "Romance", "The original tragic romance",
     "Still the template for every star-crossed love story.", 4, 106},
    {0, "Cinnamon and Gunpowder", "Eli Brown", "Romance", "A pirate cookbook romance",
     "Absurd premise, delicious execution.", 0, 0},
};

// The first name belongs to reviewer 1 and the other eight to reviewers 101 to 108 in order.
// sampleReviewerName and the modulo 9 in seedReviews both rely on there being nine entries.
const char *const kSampleReviewerNames[] = {"Selam Tesfaye",  "Abebe Books",  "Hanna Girma",
                                            "Dawit Mekonnen", "Mekdes Alemu", "Jafar Ali",
                                            "Yonas Tadesse",  "Liya Bekele",  "Meron Haile"};

QString sampleReviewerName(int reviewerId)
{
    if (reviewerId == 1)
        return QString::fromUtf8(kSampleReviewerNames[0]);
    // Subtracting 100 leads past the first entry: 101 gives index 1 and 108 gives index 8, the
    // last.
    if (reviewerId >= 101 && reviewerId <= 108)
        return QString::fromUtf8(kSampleReviewerNames[reviewerId - 100]);
    // The null string tells seedReviews to send a JSON null as the reviewer's name.
    return {};
}

// The state behind all review routes. Likes are kept as pairs and not as a counter, so each
// account counts at most once per review and a toggle can be undone exactly.
struct ReviewsSample {
    struct Review {
        QJsonObject json; // without the counts and the account's flags
        // Likes that belong to no account. A toggle leaves this number alone, so the total cannot
        // fall below it.
        int likesBase = 0;
    };
    // Newest first: the seeds are appended with ever older dates and new reviews are put in front.
    // Replies keep this order without sorting.
    QList<Review> reviews;
    QHash<int, QList<QJsonObject>> comments; // by review id
    QSet<QPair<int, int>> likes;             // (account, review)
    // Only the views sent in by callers. sampleStudioMonth adds its own seeded views on top.
    QHash<int, int> recordedViews;           // by review id
    // Shared by all reviews and raised with each seeded or posted comment, so comment ids do not
    // repeat across reviews.
    int nextCommentId = 500;

    // Searches the list from the front and gives null for an unknown id. The pointer leads into
    // the list, so it must not be used after a review has been added.
    Review *find(int id)
    {
        for (Review &review : reviews) {
            if (review.json.value(QStringLiteral("review_id")).toInt() == id)
                return &review;
        }
        return nullptr;
    }

    // Adds the pairs that name this review to its base. Review 305 starts from 5, so one account's
    // like makes it 6.
    int likesOf(const Review &review) const
    {
        const int id = review.json.value(QStringLiteral("review_id")).toInt();
        int count = review.likesBase;
        for (const auto &[account, liked] : likes) {
            if (liked == id)
                ++count;
        }
        return count;
    }
};

// Steps back two days per index: 0 is now and 3 is six days ago. The result is stored as text, so
// the dates of the seeds stay as they were at the start of the service.
QString sampleReviewDate(int index)
{
    return QDateTime::currentDateTime().addDays(-2 * index).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Seeded and posted comments are both built here, so they have the same keys. The avatar is null
// for both.
QJsonObject sampleReviewComment(int id, const QString &body, const QString &name, int index)
{
    return {{QStringLiteral("comment_id"), id},
            {QStringLiteral("comment_body"), body},
            {QStringLiteral("full_name"), name},
            {QStringLiteral("avatar_url"), QJsonValue(QJsonValue::Null)},
            {QStringLiteral("created_at"), sampleReviewDate(index)}};
}

std::shared_ptr<ReviewsSample> seedReviews()
{
    auto sample = std::make_shared<ReviewsSample>();
    int index = 0;
    for (const SampleReviewSeed &seed : kSampleReviews) {
        // Ids run from 301 in table order, and the cover handler looks reviews up by the number in
        // the address.
        const int id = 301 + index;
        const QString body = QString::fromUtf8(seed.body);
        QJsonObject json{
            {QStringLiteral("review_id"), id},
            {QStringLiteral("book_title"), QString::fromUtf8(seed.bookTitle)},
            {QStringLiteral("author_name"), QString::fromUtf8(seed.author)},
            {QStringLiteral("review_title"), QString::fromUtf8(seed.title)},
            {QStringLiteral("review_body"), body},
            {QStringLiteral("rating"), seed.rating},
            {QStringLiteral("genre"), QString::fromUtf8(seed.genre)},
            {QStringLiteral("reviewer_id"), seed.reviewerId},
            {QStringLiteral("created_at"), sampleReviewDate(index)},
            {QStringLiteral("cover_image_url"), QStringLiteral("/sample-media/review-cover/%1.jpg").arg(id)},
        };
        const QString reviewer = sampleReviewerName(seed.reviewerId);
        // A reviewer id without a name, such as the 0 of the last seed, becomes a JSON null and
        // not an empty string.
        json.insert(QStringLiteral("reviewer_name"), reviewer.isEmpty() ? QJsonValue(QJsonValue::Null) : reviewer);
        // Some reviews carry a short excerpt of their own; the rest show the
        // body in the list.
        if (index % 3 == 0)
            json.insert(QStringLiteral("excerpt"), body.left(80));
        // The key is left out for books without a sample listing, so those reviews can be found by
        // title only.
        if (seed.bookId > 0)
            json.insert(QStringLiteral("book_id"), seed.bookId);
        // The base likes vary between 0 and 22 without any randomness, so each start gives the
        // same numbers: index 0 gets 0, index 3 gets 21 and index 4 gets 5.
        sample->reviews.append({json, (index * 7) % 23});
        // Between none and three comments. Review 304 has index 3 and gets three, signed with the
        // names at 5, 6 and 7. The offset of 2 and the modulo 9 keep the names within the table.
        const int comments = index % 4;
        for (int c = 0; c < comments; ++c) {
            const QString name = QString::fromUtf8(kSampleReviewerNames[(index + c + 2) % 9]);
            sample->comments[id].append(
                sampleReviewComment(sample->nextCommentId++,
                                    c == 0 ? QStringLiteral("Thanks, this is now on my list.")
                                           : QStringLiteral("I read it last year and agree with every word."),
                                    name, index + c));
        }
        ++index;
    }
    return sample;
}

// A review as the account sees it: the counts and its own like and follow.
QJsonObject reviewFor(const ReviewsSample &sample, const ReviewsSample::Review &review, const SampleFollows &follows,
                      const SampleStore::Account *account)
{
    // Works on a copy, so the counts and flags of one account do not leak into the stored review
    // or into the reply for another.
    QJsonObject json = review.json;
    const int id = json.value(QStringLiteral("review_id")).toInt();
    const int reviewerId = json.value(QStringLiteral("reviewer_id")).toInt();
    json.insert(QStringLiteral("likes_count"), sample.likesOf(review));
    json.insert(QStringLiteral("comments_count"), int(sample.comments.value(id).size()));
    // A null account means signed out and gives 0 here and false below. The like is sent as a
    // number, while the follow is a boolean.
    json.insert(QStringLiteral("user_liked"), account && sample.likes.contains({account->id, id}) ? 1 : 0);
    json.insert(QStringLiteral("user_following"), account && follows.follows(account->id, reviewerId));
    json.insert(QStringLiteral("reviewer_followers"), follows.followersOf(reviewerId));
    return json;
}

// An empty wanted text matches nothing, so a request without a title does not pick up reviews
// through this test.
bool sameReviewText(const QJsonObject &review, const char *key, const QString &wanted)
{
    return !wanted.isEmpty() && review.value(QLatin1String(key)).toString().compare(wanted, Qt::CaseInsensitive) == 0;
}

httpkit::HttpReply topReviewsReply(const ReviewsSample &sample, const SampleFollows &follows,
                                   const SampleStore::Account *account, const httpkit::HttpRequest &request)
{
    const int bookId = request.queryValue(QStringLiteral("book_id")).toInt();
    const QString title = request.queryValue(QStringLiteral("title"));
    // A limit that is zero, negative or not a number becomes 1, so such a request still gets the
    // newest match.
    const int limit = std::max(1, request.queryValue(QStringLiteral("limit")).toInt());
    QJsonArray found;
    for (const ReviewsSample::Review &review : sample.reviews) {
        // The check for a positive id matters because reviews without a book_id read as 0 and
        // would otherwise all match a request without one. With book_id=1 and limit=5 the seeds
        // give 301 and 305.
        const bool sameBook = bookId > 0 && review.json.value(QStringLiteral("book_id")).toInt() == bookId;
        if ((sameBook || sameReviewText(review.json, "book_title", title)) && found.size() < limit)
            found.append(reviewFor(sample, review, follows, account));
    }
    return ok({{QStringLiteral("reviews"), found}});
}

// Checks run from the required texts to the length and then the rating, and the first failure is
// the one reported. Nothing is stored until all have passed, and then the review is visible at
// once, without an approval step.
httpkit::HttpReply createReviewReply(ReviewsSample &sample, const SampleStore::Account &account,
                                     const httpkit::HttpRequest &request)
{
    const QJsonObject body = request.json();
    const QString bookTitle = body.value(QStringLiteral("book_title")).toString().trimmed();
    const QString reviewBody = body.value(QStringLiteral("review_body")).toString().trimmed();
    const int rating = body.value(QStringLiteral("rating")).toInt();
    if (bookTitle.isEmpty() || reviewBody.isEmpty())
        return fail(QStringLiteral("Book title and review are required"));
    if (reviewBody.size() < kSampleMinReviewLength)
        return httpkit::HttpReply::json(
            {{QStringLiteral("success"), false},
             {QStringLiteral("error"), QStringLiteral("Your review needs at least 20 characters")}},
            400);
    // toInt gives 0 for a missing value, a string or a fraction such as 4.5, so those are refused
    // here too.
    if (rating < 1 || rating > 5)
        return fail(QStringLiteral("Choose a rating from 1 to 5"));
    // Takes one more than the highest id in use, so the first review after the thirty seeds gets
    // 331. The start value of 301 would apply only to an empty list.
    int id = 301;
    for (const ReviewsSample::Review &review : sample.reviews)
        id = std::max(id, review.json.value(QStringLiteral("review_id")).toInt() + 1);
    // No book_id, genre, excerpt or cover_image_url is stored, so a listing finds a posted review
    // by its title only. The name comes from the account, since sampleReviewerName knows just the
    // seeded reviewers.
    QJsonObject json{{QStringLiteral("review_id"), id},
                     {QStringLiteral("book_title"), bookTitle},
                     {QStringLiteral("author_name"), body.value(QStringLiteral("author_name")).toString()},
                     {QStringLiteral("review_title"), body.value(QStringLiteral("review_title")).toString()},
                     {QStringLiteral("review_body"), reviewBody},
                     {QStringLiteral("rating"), rating},
                     {QStringLiteral("reviewer_id"), account.id},
                     {QStringLiteral("reviewer_name"), account.user.value(QStringLiteral("full_name")).toString()},
                     {QStringLiteral("created_at"), sampleReviewDate(0)}};
    // Put in front to keep the list newest first. This moves the elements, so pointers from find
    // do not survive it.
    sample.reviews.prepend({json, 0});
    return ok({{QStringLiteral("review_id"), id}, {QStringLiteral("message"), QStringLiteral("Review published")}});
}

// Splits by method first: a GET only reads and accepts a null account, and anything else needs
// one. The same action parameter is then read differently on each side, and an empty one means the
// list or one review on a GET but a new review otherwise.
httpkit::HttpReply reviewActionReply(ReviewsSample &sample, const SampleFollows &follows,
                                     const SampleStore::Account *account, const httpkit::HttpRequest &request)
{
    const QString action = request.queryValue(QStringLiteral("action"));
    if (request.method == "GET") {
        if (action == QLatin1String("for_book"))
            return topReviewsReply(sample, follows, account, request);
        if (action == QLatin1String("comments")) {
            const int id = request.queryValue(QStringLiteral("review_id")).toInt();
            // Tells an unknown review, which gets a 404, from a known one without comments, which
            // gets an empty array.
            if (!sample.find(id))
                return fail(QStringLiteral("Review not found"), 404);
            QJsonArray comments;
            for (const QJsonObject &comment : sample.comments.value(id))
                comments.append(comment);
            return ok({{QStringLiteral("comments"), comments}});
        }
        if (request.hasQuery(QStringLiteral("id"))) {
            const ReviewsSample::Review *review = sample.find(request.queryValue(QStringLiteral("id")).toInt());
            if (!review)
                return fail(QStringLiteral("Review not found"), 404);
            return ok({{QStringLiteral("review"), reviewFor(sample, *review, follows, account)}});
        }
        // Reached by any GET that carries neither a handled action nor an id. The whole list is
        // sent without paging.
        QJsonArray reviews;
        for (const ReviewsSample::Review &review : sample.reviews)
            reviews.append(reviewFor(sample, review, follows, account));
        return ok({{QStringLiteral("reviews"), reviews}});
    }
    // Everything below changes data, so this check has to stay ahead of it, and the code after it
    // may dereference the account.
    if (!account)
        return fail(QStringLiteral("Please sign in first."), 401);
    // Must come before the lookup below: a new review has no id yet and would end in the 404.
    if (action.isEmpty())
        return createReviewReply(sample, *account, request);
    // The id is taken from the JSON body here, while the GET branches read theirs from the query.
    const int id = request.json().value(QStringLiteral("review_id")).toInt();
    const ReviewsSample::Review *review = sample.find(id);
    if (!review)
        return fail(QStringLiteral("Review not found"), 404);
    if (action == QLatin1String("toggle_like")) {
        const QPair<int, int> pair{account->id, id};
        // Holds the state after the toggle. On review 301, with a base of 0, the first call
        // returns liked true and count 1, and the second returns false and 0.
        const bool liked = !sample.likes.contains(pair);
        if (liked)
            sample.likes.insert(pair);
        else
            sample.likes.remove(pair);
        return ok({{QStringLiteral("count"), sample.likesOf(*review)}, {QStringLiteral("liked"), liked}});
    }
    if (action == QLatin1String("add_comment")) {
        const QString body = request.json().value(QStringLiteral("comment_body")).toString().trimmed();
        // Measured after trimming, so blanks alone or a single character are refused.
        if (body.size() < 2)
            return fail(QStringLiteral("Write a comment first"));
        // Index 0 dates the comment now. The same object is stored and returned, so the caller
        // gets the new id without loading the comments again.
        const QJsonObject comment = sampleReviewComment(sample.nextCommentId++, body,
                                                        account->user.value(QStringLiteral("full_name")).toString(), 0);
        sample.comments[id].append(comment);
        return ok({{QStringLiteral("comment"), comment}});
    }
    return fail(QStringLiteral("Unknown action"));
}

// Completion is worked out from the two numbers, and meeting the target exactly is enough. The
// current value is sent uncapped, so it can exceed the target.
QJsonObject sampleStudioRequirement(const char *id, const char *label, int current, int target)
{
    return {{QStringLiteral("id"), QString::fromLatin1(id)},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("complete"), current >= target},
            {QStringLiteral("current"), current},
            {QStringLiteral("target"), target}};
}

// This month's earnings of each of the account's reviews: the views recorded
// on listings (plus a few seeded ones), likes and comments at the rates,
// capped per review.
QJsonObject sampleStudioMonth(const ReviewsSample &sample, int accountId)
{
    QJsonArray rows;
    double total = 0;
    int seeded = 0;
    for (const ReviewsSample::Review &review : sample.reviews) {
        if (review.json.value(QStringLiteral("reviewer_id")).toInt() != accountId)
            continue;
        const int id = review.json.value(QStringLiteral("review_id")).toInt();
        // The seeded views grow by 850 with each of the account's reviews, in list order: 1200,
        // 2050, 2900. A newly posted review stands first, so it takes the 1200 and moves the
        // others up one step.
        const int views = 1200 + 850 * seeded++ + sample.recordedViews.value(id);
        const int likes = sample.likesOf(review);
        const int comments = int(sample.comments.value(id).size());
        // For account 1 at the start, review 303 earns 48 for 1200 views, 14 for likes and 6 for
        // two comments, which makes 68. Review 324 earns 82, 0 and 9, which makes 91, and the
        // total is 159. The rates and the cap are repeated in reviewerStudioReply and must be kept
        // equal.
        const double gross = views * 40.0 / 1000.0 + likes * 1.0 + comments * 3.0;
        // The cap applies to each review before the sum, so one popular review cannot add more
        // than 300, while the total itself has no limit. Both amounts are sent, so the caller can
        // show what was cut.
        const double capped = std::min(gross, 300.0);
        total += capped;
        rows.append(QJsonObject{{QStringLiteral("review_id"), id},
                                {QStringLiteral("review_title"), review.json.value(QStringLiteral("review_title"))},
                                {QStringLiteral("book_title"), review.json.value(QStringLiteral("book_title"))},
                                {QStringLiteral("views"), views},
                                {QStringLiteral("likes"), likes},
                                {QStringLiteral("comments"), comments},
                                {QStringLiteral("gross_etb"), gross},
                                {QStringLiteral("capped_etb"), capped}});
    }
    return {{QStringLiteral("period"), QDate::currentDate().toString(QStringLiteral("MMMM yyyy"))},
            {QStringLiteral("reviews"), rows},
            {QStringLiteral("total_etb"), total}};
}

// The studio of the signed-in account, monetized or still on the roadmap as
// `--reviewer` says; the views recorded on listings are told too.
httpkit::HttpReply reviewerStudioReply(const ReviewsSample &sample, const SampleFollows &follows,
                                       const SampleStore::Account &account, bool monetized)
{
    // Counts all of the account's reviews, each comparison adding 0 or 1. Account 1 starts with
    // two, so one more posted review meets the requirement of three.
    int approved = 0;
    for (const ReviewsSample::Review &review : sample.reviews)
        approved += review.json.value(QStringLiteral("reviewer_id")).toInt() == account.id;
    // 42 followers no sample account stands for, plus the real ones.
    const int followers = (monetized ? 240 : 42) + follows.followersOf(account.id);
    // JSON object keys must be text, so the ids are turned into strings. The object covers the
    // recorded views of all reviews and not just those of this account.
    QJsonObject views;
    for (auto it = sample.recordedViews.cbegin(); it != sample.recordedViews.cend(); ++it)
        views.insert(QString::number(it.key()), it.value());
    // The progress value stops at 100 while the follower count goes on. When monetized, the review
    // requirement shows 5 whatever the account has written, so that it reads as met, but
    // approved_reviews keeps the real count.
    QJsonObject reply{
        {QStringLiteral("is_monetized"), monetized},
        {QStringLiteral("monetized_at"),
         monetized ? QJsonValue(QStringLiteral("2026-09-01 10:00:00")) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("followers"), followers},
        {QStringLiteral("followers_required"), 100},
        {QStringLiteral("followers_progress"), std::min(followers, 100)},
        {QStringLiteral("approved_reviews"), approved},
        {QStringLiteral("requirements"),
         QJsonArray{sampleStudioRequirement("followers", "100 followers", followers, 100),
                    sampleStudioRequirement("approved_reviews", "3 approved reviews", monetized ? 5 : approved, 3),
                    sampleStudioRequirement("policy", "Accept the reviewer policy", 1, 1)}},
        {QStringLiteral("roadmap_note"),
         monetized ? QStringLiteral("Every review now earns on its own views, likes and unique comments.")
                   : QStringLiteral("Reach 100 followers and 3 approved reviews to start earning from your reviews.")},
        {QStringLiteral("rates"), QJsonObject{{QStringLiteral("etb_per_1000_views"), 40},
                                              {QStringLiteral("etb_per_like"), 1},
                                              {QStringLiteral("etb_per_unique_comment"), 3},
                                              {QStringLiteral("review_cap_etb"), 300},
                                              {QStringLiteral("payout_threshold_etb"), 50}}},
        {QStringLiteral("lifetime_paid_etb"), monetized ? 420.5 : 0.0},
        {QStringLiteral("pending_etb"), monetized ? 38.25 : 0.0},
        {QStringLiteral("recorded_views"), views}};
    // An account still on the roadmap gets only an empty reviews array, without a period or a
    // total.
    reply.insert(QStringLiteral("current_month"), monetized ? sampleStudioMonth(sample, account.id)
                                                            : QJsonObject{{QStringLiteral("reviews"), QJsonArray()}});
    return ok(reply);
}

} // namespace

// The store is captured by reference, so it must outlive the server's handlers. The reviews and
// follows are shared pointers, which each handler that uses them copies and so keeps alive.
void registerReviewsRoutes(SampleContext &context, std::shared_ptr<SampleFollows> follows)
{
    SampleStore &store = context.store;
    auto sample = seedReviews();
    // Written into the shared follows object, so these numbers reach whoever else holds it and not
    // just the review replies.
    follows->baseFollowers.insert(102, 14);
    follows->baseFollowers.insert(103, 3);
    follows->baseFollowers.insert(108, 27);
    context.server.on(QStringLiteral("/api/reviews-api.php"),
                      [&store, sample, follows](const httpkit::HttpRequest &request) {
                          return reviewActionReply(*sample, *follows, store.signedIn(request), request);
                      });

    // Views of the top reviews shown on listings, counted per review; a GET
    // is the reviewer studio of the signed-in account, with those counts.
    const bool monetized = context.options.reviewer == QLatin1String("monetized");
    // The option is compared once at registration, and any value other than "monetized" gives the
    // roadmap.
    context.server.on(QStringLiteral("/api/reviewer-monetization-api.php"),
                      [&store, sample, follows, monetized](const httpkit::HttpRequest &request) {
                          // Handled before the sign-in check, so views count for signed-out
                          // visitors too. Unlike the review endpoint, this one reads the action
                          // from the JSON body.
                          if (request.method == "POST") {
                              const QJsonObject body = request.json();
                              if (body.value(QStringLiteral("action")).toString() != QLatin1String("record_view"))
                                  return fail(QStringLiteral("Unknown action"));
                              const QJsonArray ids = body.value(QStringLiteral("review_ids")).toArray();
                              // A first view creates the entry at 0 and raises it to 1. Repeated
                              // ids count each time: 301, 301, 305 adds two to 301 and one to 305,
                              // and the reply says 3.
                              for (const QJsonValue &id : ids)
                                  ++sample->recordedViews[id.toInt()];
                              return ok({{QStringLiteral("recorded"), int(ids.size())}});
                          }
                          const SampleStore::Account *account = store.signedIn(request);
                          if (!account)
                              return fail(QStringLiteral("Please sign in first."), 401);
                          return reviewerStudioReply(*sample, *follows, *account, monetized);
                      });

    const QSize coverSize = context.options.coverSize;
    const QString coverPrefix = QStringLiteral("/sample-media/review-cover/");
    // Cover bytes by review id, shared with the handler so that each cover is drawn once and then
    // sent from here.
    auto drawn = std::make_shared<QHash<int, QByteArray>>();
    context.server.onPrefix(coverPrefix, [sample, drawn, coverSize, coverPrefix](const httpkit::HttpRequest &request) {
        QString key = request.path.mid(coverPrefix.size());
        // Cuts four characters whatever they are, so "305.jpg" gives 305. A name without a number
        // before the ending turns into 0, which no review has, and gets the 404.
        key.chop(4); // ".jpg"
        const int id = key.toInt();
        const ReviewsSample::Review *review = sample->find(id);
        if (!review)
            return httpkit::HttpReply::text("Not found", 404);
        // Creates an empty entry when there is none. The review is looked up first, so requests
        // for unknown ids do not fill the cache.
        QByteArray &bytes = (*drawn)[id];
        // Drawing needs a QGuiApplication, and the cast gives null when the service runs without
        // one. The entry then stays empty and the request ends in the 404 below.
        if (bytes.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            bytes = drawSampleCover(id % 997, review->json.value(QStringLiteral("book_title")).toString(),
                                    review->json.value(QStringLiteral("author_name")).toString(), coverSize);
        if (bytes.isEmpty())
            return httpkit::HttpReply::text("Not found", 404);
        return httpkit::HttpReply::text(bytes, 200, "image/jpeg");
    });
}

} // namespace kiru::sample
