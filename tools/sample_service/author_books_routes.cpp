/*
 * Answers catalogue requests for a signed-in author and serves the book covers, all from memory.
 * Registration fills a store with the sample books and shares it between two handlers: one lists,
 * opens and saves books, the other turns a cover path back into picture bytes. A save passes the
 * handler's checks first, then the book's JSON object is found or created in the store and changed
 * in place. The cover_image_path written into a book carries the file name that the second handler
 * looks up.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// Used both to build cover_image_path and as the route that serves it, so book-1.jpg is linked as
// /sample/author-books/book-1.jpg and the handler cuts the same prefix off again.
const QString kAuthorBookCoverPrefix = QStringLiteral("/sample/author-books/");

struct SampleAuthorBook {
    const char *title;
    const char *category;
    const char *language;
    int year;
    // Text with two decimals, stored as it stands; a save writes list_price in the same form.
    const char *price;
    bool rare;
    bool newReleased;
    // False leaves cover_image_path null and records no drawing for the book.
    bool cover;
    bool coAuthored;
};

// The sample account's catalogue, newest first; one book is written with a
// co-author and one has no cover.
const SampleAuthorBook kSampleAuthorBooks[] = {
    {"Stars over Simien", "Children's Books", "English", 2025, "199.99", false, true, true, false},
    {"The Coffee Ceremony Cookbook", "Cooking", "English", 2021, "480.00", false, false, true, true},
    {"Echoes of Entoto", "Fiction", "English", 2019, "350.00", false, false, true, false},
    {"Highland Verses", "Poetry", "Amharic", 2018, "150.00", false, false, true, false},
    {"የአዲስ አበባ ልጆች", "Fiction", "Amharic", 2016, "220.00", false, false, true, false},
    {"Letters from Lalibela", "History", "English", 2012, "0.00", true, false, false, false},
};

// Every catalogue kept while the service runs, by account, newest first, and
// the covers served under kAuthorBookCoverPrefix.
struct AuthorBooksSampleStore {
    // authorBookOf hands out pointers into these lists, so such a pointer must not be used after a
    // book is added or the hash changes.
    QHash<int, QList<QJsonObject>> books;
    // Entries have to stay: the number in a new file name comes from the size of this hash, and
    // removing one could make a later name repeat.
    QHash<QString, QByteArray> uploadedCovers;       // by file name
    QHash<QString, QPair<int, QString>> drawnCovers; // file name -> colour seed, title
    // Finished pictures by file name, each filled in when it is first requested.
    QHash<QString, QByteArray> drawn;
    QString authorName;
    // Shared by all accounts, so a book_id is unique across the service. Seeding takes 1 to 6, and
    // the first book created after that gets 7.
    int nextId = 1;
};

QJsonObject authorBookOwner(int authorId, const QString &name, const QString &role)
{
    return {{QStringLiteral("author_id"), authorId}, {QStringLiteral("name"), name}, {QStringLiteral("role"), role}};
}

// Meant to run once, as a second call would append the same six books under new ids. The table is
// already newest first, so books are appended here, while a created book goes to the front.
void seedAuthorBooks(AuthorBooksSampleStore &store, int accountId, const QString &authorName)
{
    store.authorName = authorName;
    QList<QJsonObject> &books = store.books[accountId];
    for (const SampleAuthorBook &sample : kSampleAuthorBooks) {
        const int id = store.nextId++;
        const QString title = QString::fromUtf8(sample.title);
        QJsonValue cover(QJsonValue::Null);
        if (sample.cover) {
            const QString file = QStringLiteral("book-%1.jpg").arg(id);
            // Records what the drawing needs and leaves the drawing itself to the first request.
            // Book 1 gets the seed 8 and book 2 the seed 13. A later change of title does not
            // reach this entry, so the picture keeps the seeded title.
            store.drawnCovers.insert(file, {id * 5 + 3, title});
            cover = kAuthorBookCoverPrefix + file;
        }
        QJsonArray owners{authorBookOwner(accountId, authorName, QStringLiteral("author"))};
        QJsonValue credit(QJsonValue::Null);
        if (sample.coAuthored) {
            // The co-author appears among the owners, but the book is stored under accountId alone
            // and does not show up in the list of account 31.
            owners.append(authorBookOwner(31, QStringLiteral("Dawit Alemu"), QStringLiteral("coauthor")));
            credit = authorName + QStringLiteral(" & Dawit Alemu");
        }
        books.append({{QStringLiteral("book_id"), id},
                      {QStringLiteral("author_id"), accountId},
                      {QStringLiteral("book_title"), title},
                      {QStringLiteral("category"), QString::fromUtf8(sample.category)},
                      {QStringLiteral("version"), QStringLiteral("1st Edition")},
                      {QStringLiteral("language"), QString::fromUtf8(sample.language)},
                      {QStringLiteral("publication_date"), sample.year},
                      {QStringLiteral("is_rare"), sample.rare ? 1 : 0},
                      {QStringLiteral("list_price"), QString::fromLatin1(sample.price)},
                      {QStringLiteral("is_new_released"), sample.newReleased ? 1 : 0},
                      {QStringLiteral("cover_image_path"), cover},
                      {QStringLiteral("author_credit"), credit},
                      {QStringLiteral("owners"), owners}});
    }
}

// Reads a field the same way whether it was sent as text or as a JSON number: 2021 and " 2021 "
// both give "2021". A missing or null field gives an empty string, which callers treat as not
// filled in.
QString authorBookFieldText(const QJsonObject &fields, const char *key)
{
    const QJsonValue value = fields.value(QLatin1String(key));
    return (value.isString() ? value.toString() : value.toVariant().toString()).trimmed();
}

// Copies a save onto the stored book and keeps its uploaded cover.
void applyAuthorBookSave(const httpkit::HttpRequest &request, AuthorBooksSampleStore &store, QJsonObject &book)
{
    // The sent fields replace the stored ones as a set: an update that leaves out the language
    // sets it to null instead of keeping the old value. The ids, author_credit and owners are not
    // touched.
    const QJsonObject fields = requestFields(request);
    const auto textOrNull = [&fields](const char *key) {
        const QString text = authorBookFieldText(fields, key);
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    };
    // Needs no null case, because the handler has already refused an empty title.
    book.insert(QStringLiteral("book_title"), authorBookFieldText(fields, "book_title"));
    book.insert(QStringLiteral("category"), textOrNull("category"));
    book.insert(QStringLiteral("version"), textOrNull("version"));
    book.insert(QStringLiteral("language"), textOrNull("language"));
    // toInt gives 0 for empty or non-numeric text, so "", "abc" and "-5" all end as null, while
    // "2021" is stored as the number 2021.
    const int year = authorBookFieldText(fields, "publication_date").toInt();
    book.insert(QStringLiteral("publication_date"), year > 0 ? QJsonValue(year) : QJsonValue(QJsonValue::Null));
    book.insert(QStringLiteral("is_rare"), authorBookFieldText(fields, "is_rare") == QLatin1String("1") ? 1 : 0);
    book.insert(QStringLiteral("is_new_released"),
                authorBookFieldText(fields, "is_new_released") == QLatin1String("1") ? 1 : 0);
    // "480" becomes "480.00"; empty or unreadable text counts as 0 and becomes "0.00".
    book.insert(QStringLiteral("list_price"),
                QString::number(authorBookFieldText(fields, "list_price").toDouble(), 'f', 2));
    for (const httpkit::MultipartPart &part : request.parts()) {
        // A file field sent without a picture is skipped, which leaves the current cover path in
        // place. If several pictures are sent, the last one sets the path.
        if (part.name != QLatin1String("book_image") || part.filename.isEmpty() || part.content.isEmpty())
            continue;
        // A new name for every upload, so no cache shows the picture before.
        const QString file = QStringLiteral("upload-%1-%2.jpg")
                                 .arg(book.value(QLatin1String("book_id")).toInt())
                                 .arg(store.uploadedCovers.size() + 1);
        // The name has to be built before this insert, since it counts the entries. With no
        // uploads yet, book 7 gets upload-7-1.jpg, and the next upload for whichever book ends in
        // 2.
        store.uploadedCovers.insert(file, part.content);
        book.insert(QStringLiteral("cover_image_path"), kAuthorBookCoverPrefix + file);
    }
}

// Searches one account's list only, so the id of another account's book gives nullptr just like an
// unknown id. The result points at the stored object itself, and changes made through it are kept.
QJsonObject *authorBookOf(AuthorBooksSampleStore &store, int accountId, int bookId)
{
    QList<QJsonObject> &books = store.books[accountId];
    for (QJsonObject &book : books) {
        if (book.value(QLatin1String("book_id")).toInt() == bookId)
            return &book;
    }
    return nullptr;
}

} // namespace

// The author's own catalogue for the signed-in account: its books, one book
// to edit, and saving new and changed books (JSON, or multipart with a cover).
void registerAuthorBooksRoutes(SampleContext &context)
{
    // The handler captures this by reference, so the context's store must outlive the server's
    // handlers. The catalogue store is held by shared pointer and lives as long as the handlers
    // do.
    SampleStore &accounts = context.store;
    auto store = std::make_shared<AuthorBooksSampleStore>();
    if (SampleStore::Account *author = accounts.accountByEmail(QString::fromLatin1(SampleStore::kSampleEmail)))
        seedAuthorBooks(*store, author->id, author->user.value(QLatin1String("full_name")).toString());
    const QSize coverSize = context.options.coverSize;

    context.server.on(QStringLiteral("/api/author-book-api.php"), [store,
                                                                   &accounts](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = accounts.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in."), 401);
        // toBool gives false for a missing value or one that is not a JSON boolean, so such an
        // account counts as no author.
        const QJsonValue isAuthor = account->user.value(QLatin1String("is_author"));
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action == QLatin1String("my_author_books")) {
            QJsonArray items;
            // An account that is no author gets an empty list in a normal reply, not an error.
            if (isAuthor.toBool()) {
                for (const QJsonObject &book : store->books.value(account->id))
                    items.append(book);
            }
            return ok({{QStringLiteral("is_author"), isAuthor}, {QStringLiteral("items"), items}});
        }
        if (action == QLatin1String("get_author_book")) {
            const QJsonObject *book =
                authorBookOf(*store, account->id, request.queryValue(QStringLiteral("id")).toInt());
            if (!book)
                return fail(QStringLiteral("Book not found"), 404);
            return ok({{QStringLiteral("item"), *book}});
        }
        // The reading actions have returned by now; what follows applies to saves alone.
        const bool create = action == QLatin1String("create_author_book");
        if (!create && action != QLatin1String("update_author_book"))
            return fail(QStringLiteral("Unknown action"));
        if (request.method != "POST")
            return fail(QStringLiteral("Method not allowed"), 405);
        if (!isAuthor.toBool())
            return fail(QStringLiteral("Only approved authors can manage a catalog."), 403);
        // These checks come before an id is taken or a book is added, so a refused save leaves the
        // catalogue unchanged.
        const QJsonObject fields = requestFields(request);
        if (authorBookFieldText(fields, "book_title").isEmpty())
            return fail(QStringLiteral("Book title is required"), 422);
        if (authorBookFieldText(fields, "category").isEmpty())
            return fail(QStringLiteral("Category is required"), 422);
        QJsonObject *book = nullptr;
        if (create) {
            const int id = store->nextId++;
            const QString name = account->user.value(QLatin1String("full_name")).toString();
            // Sets just the fields that applyAuthorBookSave does not write, plus a null cover that
            // stays if no picture was sent. The title, category and the rest follow below.
            store->books[account->id].prepend(
                {{QStringLiteral("book_id"), id},
                 {QStringLiteral("author_id"), account->id},
                 {QStringLiteral("cover_image_path"), QJsonValue(QJsonValue::Null)},
                 {QStringLiteral("author_credit"), QJsonValue(QJsonValue::Null)},
                 {QStringLiteral("owners"), QJsonArray{authorBookOwner(account->id, name, QStringLiteral("author"))}}});
            // Taken after the prepend, because adding an element can move the others in memory.
            book = &store->books[account->id].first();
        } else {
            book = authorBookOf(*store, account->id, authorBookFieldText(fields, "book_id").toInt());
            if (!book)
                return fail(QStringLiteral("Book not found"), 404);
        }
        // The pointer stays valid through this call, which adds to uploadedCovers but not to the
        // book lists.
        applyAuthorBookSave(request, *store, *book);
        return ok(
            {{QStringLiteral("book_id"), book->value(QLatin1String("book_id"))},
             {QStringLiteral("message"), create ? QStringLiteral("Book added") : QStringLiteral("Book updated")}});
    });

    context.server.onPrefix(kAuthorBookCoverPrefix, [store, coverSize](const httpkit::HttpRequest &request) {
        const QString file = request.path.mid(kAuthorBookCoverPrefix.size());
        if (const auto uploaded = store->uploadedCovers.constFind(file); uploaded != store->uploadedCovers.cend())
            return httpkit::HttpReply::text(*uploaded, 200, "image/jpeg");
        // Drawing needs a QGuiApplication. Under a plain QCoreApplication the drawn covers answer
        // 404, while uploaded ones are still served above.
        const auto drawing = store->drawnCovers.constFind(file);
        if (drawing == store->drawnCovers.cend() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return fail(QStringLiteral("File not found"), 404);
        // operator[] adds an empty entry for a new name, so it runs after the name is known to be
        // a drawn cover. The reference lets the bytes drawn below stay in the store for the next
        // request.
        QByteArray &bytes = store->drawn[file];
        if (bytes.isEmpty())
            bytes = drawSampleCover(drawing->first, drawing->second, store->authorName, coverSize);
        return httpkit::HttpReply::text(bytes, 200, "image/jpeg");
    });
}

} // namespace kiru::sample
