/*
 * Serves made-up data for a storefront run by authors: an author directory, the books they sell,
 * new releases with an order form, and the cover images these link to. Constant tables hold the
 * authors and releases, while one shared StorefrontSample, seeded before the handlers that capture
 * it are made, holds the books, cover captions and order counter. Covers are registered on the
 * server under their own path prefix. The JSON actions go back to the caller as a single function,
 * which chooses by the action query value and returns nullopt for a name it does not handle. That
 * function keeps a reference to the SampleStore, so the store must outlive it.
 */
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The directory's authors. Ids 1 to 9 are the lookups' sample authors
// (lookup_routes.cpp) under the same names, so the author search and the
// directory agree.
struct StorefrontAuthor {
    int id;
    const char *name;
    // Sent as book_count just as written here, not counted from the seeded books: author 1 says 4
    // while one seeded book carries that name.
    int books;
    const char *badge; // "author", "bookstore" or ""
    // An empty text leaves the key out of the reply. The blanks of author 5 are not empty, so they
    // are sent as they stand and a client has to cope with them.
    const char *about;
};

// Replies list the authors in this order, so a limit keeps the first matches.
const StorefrontAuthor kStorefrontAuthors[] = {
    {1, "Haddis Alemayehu", 4, "author",
     "Novelist and diplomat whose Fikir Eske Mekabir is one of the best-loved Amharic novels."},
    {2, "Bealu Girma", 3, "author", "Journalist and novelist, author of Oromay and Ke Admas Bashager."},
    {3, "Adam Reta", 2, "", "Short-story writer known for Mahlet and his experiments with form."},
    {4, "Yismake Worku", 5, "author", "Author of the best-selling thriller Dertogada."},
    {5, "Sebhat Gebre-Egziabher", 1, "", "   "},
    {6, "Maaza Mengiste", 2, "author", "Novelist of The Shadow King and Beneath the Lion's Gaze."},
    {7, "Dinaw Mengestu", 1, "", ""},
    {8, "Tsegaye Gebre-Medhin", 6, "author", "Poet laureate and playwright of Tewodros."},
    {9, "\u1210\u12F2\u1235 \u12A0\u1208\u121B\u12E8\u1201", 4, "author", ""},
    {10, "\u1260\u12D3\u1209 \u130D\u122D\u121B", 3, "", "\u12E8\u12A6\u122E\u121B\u12ED \u12F0\u122B\u1232\u1362"},
    {11, "\u12ED\u1235\u121B\u12D5\u12A8 \u12C8\u122D\u1241", 5, "author", ""},
    {12, "\u12F3\u1293\u127C\u12CD \u12C8\u122D\u1241", 0, "", ""},
    {13, "Hirut Bekele", 1, "author", "Poet from Gondar; Rain over Gondar is her first collection."},
    {14, "Meron Getachew", 2, "", "Historian writing for young readers."},
    {15, "Samuel Tesfaye", 0, "", ""},
    {16, "Tsion Alemu", 1, "", "Cook and writer of highland recipes."},
    {17, "Lensa Gudina", 3, "author", "Teacher and author of Afan Oromo primers."},
    {18, "Yonas Abebe", 1, "", ""},
    {19, "Kiru Books Store", 12, "bookstore", "The platform's own bookstore."},
    {20, "\u1265\u122D\u1200\u1291 \u12D8\u122A\u1206\u1295", 2, "author", ""},
};

struct StorefrontBook {
    // 0 marks a book without an id: its row has no book_id.
    int bookId;
    const char *title;
    const char *author;
    const char *category;
    const char *language;
    const char *version;
    // A JSON value rather than a number, so that the seeds can cover a number, a text such as
    // "420" and null.
    QJsonValue price;
    bool rare;
    bool verified;
};

struct StorefrontRelease {
    int id;
    const char *title;
    // Shown as it is unless ownedBySample is set; then the sample account's full name takes its
    // place.
    const char *credit;
    double price;
    const char *description;
    int authorBookId; // 0: none
    bool ownedBySample;
};

// The new releases; 3 and 5 are the home page's teasers (5 is the
// storefront's author book 205, so its page shows related content), 7 is the
// sample account's own (its author book 1), credited to the account's name.
const StorefrontRelease kStorefrontReleases[] = {
    {3, "Beneath the Lion's Gaze", "Maaza Mengiste", 650,
     "A family in Addis Ababa in the last days of the emperor. Signed first printing.", 0, false},
    {5, "The Shadow King", "Maaza Mengiste", 0, "The women soldiers of 1935, told anew.", 205, false},
    {7, "Stars over Simien", "", 199.99, "A picture book of the Simien mountains at night.", 1, true},
};

// The state shared by the cover handler and the action function. It lives in memory, so a new
// registration starts again from the seeds.
struct StorefrontSample {
    QList<QJsonObject> books;
    QHash<QString, std::pair<QString, QString>> covers; // key -> (title, author)
    QHash<QString, QByteArray> drawn;
    // The first order placed gets 9001, the next 9002.
    int nextOrderId = 9001;
};

// Both the route of the cover handler and the start of each cover_image path, so the links and the
// route change together.
const QString kStorefrontCoverPrefix = QStringLiteral("/sample-media/author-shop-cover/");

void seedStorefrontBooks(StorefrontSample &sample)
{
    const StorefrontBook seeds[] = {
        {201, "Fikir Eske Mekabir", "Haddis Alemayehu", "Fiction", "Amharic", "1st Edition", 850, true, true},
        {202, "Oromay", "Bealu Girma", "Historical Fiction", "Amharic", "Reprint", QStringLiteral("420"), false, true},
        {203, "Dertogada", "Yismake Worku", "Thriller", "Amharic", "3rd Edition", 380, false, true},
        {204, "Rain over Gondar", "Hirut Bekele", "Poetry", "English", "1st Edition", 0, false, true},
        {205, "The Shadow King", "Maaza Mengiste", "Historical Fiction", "English", "Paperback", 990, false, true},
        {206, "Afan Oromo Primer", "Lensa Gudina", "Education", "Afan Oromo", "", 300, false, false},
        {207, "Tewodros", "Tsegaye Gebre-Medhin", "Drama", "Amharic", "1st Edition", 1500, true, true},
        {208, "Highland Recipes", "Tsion Alemu", "Cooking", "English", "", QJsonValue(), false, false},
        {209, "\u1275\u12DD\u1273", "\u1265\u122D\u1200\u1291 \u12D8\u122A\u1206\u1295", "Fiction", "Amharic",
         "1st Edition", 410, false, true},
        {0, "Notes without an author", "", "Essays", "English", "", -5, false, false},
    };
    for (const StorefrontBook &seed : seeds) {
        const QString title = QString::fromUtf8(seed.title);
        const QString author = QString::fromUtf8(seed.author);
        // The key ties a row to its cover caption: book 201 gets "book-201" and the book without
        // an id gets "book-299". No seed may use 299 as its real id, or one caption would replace
        // the other.
        const QString key = QStringLiteral("book-%1").arg(seed.bookId > 0 ? seed.bookId : 299);
        sample.covers.insert(key, {title, author});
        QJsonObject row{{QStringLiteral("title"), title},
                        {QStringLiteral("category"), QString::fromUtf8(seed.category)},
                        {QStringLiteral("language"), QString::fromUtf8(seed.language)},
                        {QStringLiteral("is_rare"), seed.rare ? 1 : 0},
                        {QStringLiteral("is_verified_author"), seed.verified ? 1 : 0},
                        {QStringLiteral("cover_image"), kStorefrontCoverPrefix + key + QStringLiteral(".jpg")},
                        {QStringLiteral("description"), QStringLiteral("Sold by the author; signed on request.")}};
        // Optional values are left out rather than sent empty, so the rows differ in their keys:
        // the last seed has no book_id, author_name or version.
        if (seed.bookId > 0)
            row.insert(QStringLiteral("book_id"), seed.bookId);
        if (!author.isEmpty())
            row.insert(QStringLiteral("author_name"), author);
        if (*seed.version)
            row.insert(QStringLiteral("version"), QString::fromUtf8(seed.version));
        // QJsonValue() is null, not undefined, so book 208 does get a price key, with null in it.
        if (!seed.price.isUndefined())
            row.insert(QStringLiteral("price"), seed.price);
        sample.books.append(row);
    }
}

QJsonObject storefrontAuthorJson(const StorefrontAuthor &author)
{
    QJsonObject row{{QStringLiteral("author_id"), author.id},
                    {QStringLiteral("name"), QString::fromUtf8(author.name)},
                    {QStringLiteral("book_count"), author.books}};
    if (*author.badge)
        row.insert(QStringLiteral("author_badge"), QString::fromUtf8(author.badge));
    if (*author.about)
        row.insert(QStringLiteral("about"), QString::fromUtf8(author.about));
    return row;
}

// With an author_id it returns that author and the books; without one it searches the directory by
// name.
httpkit::HttpReply storefrontAuthors(const StorefrontSample &sample, const httpkit::HttpRequest &request)
{
    const QString authorId = request.queryValue(QStringLiteral("author_id"));
    if (!authorId.isEmpty()) {
        for (const StorefrontAuthor &author : kStorefrontAuthors) {
            // Compared as text, so "7" finds author 7, while "07" or "abc" ends in the 404 below.
            if (QString::number(author.id) != authorId)
                continue;
            QJsonArray books;
            for (const QJsonObject &book : sample.books) {
                // Books are joined to authors by name, as the seeds hold no author id. A name must
                // be spelled alike in both tables, or the author's page shows no books.
                if (book.value(QLatin1String("author_name")).toString() == QString::fromUtf8(author.name))
                    books.append(book);
            }
            return ok({{QStringLiteral("author"), storefrontAuthorJson(author)}, {QStringLiteral("books"), books}});
        }
        return fail(QStringLiteral("Author not found"), 404);
    }
    // An empty search is contained in every name, so it lists the directory from the top.
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    // A limit that is absent or not a number reads as 0 and is raised to 1, so a caller wanting
    // more than one author must send it; 500 is cut to 100.
    const int limit = qBound(1, request.queryValue(QStringLiteral("limit")).toInt(), 100);
    QJsonArray items;
    for (const StorefrontAuthor &author : kStorefrontAuthors) {
        if (items.size() < limit && QString::fromUtf8(author.name).contains(search, Qt::CaseInsensitive))
            items.append(storefrontAuthorJson(author));
    }
    return ok({{QStringLiteral("items"), items}});
}

// The pointer leads into the constant table and stays valid for the whole run. Unknown ids give
// null, as does 0, which is what an absent or unreadable id turns into.
const StorefrontRelease *storefrontRelease(int id)
{
    for (const StorefrontRelease &release : kStorefrontReleases) {
        if (release.id == id)
            return &release;
    }
    return nullptr;
}

// Needs no sign-in; the account only decides is_owner.
httpkit::HttpReply storefrontNewReleased(SampleStore &store, const httpkit::HttpRequest &request)
{
    const StorefrontRelease *release = storefrontRelease(request.queryValue(QStringLiteral("id")).toInt());
    if (!release)
        return fail(QStringLiteral("New release not found"), 404);
    const SampleStore::Account *account = store.signedIn(request);
    const SampleStore::Account *owner = store.accountByEmail(QString::fromLatin1(SampleStore::kSampleEmail));
    // Either account pointer may be null, so both are tested before their ids are compared. Only
    // release 7 can give true.
    const bool isOwner = release->ownedBySample && account && owner && account->id == owner->id;
    // If the sample account can't be found, release 7 falls back to its own empty credit.
    QJsonObject item{
        {QStringLiteral("new_released_id"), release->id},
        {QStringLiteral("title"), QString::fromUtf8(release->title)},
        {QStringLiteral("author_credit"), release->ownedBySample && owner
                                              ? owner->user.value(QLatin1String("full_name")).toString()
                                              : QString::fromUtf8(release->credit)},
        {QStringLiteral("price"), release->price},
        {QStringLiteral("description"), QString::fromUtf8(release->description)},
        {QStringLiteral("cover_image"), kStorefrontCoverPrefix + QStringLiteral("release-%1.jpg").arg(release->id)},
        {QStringLiteral("is_owner"), isOwner}};
    if (release->authorBookId > 0)
        item.insert(QStringLiteral("author_book_id"), release->authorBookId);
    return ok({{QStringLiteral("item"), item}});
}

// Checks the sign-in, the release, the delivery texts and then the phone, and answers with the
// first failure. The order itself is not kept; only the counter moves.
httpkit::HttpReply storefrontPlaceOrder(StorefrontSample &sample, SampleStore &store,
                                        const httpkit::HttpRequest &request)
{
    if (!store.signedIn(request))
        return fail(QStringLiteral("Unauthorized"), 401);
    const QJsonObject body = request.json();
    if (!storefrontRelease(body.value(QLatin1String("new_released_id")).toInt()))
        return fail(QStringLiteral("New release not found"), 404);
    for (const char *key : {"delivery_name", "delivery_city", "delivery_address"}) {
        // A key that is absent or holds something other than text reads as empty, so it is refused
        // like a blank one.
        if (body.value(QLatin1String(key)).toString().trimmed().isEmpty())
            return fail(QStringLiteral("Please fill in your delivery details."));
    }
    QString digits = body.value(QLatin1String("delivery_phone")).toString();
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    // Only digits count: "+251 911 223 344" leaves 12 and passes, "0911-22" leaves 6 and fails. A
    // phone sent as a JSON number reads as empty text and fails too.
    if (digits.size() < 9)
        return fail(QStringLiteral("Enter a valid phone number"));
    // The counter moves only here, so refused orders use up no number.
    return ok({{QStringLiteral("order_id"), sample.nextOrderId++},
               {QStringLiteral("message"), QStringLiteral("Order placed")}});
}

} // namespace

SharedPathActions registerAuthorStorefrontRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto sample = std::make_shared<StorefrontSample>();
    seedStorefrontBooks(*sample);
    // Release captions share the map with the books, kept apart by the "release-" key prefix.
    // Release 7 has an empty credit here, although its JSON names the account holder.
    for (const StorefrontRelease &release : kStorefrontReleases)
        sample->covers.insert(QStringLiteral("release-%1").arg(release.id),
                              {QString::fromUtf8(release.title), QString::fromUtf8(release.credit)});

    // Copied out so that the cover handler need not refer to the context after this function
    // returns.
    const QSize coverSize = context.options.coverSize;
    context.server.onPrefix(kStorefrontCoverPrefix, [sample, coverSize](const httpkit::HttpRequest &request) {
        return captionedCoverReply(request, kStorefrontCoverPrefix, sample->covers, sample->drawn, coverSize);
    });

    // Holding the shared pointer keeps the sample alive for as long as the caller keeps this
    // function.
    return [sample, &store](const httpkit::HttpRequest &request) -> std::optional<httpkit::HttpReply> {
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action == QLatin1String("authors"))
            return storefrontAuthors(*sample, request);
        // Sends every seeded book in seed order, without filter or paging.
        if (action == QLatin1String("shop_from_authors")) {
            QJsonArray items;
            for (const QJsonObject &book : sample->books)
                items.append(book);
            return ok({{QStringLiteral("items"), items}});
        }
        if (action == QLatin1String("new_released"))
            return storefrontNewReleased(store, request);
        if (action == QLatin1String("place_new_release_order"))
            return storefrontPlaceOrder(*sample, store, request);
        // Not an error reply: it leaves the answer for other actions to the caller.
        return std::nullopt;
    };
}

} // namespace kiru::sample
