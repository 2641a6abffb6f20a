/*
 * Serves book swaps from memory: a fixed table is turned into JSON records once, when the routes
 * are registered, and the request handlers then read and change those records. The handlers share
 * one store, which also holds the pictures, so a swap posted through one route is at once visible
 * to the offers and picture routes. Seeding must come first, as it sets the list order, hands out
 * the first ids and notes which covers can be drawn. Cancelling changes a status and leaves the
 * record in place, so each reader decides for itself whether cancelled swaps show.
 */
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// Both the prefix of the picture route and the start of each stored image path. The trailing slash
// matters: file names are appended straight after it, and the route cuts off exactly this many
// characters to get them back.
const QString kExchangePictures = QStringLiteral("/sample/exchanges/");

// One row of the seed table, read as UTF-8. An empty author, area or wantedAuthor reaches the
// client as JSON null, while the other texts are passed on as they are.
struct SampleExchange {
    const char *title;
    const char *author;
    const char *category;
    const char *condition;
    const char *city;
    const char *area;
    const char *status;
    const char *wanted;
    const char *wantedAuthor;
    // Picks the owner while seeding: true gives the swap to the sample account, false gives it the
    // next invented owner id.
    bool ownedBySample;
    bool verifiedAuthor;
};

// Twelve swaps, newest first; the sample account owns three.
const SampleExchange kSampleExchanges[] = {
    {"Fikir Eske Mekabir", "Haddis Alemayehu", "Fiction", "good", "Addis Ababa", "Bole", "available", "Oromay",
     "Baalu Girma", true, true},
    {"The Beautiful Things That Heaven Bears", "Dinaw Mengestu", "Fiction", "like_new", "Addis Ababa", "Piassa",
     "available", "Cutting for Stone", "Abraham Verghese", false, false},
    {"Sheba's Journey", "Selam Tesfaye", "Children's Books", "new", "Bahir Dar", "", "pending", "Any picture book", "",
     false, false},
    {"A History of Ethiopia", "Harold G. Marcus", "History", "acceptable", "Gondar", "Piazza", "available",
     "The Emperor", "Ryszard Kapuściński", false, false},
    {"Tobiya", "Afawarq Gabra Iyasus", "Classics", "good", "Hawassa", "", "available", "Araya", "", true, false},
    {"Coffee: A Global History", "Jonathan Morris", "Cooking", "good", "Addis Ababa", "Kazanchis", "completed",
     "The Coffee Ceremony Cookbook", "", false, false},
    {"The Shadow King", "Maaza Mengiste", "Fiction", "like_new", "Mekelle", "", "available", "Beneath the Lion's Gaze",
     "Maaza Mengiste", false, true},
    {"Highland Verses", "Kebede Michael", "Poetry", "poor", "Dire Dawa", "", "pending", "Any poetry collection", "",
     true, false},
    {"Notes from the Hyena's Belly", "Nega Mezlekia", "Biography", "good", "Adama", "", "available", "Unbowed",
     "Wangari Maathai", false, false},
    {"Learn Amharic in 30 Days", "", "Education", "acceptable", "Jimma", "", "available", "Any English grammar book",
     "", false, false},
    {"Letters from Lalibela", "Dawit Alemu", "History", "good", "Lalibela", "", "completed", "Echoes of Entoto", "",
     false, false},
    {"Stars over Simien", "Selam Tesfaye", "Children's Books", "new", "Addis Ababa", "CMC", "available",
     "Any children's atlas", "", false, false},
};

// State shared by the three routes through a shared pointer. Pictures are keyed by bare file name,
// without the path prefix.
struct ExchangeSampleStore {
    QList<QJsonObject> exchanges;                      // newest first, each with its owner and status
    QHash<QString, QPair<int, QString>> drawnPictures; // file -> colour seed, title
    // JPEG bytes of covers already drawn, filled on first request, so a cover is painted once and
    // then reused.
    QHash<QString, QByteArray> drawn;
    QHash<QString, QPair<QByteArray, QByteArray>> uploaded; // file -> bytes, content type
    // Next swap id, for seeded and posted swaps alike. It starts at 1, which leaves 0, the result
    // of a failed number conversion, matching no swap.
    int nextId = 1;
};

// Keeps "not given" distinct from text in the replies: an empty string becomes JSON null, anything
// else a JSON string.
QJsonValue exchangeTextOrNull(const char *text)
{
    const QString value = QString::fromUtf8(text);
    return value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

// Builds the full record of one table row and registers its cover under the same file name that
// goes into primary_image. The caller appends the result; this function leaves the list itself
// alone.
QJsonObject seedExchange(ExchangeSampleStore &store, const SampleExchange &sample, int ownerId)
{
    const int id = store.nextId++;
    const QString title = QString::fromUtf8(sample.title);
    const QString file = QStringLiteral("swap-%1.jpg").arg(id);
    // Only the recipe is stored here, not a picture. The seed depends on the id alone, so a cover
    // keeps its look between runs: id 1 gives 9, id 2 gives 16.
    store.drawnPictures.insert(file, {id * 7 + 2, title});
    QJsonObject match{{QStringLiteral("wanted_title"), QString::fromUtf8(sample.wanted)},
                      {QStringLiteral("wanted_author_name"), exchangeTextOrNull(sample.wantedAuthor)},
                      {QStringLiteral("wanted_category"), QJsonValue(QJsonValue::Null)},
                      {QStringLiteral("is_flexible"), 1},
                      {QStringLiteral("notes"), QJsonValue(QJsonValue::Null)}};
    // Flags are written as 1 or 0 rather than true or false, and owner_id is kept for the
    // ownership checks; the replies leave it out.
    return {{QStringLiteral("exchange_id"), id},
            {QStringLiteral("owner_id"), ownerId},
            {QStringLiteral("title"), title},
            {QStringLiteral("author_name"), exchangeTextOrNull(sample.author)},
            {QStringLiteral("category"), QString::fromUtf8(sample.category)},
            {QStringLiteral("condition"), QString::fromUtf8(sample.condition)},
            {QStringLiteral("location_city"), QString::fromUtf8(sample.city)},
            {QStringLiteral("location_area"), exchangeTextOrNull(sample.area)},
            {QStringLiteral("language"), QStringLiteral("English")},
            {QStringLiteral("description"),
             QStringLiteral("A well-kept copy, read once. Happy to meet in %1.").arg(QString::fromUtf8(sample.city))},
            {QStringLiteral("primary_image"), kExchangePictures + file},
            {QStringLiteral("status"), QString::fromUtf8(sample.status)},
            {QStringLiteral("is_verified_author"), sample.verifiedAuthor ? 1 : 0},
            {QStringLiteral("matches"), QJsonArray{match}}};
}

void seedExchanges(ExchangeSampleStore &store, int sampleAccountId)
{
    // Rows not owned by the sample account get an owner each, counting up from 101. With nine such
    // rows the ids run to 109. Appending keeps the order of the table, so its first row heads the
    // list.
    int otherOwner = 101;
    for (const SampleExchange &sample : kSampleExchanges)
        store.exchanges.append(seedExchange(store, sample, sample.ownedBySample ? sampleAccountId : otherOwner++));
}

// A list row: what the lists read of a swap.
QJsonObject exchangeRow(const QJsonObject &exchange)
{
    QJsonObject row;
    // Copies a fixed set of keys, so owner_id and matches stay out of the lists. A key the record
    // lacks yields an undefined value, which QJsonObject does not store: posted swaps have no
    // is_verified_author, and neither do their rows.
    for (const char *key : {"exchange_id", "title", "author_name", "category", "location_city", "primary_image",
                            "status", "is_verified_author"})
        row.insert(QLatin1String(key), exchange.value(QLatin1String(key)));
    return row;
}

// Linear search by id, null when nothing matches. The pointer leads into the list itself, so
// changes through it are kept, but it must not be used after the list has grown.
QJsonObject *exchangeById(ExchangeSampleStore &store, int id)
{
    for (QJsonObject &exchange : store.exchanges) {
        if (exchange.value(QLatin1String("exchange_id")).toInt() == id)
            return &exchange;
    }
    return nullptr;
}

// A null account, meaning nobody is signed in, owns nothing, so callers may pass the account on
// unchecked.
bool ownsExchange(const SampleStore::Account *account, const QJsonObject &exchange)
{
    return account && exchange.value(QLatin1String("owner_id")).toInt() == account->id;
}

// Going through QVariant lets a number in the body count as text: 1984 becomes "1984". Missing
// keys, nulls and blanks all come out empty, so a single isEmpty() test covers them.
QString exchangeField(const QJsonObject &body, const char *key)
{
    return body.value(QLatin1String(key)).toVariant().toString().trimmed();
}

// Keeps the photos of a new swap; false when one is no picture data URL.
bool keepExchangePhotos(ExchangeSampleStore &store, int id, const QJsonArray &photos, QString &firstPath)
{
    int index = 0;
    for (const QJsonValue &photo : photos) {
        // A value that is not a string turns into an empty one here and is turned down by the
        // prefix test below.
        const QByteArray url = photo.toString().toLatin1();
        const qsizetype comma = url.indexOf(',');
        // The header before the comma must name an image and end in ";base64". For
        // "data:image/png;base64,AAAA" the comma is at 21 and the 21 characters before it pass
        // both tests.
        if (!url.startsWith("data:image/") || comma < 0 || !url.left(comma).endsWith(";base64"))
            return false;
        // Takes what lies between "data:" and the first semicolon. In the example that semicolon
        // is at 14, so 9 characters from position 5 give "image/png", later sent back as the
        // content type.
        const QByteArray type = url.mid(5, url.indexOf(';') - 5);
        // Strict decoding: a stray character makes the result false instead of being skipped, as
        // the default mode would do.
        const auto decoded =
            QByteArray::fromBase64Encoding(url.mid(comma + 1), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return false;
        // The swap id keeps names apart between swaps and the index within one, counting from 1:
        // the second photo of swap 13 is "upload-13-2".
        const QString file = QStringLiteral("upload-%1-%2").arg(id).arg(++index);
        store.uploaded.insert(file, {decoded.decoded, type});
        // The first photo becomes the cover; later ones are stored but do not replace it.
        if (firstPath.isEmpty())
            firstPath = kExchangePictures + file;
    }
    return true;
}

// Checks the body, stores the photos, then builds the record and puts it in the list. The caller
// has already made sure that someone is signed in. The first check to fail decides the message.
httpkit::HttpReply createExchange(ExchangeSampleStore &store, const SampleStore::Account &account,
                                  const httpkit::HttpRequest &request)
{
    const QJsonObject body = request.json();
    const QJsonArray matches = body.value(QLatin1String("matches")).toArray();
    if (exchangeField(body, "title").isEmpty())
        return fail(QStringLiteral("Title is required"), 422);
    if (exchangeField(body, "category").isEmpty())
        return fail(QStringLiteral("Category is required"), 422);
    // Only the first match has to name a wanted book; further ones are stored without this check.
    if (matches.isEmpty() || exchangeField(matches.first().toObject(), "wanted_title").isEmpty())
        return fail(QStringLiteral("Tell others which book you want in return"), 422);
    // The id is taken before the photos are read because their file names contain it. A photo that
    // fails ends the request with the id already used, so ids can have gaps.
    const int id = store.nextId++;
    QString cover;
    if (!keepExchangePhotos(store, id, body.value(QLatin1String("images_base64")).toArray(), cover))
        return fail(QStringLiteral("A photo could not be read"), 422);
    QJsonObject exchange;
    for (const char *key : {"title", "author_name", "category", "condition", "location_city", "location_area",
                            "language", "description"}) {
        const QString text = exchangeField(body, key);
        exchange.insert(QLatin1String(key), text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text));
    }
    QJsonArray storedMatches;
    for (const QJsonValue &match : matches) {
        QJsonObject stored = match.toObject();
        // Brings the flag to the 1 or 0 form of the seeded swaps. A missing value counts as false
        // and becomes 0.
        stored.insert(QStringLiteral("is_flexible"), stored.value(QLatin1String("is_flexible")).toBool() ? 1 : 0);
        storedMatches.append(stored);
    }
    exchange.insert(QStringLiteral("exchange_id"), id);
    exchange.insert(QStringLiteral("owner_id"), account.id);
    exchange.insert(QStringLiteral("primary_image"), cover.isEmpty() ? QJsonValue(QJsonValue::Null) : cover);
    exchange.insert(QStringLiteral("status"), QStringLiteral("available"));
    exchange.insert(QStringLiteral("matches"), storedMatches);
    // Prepending keeps the list newest first, the order in which both list replies walk it.
    store.exchanges.prepend(exchange);
    return ok({{QStringLiteral("exchange_id"), id}, {QStringLiteral("message"), QStringLiteral("Exchange listed")}});
}

// Works for visitors too, for whom account is null and is_owner false. A cancelled swap is
// answered like an unknown one, even for its owner.
httpkit::HttpReply exchangeDetail(ExchangeSampleStore &store, const SampleStore::Account *account, int id)
{
    const QJsonObject *exchange = exchangeById(store, id);
    if (!exchange || exchange->value(QLatin1String("status")).toString() == QLatin1String("cancelled"))
        return fail(QStringLiteral("Exchange not found"), 404);
    QJsonObject data = *exchange;
    // The owner's id is removed from a copy; the stored record keeps it, and the ownership test
    // below reads it from there.
    data.remove(QStringLiteral("owner_id"));
    return ok({{QStringLiteral("data"), data}, {QStringLiteral("is_owner"), ownsExchange(account, *exchange)}});
}

} // namespace

// Book swaps: the public list, the account's own list, one swap with whether
// the account owns it, new swaps (photos as data: URLs, served back as
// pictures), cancelling and offers. Everything lives until the service stops.
void registerExchangeRoutes(SampleContext &context)
{
    SampleStore &accounts = context.store;
    // The handlers copy this pointer, so the store lives as long as they do, beyond the end of
    // this function. The accounts are captured by reference and must outlive the handlers.
    auto store = std::make_shared<ExchangeSampleStore>();
    const SampleStore::Account *sample = accounts.accountByEmail(QString::fromLatin1(SampleStore::kSampleEmail));
    // Without a sample account the seeded swaps still need an owner, so id 1 stands in.
    seedExchanges(*store, sample ? sample->id : 1);
    const QSize pictureSize = context.options.coverSize;

    context.server.on(QStringLiteral("/api/exchanges.php"), [store, &accounts](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = accounts.signedIn(request);
        const QString action = request.queryValue(QStringLiteral("action"));
        if (request.method == "POST") {
            if (!account)
                return fail(QStringLiteral("Please sign in."), 401);
            // The action comes from the query, not the body. A POST with any other action, or
            // none, is taken as a new swap.
            if (action == QLatin1String("cancel")) {
                QJsonObject *exchange = exchangeById(*store, request.queryValue(QStringLiteral("id")).toInt());
                if (!exchange)
                    return fail(QStringLiteral("Exchange not found"), 404);
                if (!ownsExchange(account, *exchange))
                    return fail(QStringLiteral("Only the owner can cancel this exchange"), 403);
                // The record stays in the list with a new status. Cancelling it again succeeds in
                // the same way.
                exchange->insert(QStringLiteral("status"), QStringLiteral("cancelled"));
                return ok({{QStringLiteral("message"), QStringLiteral("Exchange cancelled")}});
            }
            return createExchange(*store, *account, request);
        }
        // Tested before the id, so this action wins when both are given. Cancelled swaps are
        // included here, unlike in the public list.
        if (action == QLatin1String("my_exchanges")) {
            if (!account)
                return fail(QStringLiteral("Please sign in."), 401);
            QJsonArray rows;
            for (const QJsonObject &exchange : store->exchanges) {
                if (ownsExchange(account, exchange))
                    rows.append(exchangeRow(exchange));
            }
            return ok({{QStringLiteral("data"), rows}});
        }
        // An id that is not a number converts to 0 and ends as not found, rather than falling
        // through to the list.
        if (!request.queryValue(QStringLiteral("id")).isNull())
            return exchangeDetail(*store, account, request.queryValue(QStringLiteral("id")).toInt());
        QJsonArray rows;
        for (const QJsonObject &exchange : store->exchanges) {
            if (exchange.value(QLatin1String("status")).toString() != QLatin1String("cancelled"))
                rows.append(exchangeRow(exchange));
        }
        return ok({{QStringLiteral("data"), rows}});
    });

    // Checks an offer and confirms it, but stores nothing: the swap and its status stay as they
    // were.
    context.server.on(
        QStringLiteral("/api/exchange-offers.php"), [store, &accounts](const httpkit::HttpRequest &request) {
            SampleStore::Account *account = accounts.signedIn(request);
            if (!account)
                return fail(QStringLiteral("Please sign in."), 401);
            const QJsonObject body = request.json();
            // toInt() reads JSON numbers, so an id sent as the string "3" gives 0 and is answered
            // with 404.
            const QJsonObject *exchange = exchangeById(*store, body.value(QLatin1String("exchange_id")).toInt());
            if (!exchange)
                return fail(QStringLiteral("Exchange not found"), 404);
            if (ownsExchange(account, *exchange))
                return fail(QStringLiteral("You cannot make an offer on your own exchange"), 403);
            if (exchangeField(body, "offered_title").isEmpty())
                return fail(QStringLiteral("Name the book you offer"), 422);
            return ok({{QStringLiteral("message"), QStringLiteral("Offer sent to the owner")}});
        });

    context.server.onPrefix(kExchangePictures, [store, pictureSize](const httpkit::HttpRequest &request) {
        const QString file = request.path.mid(kExchangePictures.size());
        // Uploads are looked up first and sent with the type from their data URL. Their "upload-"
        // names cannot clash with the "swap-" names of drawn covers.
        if (const auto uploaded = store->uploaded.constFind(file); uploaded != store->uploaded.cend())
            return httpkit::HttpReply::text(uploaded->first, 200, uploaded->second);
        const auto drawing = store->drawnPictures.constFind(file);
        // Drawn covers need a QGuiApplication. Under a plain QCoreApplication they are reported as
        // missing, while uploads are still served.
        if (drawing == store->drawnPictures.cend() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return fail(QStringLiteral("File not found"), 404);
        // The lookup adds an empty entry on the first request, and the reference lets the drawing
        // fill it in place. If drawing yields nothing, the entry stays empty and the next request
        // tries again.
        QByteArray &bytes = store->drawn[file];
        if (bytes.isEmpty())
            bytes = drawSampleCover(drawing->first, drawing->second, QString(), pictureSize);
        return httpkit::HttpReply::text(bytes, 200, "image/jpeg");
    });
}

} // namespace kiru::sample
