/*
 * Serves the sample catalogue from memory: presales, buyer requests, deals, PDFs and their covers.
 * registerCatalogRoutes() fills one shared CatalogSample, hooks up the presale and cover addresses
 * and returns a function that answers the other actions. Rows hold only the address of a cover;
 * its caption is recorded when the row is made and painted on the first request for it. New
 * requests and deal changes are written into the same lists, so later replies show them. The
 * public lists of presales and buyer requests are answered before sign-in is looked at.
 */
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The catalogue's sample rows: presale campaigns, buyer requests, the
// account's presales, presale orders, uploaded PDFs and deals. Requests and
// deal statuses the app changes live until the service stops.
struct CatalogSample {
    // seedCatalogOwnRows() builds its orders from rows of this list by position, so the order of
    // the seeds matters.
    QList<QJsonObject> presales;
    QList<QJsonObject> buyerRequests;
    QList<QJsonObject> myPresales;
    QList<QJsonObject> presaleOrders;
    QList<QJsonObject> pdfs;
    // An account missing here has not asked for its deals yet; catalogDealsOf() fills them in on
    // first use.
    QHash<int, QList<QJsonObject>> deals;               // by account
    QHash<QString, std::pair<QString, QString>> covers; // key -> (title, author)
    // JPEG bytes under the same keys as covers, filled by captionedCoverReply().
    QHash<QString, QByteArray> drawn;
    // Seeded and posted requests draw from the same counter, so ids do not repeat. The twelve
    // seeds take 100 to 111 and the first posted request gets 112.
    int nextRequestId = 100;
    // Counts across accounts: the first one seeded gets deals 1 to 5, the next 6 to 10.
    int nextDealId = 1;

    // Records the caption for a key and returns the address to put in the row; nothing is painted
    // yet. The address has to start with the prefix registered in registerCatalogRoutes(), and a
    // key used twice would overwrite the first caption.
    QString cover(const QString &key, const QString &title, const QString &author)
    {
        covers.insert(key, {title, author});
        return QStringLiteral("/sample-media/catalog-cover/") + key + QStringLiteral(".jpg");
    }
};

// The prices are JSON values so that a seed can hold a number, text or null. A null price is sent
// as null, while a null presalePrice leaves its key out of the row.
struct PresaleSeed {
    const char *title;
    const char *author;
    const char *category;
    const char *language;
    QJsonValue price;
    QJsonValue presalePrice;
    bool verified;
};

// maxPrice and negotiable are JSON values because the seeds mix types: 1200, "800" or null for the
// price, true or 1 for the flag. An empty city or area means the row has no such key.
struct RequestSeed {
    const char *title;
    const char *author;
    const char *buyer;
    int buyerId;
    const char *category;
    const char *language;
    const char *condition;
    QJsonValue maxPrice;
    const char *city;
    const char *area;
    QJsonValue negotiable;
};

// Has to run before seedCatalogOwnRows(), which reads these rows.
void seedCatalogPresales(CatalogSample &sample)
{
    const PresaleSeed seeds[] = {
        {"የንጋት ኮከብ", "ሀዲስ ዓለማየሁ", "Fiction", "Amharic", 450, QJsonValue(), true},
        {"The Lion of Adwa", "Meron Getachew", "History", "English", QJsonValue(), QStringLiteral("650"), true},
        {"ፍቅር እስከ መቃብር (Collector's Edition)", "ሀዲስ ዓለማየሁ", "Fiction", "Amharic", 1200, QJsonValue(), true},
        {"Coffee &amp; Kings", "Samuel Tesfaye", "History", "English", 0, QJsonValue(), false},
        {"Rain over Gondar", "Hirut Bekele", "Poetry", "English", 380, QJsonValue(), true},
        {"ልጅነት", "ዳኛቸው ወርቁ", "Biography", "Amharic", QJsonValue(), 520, false},
        {"Highland Recipes", "Tsion Alemu", "Cooking", "English", 700, QJsonValue(), false},
        {"Afan Oromo Primer", "Lensa Gudina", "Education", "Afan Oromo", 300, QJsonValue(), true},
        {"The Last Caravan", "Yonas Abebe", "Fiction", "English", 560, QJsonValue(), false},
        {"ትዝታ", "ብርሃኑ ዘሪሁን", "Fiction", "Amharic", 410, QJsonValue(), true},
    };
    // Ids 1 to 10 follow the order of the table and also name the covers, from "presale-1" on. The
    // account's own presales start at 50, clear of these.
    int id = 1;
    for (const PresaleSeed &seed : seeds) {
        const QString title = QString::fromUtf8(seed.title);
        const QString author = QString::fromUtf8(seed.author);
        QJsonObject row{{QStringLiteral("presale_id"), id},
                        {QStringLiteral("title"), title},
                        {QStringLiteral("author_name"), author},
                        {QStringLiteral("category"), QString::fromUtf8(seed.category)},
                        {QStringLiteral("language"), QString::fromUtf8(seed.language)},
                        {QStringLiteral("status"), QStringLiteral("active")},
                        {QStringLiteral("price"), seed.price.isUndefined() ? QJsonValue() : seed.price},
                        {QStringLiteral("expected_publication_date"), QStringLiteral("2027-03-01")},
                        {QStringLiteral("is_verified_author"), seed.verified ? 1 : 0}};
        // Only the second and sixth seeds have a presale price, one as the text "650" and one as
        // the number 520. The other rows lack the key altogether.
        if (!seed.presalePrice.isNull())
            row.insert(QStringLiteral("presale_price"), seed.presalePrice);
        // Cuts the title at the first " (" so that an edition note stays in the row but not on the
        // cover. A title without one is used whole.
        row.insert(QStringLiteral("primary_image"), sample.cover(QStringLiteral("presale-%1").arg(id),
                                                                 title.section(QLatin1String(" ("), 0, 0), author));
        sample.presales.append(row);
        ++id;
    }
}

// No seed has buyer id 1, so the account with that id starts without requests of its own.
void seedCatalogRequests(CatalogSample &sample)
{
    const RequestSeed seeds[] = {
        {"ፍቅር እስከ መቃብር", "ሀዲስ ዓለማየሁ", "Abebe K.", 2, "Fiction", "Amharic", "like_new", 1499.99, "Addis Ababa", "Bole",
         true},
        {"Oromay", "Bealu Girma", "Hana T.", 3, "Fiction", "Amharic", "good", QStringLiteral("800"), "Addis Ababa",
         "Piassa", 1},
        {"A History of Ethiopia", "Harold Marcus", "Dawit M.", 4, "History", "English", "any", 1200, "Bahir Dar", "",
         false},
        {"Things Fall Apart", "Chinua Achebe", "Selam G.", 5, "Fiction", "English", "acceptable", QJsonValue(),
         "Hawassa", "Piazza", true},
        {"ከአድማስ ባሻገር", "በዓሉ ግርማ", "Mekdes A.", 6, "Fiction", "Amharic", "new", 650, "Gondar", "", true},
        {"Sapiens", "Yuval Noah Harari", "Yared B.", 0, "Science", "English", "good", 900, "Adama", "", false},
        {"The Beautiful Things That Heaven Bears", "Dinaw Mengestu", "Liya F.", 8, "Fiction", "English", "like_new",
         700, "", "Kazanchis", true},
        {"Afan Oromo Dictionary", "Tilahun Gamta", "Chala D.", 9, "Reference", "Afan Oromo", "any", 1000, "Jimma", "",
         true},
        {"ዴርቶጋዳ", "ይስማዕከ ወርቁ", "Saba Y.", 10, "Fiction", "Amharic", "good", 500, "Mekelle", "Ayder", false},
        {"Beneath the Lion's Gaze", "Maaza Mengiste", "Kidus W.", 11, "Fiction", "English", "poor", 350, "Dire Dawa",
         "", true},
        {"Tobiya", "Afawarq Gabra Iyasus", "Ruth N.", 12, "Classics", "Amharic", "any", 2500, "Addis Ababa",
         "Arat Kilo", true},
        {"Notes from the Hyena's Belly", "Nega Mezlekia", "Bereket S.", 13, "Memoir", "English", "good", 600, "Harar",
         "", false},
    };
    for (const RequestSeed &seed : seeds) {
        const QString title = QString::fromUtf8(seed.title);
        const QString author = QString::fromUtf8(seed.author);
        // Takes ids from the shared counter, so requests posted later carry on from the last seed.
        const int id = sample.nextRequestId++;
        QJsonObject row{{QStringLiteral("request_id"), id},
                        {QStringLiteral("title"), title},
                        {QStringLiteral("author_name"), author},
                        {QStringLiteral("buyer_name"), QString::fromUtf8(seed.buyer)},
                        {QStringLiteral("buyer_id"), seed.buyerId},
                        {QStringLiteral("category"), QString::fromUtf8(seed.category)},
                        {QStringLiteral("language"), QString::fromUtf8(seed.language)},
                        {QStringLiteral("condition_preference"), QString::fromUtf8(seed.condition)},
                        {QStringLiteral("max_price"), seed.maxPrice.isUndefined() ? QJsonValue() : seed.maxPrice},
                        {QStringLiteral("is_negotiable"), seed.negotiable},
                        {QStringLiteral("expires_days"), 30},
                        {QStringLiteral("status"), QStringLiteral("open")},
                        {QStringLiteral("description"), QStringLiteral("Any printing is fine; a clean copy please.")}};
        // Tests the first character: an empty C string starts with its terminator, and then the
        // key is left out rather than sent empty.
        if (*seed.city)
            row.insert(QStringLiteral("location_city"), QString::fromUtf8(seed.city));
        if (*seed.area)
            row.insert(QStringLiteral("location_area"), QString::fromUtf8(seed.area));
        row.insert(QStringLiteral("cover_url"), sample.cover(QStringLiteral("request-%1").arg(id), title, author));
        sample.buyerRequests.append(row);
    }
}

// Adds the account's presales, the presale orders and the PDFs. These lists are not split by
// account, so whoever signs in sees the same rows.
void seedCatalogOwnRows(CatalogSample &sample)
{
    const char *const statuses[] = {"active", "pending", "draft", "approved", "rejected"};
    const char *const titles[] = {"Letters from Lalibela", "የቡና ቤት ወጎች", "Sky over Simien", "Market Day",
                                  "The Tej Maker"};
    // Walks statuses and titles side by side, so both need five entries. Ids run from 50 to 54 and
    // presale prices from 300 to 500 in steps of 50.
    for (int i = 0; i < 5; ++i) {
        const QString title = QString::fromUtf8(titles[i]);
        sample.myPresales.append(
            {{QStringLiteral("presale_id"), 50 + i},
             {QStringLiteral("title"), title},
             {QStringLiteral("author_name"), QStringLiteral("Sample Reader")},
             {QStringLiteral("category"), i % 2 ? QStringLiteral("Poetry") : QStringLiteral("Fiction")},
             {QStringLiteral("status"), QString::fromLatin1(statuses[i])},
             {QStringLiteral("presale_price"), 300 + 50 * i},
             {QStringLiteral("edition"), QStringLiteral("1")},
             {QStringLiteral("primary_image"),
              sample.cover(QStringLiteral("mine-%1").arg(i), title, QStringLiteral("Sample Reader"))}});
    }
    const char *const payments[] = {"paid", "pending", "cancelled", "refunded", "paid"};
    for (int i = 0; i < 5; ++i) {
        // Takes presales 0, 2, 4, 6 and 8, so at least nine must exist. The reference stays valid
        // because the loop appends to another list.
        const QJsonObject &presale = sample.presales.at(i * 2);
        const int quantity = 1 + i % 2;
        // 450 stands in for a price that is not a number. The five rows picked here all have one:
        // the second order is 2 copies at 1200, so its total is 2400.
        const double unit = presale.value(QLatin1String("price")).toDouble(450);
        sample.presaleOrders.append(
            {{QStringLiteral("order_id"), 700 + i},
             {QStringLiteral("presale_id"), presale.value(QLatin1String("presale_id"))},
             {QStringLiteral("book_title"), presale.value(QLatin1String("title"))},
             {QStringLiteral("author_name"), presale.value(QLatin1String("author_name"))},
             {QStringLiteral("primary_image"), presale.value(QLatin1String("primary_image"))},
             {QStringLiteral("quantity"), quantity},
             {QStringLiteral("unit_price"), unit},
             {QStringLiteral("price"), unit * quantity},
             {QStringLiteral("total_amount"), unit * quantity},
             {QStringLiteral("payment_status"), QString::fromLatin1(payments[i])},
             {QStringLiteral("status"), QString::fromLatin1(payments[i])},
             {QStringLiteral("category"), presale.value(QLatin1String("category"))},
             {QStringLiteral("created_at"), QStringLiteral("2026-11-%1 10:00:00").arg(10 + i)}});
    }
    const char *const pdfTitles[] = {"Amharic Grammar Notes",   "ስነ ግጥም መድበል",
                                     "Grade 12 Physics Review", "Short Stories of Addis",
                                     "Business Plan Handbook",  "Tigrinya Reader"};
    const char *const pdfLanguages[] = {"Amharic", "Amharic", "English", "English", "English", "Tigrinya"};
    const char *const pdfCategories[] = {"Education", "Poetry", "Education", "Fiction", "Business", "Education"};
    // The three PDF tables are read by the same index and need six entries each.
    for (int i = 0; i < 6; ++i) {
        const QString title = QString::fromUtf8(pdfTitles[i]);
        // The last PDF has resource id 0, the others 30 to 34. The first and fourth are free; the
        // rest cost 120 + 40 * i, so the second costs 160.
        QJsonObject row{{QStringLiteral("resource_id"), i == 5 ? 0 : 30 + i},
                        {QStringLiteral("title"), title},
                        {QStringLiteral("author_name"), QStringLiteral("Sample Reader")},
                        {QStringLiteral("category"), QString::fromLatin1(pdfCategories[i])},
                        {QStringLiteral("language"), QString::fromLatin1(pdfLanguages[i])},
                        {QStringLiteral("price"), i % 3 == 0 ? 0 : 120 + 40 * i},
                        {QStringLiteral("status"), i == 4 ? QStringLiteral("pending") : QStringLiteral("approved")}};
        // The word PDF takes the author's place on the cover, while the row itself names the
        // author.
        row.insert(QStringLiteral("cover_image"),
                   sample.cover(QStringLiteral("pdf-%1").arg(i), title, QStringLiteral("PDF")));
        sample.pdfs.append(row);
    }
}

// Returns the account's own list by reference, so changes made through it last. Use the reference
// at once: seeding another account inserts into the hash and may move the lists.
QList<QJsonObject> &catalogDealsOf(CatalogSample &sample, const SampleStore::Account &account)
{
    auto it = sample.deals.find(account.id);
    if (it != sample.deals.end())
        return it.value();
    // The name is copied into the deals when they are seeded; a later change of the account's name
    // does not reach them.
    const QString me = account.user.value(QLatin1String("full_name")).toString();
    // With selling true the account is the seller and the other person the buyer; false swaps
    // them. A bookId of 0 means the deal has no book_id key.
    const struct {
        const char *title;
        int bookId;
        const char *other;
        bool selling;
        const char *status;
    } seeds[] = {
        {"Fikir Eske Mekabir", 1, "Abebe K.", true, "pending"}, {"Oromay", 2, "Hana T.", false, "agreed"},
        {"ከአድማስ ባሻገር", 0, "Mekdes A.", true, "Completed"},      {"Tobiya", 4, "Ruth N.", false, "completed"},
        {"Sapiens", 5, "Yared B.", true, "cancelled"},
    };
    QList<QJsonObject> deals;
    for (const auto &seed : seeds) {
        const QString other = QString::fromUtf8(seed.other);
        // The id is used up here, once per account and deal, which is why an account must not be
        // seeded twice.
        QJsonObject deal{{QStringLiteral("deal_id"), sample.nextDealId++},
                         {QStringLiteral("book_title"), QString::fromUtf8(seed.title)},
                         {QStringLiteral("status"), QString::fromLatin1(seed.status)},
                         {QStringLiteral("seller_name"), seed.selling ? me : other},
                         {QStringLiteral("buyer_name"), seed.selling ? other : me}};
        if (seed.bookId > 0)
            deal.insert(QStringLiteral("book_id"), seed.bookId);
        deals.append(deal);
    }
    // insert() returns an iterator to the stored list, so the caller gets the one in the hash and
    // not the local copy.
    return sample.deals.insert(account.id, deals).value();
}

QJsonArray catalogArray(const QList<QJsonObject> &rows)
{
    QJsonArray items;
    for (const QJsonObject &row : rows)
        items.append(row);
    return items;
}

// No rows still give an "items" key, with an empty array.
httpkit::HttpReply catalogItemsReply(const QList<QJsonObject> &rows)
{
    return ok({{QStringLiteral("items"), catalogArray(rows)}});
}

// Both checks come before anything is changed, so a refused request uses up no id and records no
// cover.
httpkit::HttpReply createCatalogBuyerRequest(CatalogSample &sample, const SampleStore::Account &account,
                                             const httpkit::HttpRequest &request)
{
    const QJsonObject body = request.json();
    // Trimming makes a title of blanks count as missing. The trimmed text is used for the cover;
    // the row keeps the title as it was sent.
    const QString title = body.value(QLatin1String("title")).toString().trimmed();
    if (title.isEmpty())
        return fail(QStringLiteral("Book title is required"));
    const double maxPrice = body.value(QLatin1String("max_price")).toDouble();
    if (!(maxPrice > 0))
        return fail(QStringLiteral("Maximum price must be greater than 0"));
    const int id = sample.nextRequestId++;
    // Starts from the whole body, so optional fields such as city or condition pass through
    // unchanged. The inserts below come afterwards so that id, buyer, status and cover replace
    // whatever the body held under those names.
    QJsonObject row = body;
    row.insert(QStringLiteral("request_id"), id);
    row.insert(QStringLiteral("buyer_id"), account.id);
    row.insert(QStringLiteral("buyer_name"), account.user.value(QLatin1String("full_name")));
    row.insert(QStringLiteral("status"), QStringLiteral("open"));
    row.insert(QStringLiteral("cover_url"), sample.cover(QStringLiteral("request-%1").arg(id), title,
                                                         body.value(QLatin1String("author_name")).toString()));
    // Goes to the front so that the newest request is listed first; the seeds stay in table order
    // behind it.
    sample.buyerRequests.prepend(row);
    return ok({{QStringLiteral("message"), QStringLiteral("Request posted")}, {QStringLiteral("request_id"), id}});
}

// Searches only the signed-in account's deals, so the id of another account's deal ends in the
// same 404 as an unknown one.
httpkit::HttpReply updateCatalogDeal(CatalogSample &sample, const SampleStore::Account &account,
                                     const httpkit::HttpRequest &request)
{
    const QJsonObject body = request.json();
    const QString status = body.value(QLatin1String("status")).toString();
    // A deal can only be moved to one of these two end states; "pending" and "agreed" exist just
    // as seeded starting points.
    if (status != QLatin1String("completed") && status != QLatin1String("cancelled"))
        return fail(QStringLiteral("Invalid status"));
    // A missing or non-numeric id reads as 0, which matches nothing because deal ids start at 1.
    const int dealId = body.value(QLatin1String("deal_id")).toInt();
    // The loop variable is a reference, so the insert below changes the stored deal. A copy would
    // be lost after the reply.
    for (QJsonObject &deal : catalogDealsOf(sample, account)) {
        if (deal.value(QLatin1String("deal_id")).toInt() != dealId)
            continue;
        const QString current = deal.value(QLatin1String("status")).toString();
        // Of the first account's deals, 1 and 2 can still be closed, while 4 and 5 are refused
        // here.
        if (current == QLatin1String("completed") || current == QLatin1String("cancelled"))
            return fail(QStringLiteral("This deal is already closed."));
        deal.insert(QStringLiteral("status"), status);
        return ok({{QStringLiteral("message"), QStringLiteral("Deal updated")}});
    }
    return fail(QStringLiteral("Deal not found"), 404);
}

// An empty result means the action is not one of these, which leaves the caller free to answer it
// some other way. That is different from a reply reporting an error.
std::optional<httpkit::HttpReply> catalogPageAction(CatalogSample &sample, SampleStore &store,
                                                    const httpkit::HttpRequest &request)
{
    const QString action = request.queryValue(QStringLiteral("action"));
    const bool mine = request.queryValue(QStringLiteral("mine")) == QLatin1String("1");
    // Lists the actions that need an account. A new one has to be added here and also given its
    // own branch below, because whatever is left over at the end is taken for update_deal_status.
    const bool own = action == QLatin1String("my_pdf") || action == QLatin1String("create_buyer_request") ||
                     action == QLatin1String("deals") || action == QLatin1String("update_deal_status") ||
                     (action == QLatin1String("buyer_requests") && mine);
    // The full list is public, so it is answered before the account is looked up. Only the exact
    // value "1" for mine asks for the account's own requests.
    if (action == QLatin1String("buyer_requests") && !mine)
        return catalogItemsReply(sample.buyerRequests);
    // Unknown actions leave before the sign-in check; otherwise they would get a 401 instead of
    // being passed on.
    if (!own)
        return std::nullopt;
    SampleStore::Account *account = store.signedIn(request);
    if (!account)
        return fail(QStringLiteral("Unauthorized"), 401);
    if (action == QLatin1String("buyer_requests")) {
        QList<QJsonObject> rows;
        // Matches by buyer id, so requests the account posts show up here at once, newest first.
        for (const QJsonObject &row : sample.buyerRequests) {
            if (row.value(QLatin1String("buyer_id")).toInt() == account->id)
                rows.append(row);
        }
        return catalogItemsReply(rows);
    }
    if (action == QLatin1String("my_pdf"))
        return catalogItemsReply(sample.pdfs);
    if (action == QLatin1String("create_buyer_request"))
        return createCatalogBuyerRequest(sample, *account, request);
    if (action == QLatin1String("deals"))
        return catalogItemsReply(catalogDealsOf(sample, *account));
    // The only action in the list above that has not returned by now is update_deal_status.
    return updateCatalogDeal(sample, *account, request);
}

} // namespace

// The server's handlers and the returned function all work on the same CatalogSample. They keep a
// reference to the store, which therefore has to outlive them.
SharedPathActions registerCatalogRoutes(SampleContext &context, PresaleSampleActions presaleActions)
{
    SampleStore &store = context.store;
    // Shared ownership keeps the rows alive after this function returns, for as long as one of the
    // three lambdas that captured them exists.
    auto sample = std::make_shared<CatalogSample>();
    // Presales come first because the orders made by the third call are built from them.
    seedCatalogPresales(*sample);
    seedCatalogRequests(*sample);
    seedCatalogOwnRows(*sample);

    context.server.on(QStringLiteral("/api/presale-api.php"), [&store, sample,
                                                               presaleActions](const httpkit::HttpRequest &request) {
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action == QLatin1String("presales"))
            return catalogItemsReply(sample->presales);
        // The hook may be empty. If set, it sees each action except "presales" and is given the
        // lists themselves; when it returns nothing, the built-in handling goes on. It runs ahead
        // of the sign-in check below, which therefore does not cover the actions it answers.
        if (presaleActions) {
            if (std::optional<httpkit::HttpReply> reply =
                    presaleActions(request, sample->presales, sample->presaleOrders, sample->myPresales))
                return *reply;
        }
        // Unknown actions are refused before sign-in is checked, so they get this message whether
        // or not someone is signed in.
        if (action != QLatin1String("my_presales") && action != QLatin1String("my_presale_orders"))
            return fail(QStringLiteral("Unknown action"));
        if (!store.signedIn(request))
            return fail(QStringLiteral("Unauthorized"), 401);
        // Just two actions can get this far, so whatever is not my_presales is my_presale_orders.
        return catalogItemsReply(action == QLatin1String("my_presales") ? sample->myPresales : sample->presaleOrders);
    });

    // Copied into the cover handler below, so the handler does not depend on the context object
    // staying alive.
    const QSize coverSize = context.options.coverSize;
    // One address per picture: the image cache keys pictures by their path.
    const QString coverPrefix = QStringLiteral("/sample-media/catalog-cover/");
    // Whatever follows the prefix, less its extension, is the key that CatalogSample::cover()
    // stored. For "presale-1.jpg" that is "presale-1"; the picture is drawn once into the shared
    // cache.
    context.server.onPrefix(coverPrefix, [sample, coverSize, coverPrefix](const httpkit::HttpRequest &request) {
        return captionedCoverReply(request, coverPrefix, sample->covers, sample->drawn, coverSize);
    });

    return [sample, &store](const httpkit::HttpRequest &request) { return catalogPageAction(*sample, store, request); };
}

} // namespace kiru::sample
