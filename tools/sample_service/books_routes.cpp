/*
 * Serves a sample book market: a listing search with pages, book details, expressing interest,
 * images, and the tools of a signed-in seller. The handlers share one BooksSampleData, so a
 * listing created, edited or marked sold by its seller shows that way in the next search or
 * details reply. A search filters the listings, orders the matches and only then cuts out the
 * page. Interest shown by accounts is kept in the SampleStore, while the buyers a seller sees come
 * from a separate list that is filled once at registration. The handlers refer to the store, so it
 * must outlive them.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <memory>
#include <random>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

using Listing = BooksSampleData::Listing;

// Listing values may be text, numbers or null; this gives text for each of them, with null or an
// absent key as empty text. The filters can then compare without caring about the stored type.
QString field(const Listing &listing, const char *key)
{
    const QJsonValue value = listing.json.value(QLatin1String(key));
    return value.isString() ? value.toString() : value.toVariant().toString();
}

bool flagSet(const httpkit::HttpRequest &request, const char *key)
{
    // Only exactly "1" switches a filter on; "true" does not, unlike in formFlag.
    return request.queryValue(QLatin1String(key)) == QLatin1String("1");
}

double priceOf(const Listing &listing)
{
    // A price that is absent or not a number counts as 0, both in the price filters and in the
    // sorting.
    return field(listing, "price").toDouble();
}

// The listing search: filters, then the order (a seeded shuffle when the
// user asked for no order), then the page.
bool matches(const Listing &listing, const httpkit::HttpRequest &request)
{
    // Trimmed, so a search of blanks filters nothing out.
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    if (!search.isEmpty()) {
        // The fields are joined with spaces, so a search can run across two of them: "oromay
        // bealu" finds the title Oromay by Bealu Girma.
        const QString haystack = field(listing, "title") + QLatin1Char(' ') + field(listing, "author_name") +
                                 QLatin1Char(' ') + field(listing, "category") + QLatin1Char(' ') +
                                 field(listing, "description");
        if (!haystack.contains(search, Qt::CaseInsensitive))
            return false;
    }
    // Category and city must match as a whole, apart from case, while part of a name is enough for
    // the author.
    const QString category = request.queryValue(QStringLiteral("category"));
    if (!category.isEmpty() && field(listing, "category").compare(category, Qt::CaseInsensitive) != 0)
        return false;
    const QString author = request.queryValue(QStringLiteral("author"));
    if (!author.isEmpty() && !field(listing, "author_name").contains(author, Qt::CaseInsensitive))
        return false;
    const QString city = request.queryValue(QStringLiteral("city"));
    if (!city.isEmpty() && field(listing, "location_city").compare(city, Qt::CaseInsensitive) != 0)
        return false;
    // Absent or unreadable numbers turn into 0, and 0 means no filter here and in the number
    // filters below.
    const int sellerId = request.queryValue(QStringLiteral("seller_id")).toInt();
    if (sellerId > 0 && listing.json.value(QLatin1String("seller_id")).toInt() != sellerId)
        return false;
    // Lets a page ask for other books without getting the one it already shows.
    const int excludeId = request.queryValue(QStringLiteral("exclude_id")).toInt();
    if (excludeId > 0 && listing.json.value(QLatin1String("book_id")).toInt() == excludeId)
        return false;
    // is_featured has to be a JSON boolean and is_rare a JSON number; another type reads as false
    // or 0 and fails its filter.
    if (flagSet(request, "featured") && !listing.json.value(QLatin1String("is_featured")).toBool())
        return false;
    if (flagSet(request, "rare") && listing.json.value(QLatin1String("is_rare")).toInt() == 0)
        return false;
    const int edition = request.queryValue(QStringLiteral("edition")).toInt();
    // The stored edition has to be a plain number: "2" matches edition=2, but "2nd" reads as 0 and
    // does not.
    if (edition > 0 && field(listing, "edition").toInt() != edition)
        return false;
    const double minPrice = request.queryValue(QStringLiteral("min_price")).toDouble();
    // Both price limits are inclusive. A listing without a price counts as 0, so a minimum drops
    // it and a maximum keeps it.
    if (minPrice > 0 && priceOf(listing) < minPrice)
        return false;
    const double maxPrice = request.queryValue(QStringLiteral("max_price")).toDouble();
    if (maxPrice > 0 && priceOf(listing) > maxPrice)
        return false;
    return true;
}

void order(QList<const Listing *> &found, const httpkit::HttpRequest &request)
{
    // Newest first is the fallback: for an unknown sort name, for a search without a sort, and
    // when the seed is absent, 0 or unreadable.
    const QString sort = request.queryValue(QStringLiteral("sort"));
    // Stable, so listings with equal keys keep their stored order and do not change places between
    // pages.
    const auto by = [&found](auto key) { std::stable_sort(found.begin(), found.end(), key); };
    if (sort == QLatin1String("oldest"))
        by([](const Listing *a, const Listing *b) { return a->createdAt < b->createdAt; });
    else if (sort == QLatin1String("price_low"))
        by([](const Listing *a, const Listing *b) { return priceOf(*a) < priceOf(*b); });
    else if (sort == QLatin1String("price_high"))
        by([](const Listing *a, const Listing *b) { return priceOf(*a) > priceOf(*b); });
    else if (sort == QLatin1String("views"))
        by([](const Listing *a, const Listing *b) { return a->views > b->views; });
    else if (sort.isEmpty() && request.queryValue(QStringLiteral("search")).isEmpty() &&
             request.queryValue(QStringLiteral("seed")).toUInt() > 0) {
        // The same seed gives the same order on every page of one search.
        std::mt19937 random(request.queryValue(QStringLiteral("seed")).toUInt());
        // The shuffle starts from the matches in their stored order, so a seed repeats its result
        // only while the matches stay the same. A listing added between two page requests can move
        // all the others.
        std::shuffle(found.begin(), found.end(), random);
    } else {
        by([](const Listing *a, const Listing *b) { return a->createdAt > b->createdAt; });
    }
}

// Contact details go only to signed-in readers.
QJsonObject visibleListing(const Listing &listing, bool signedIn)
{
    // Works on a copy, so removing the keys leaves the stored listing whole for signed-in readers.
    QJsonObject json = listing.json;
    if (!signedIn) {
        json.remove(QStringLiteral("seller_phone"));
        json.remove(QStringLiteral("seller_email"));
        json.remove(QStringLiteral("seller_address"));
    }
    return json;
}

// The two sample readers who have shown interest in the sample account's
// listings.
struct SampleBuyer {
    int id;
    const char *name;
    const char *city;
    // Empty means no number; interested_buyers then sends null.
    const char *phone;
};
constexpr SampleBuyer kSampleBuyers[] = {
    {201, "Meron Bekele", "Addis Ababa", "+251 911 223 344"},
    {202, "Yonas Haile", "Adama", ""},
};

// Links one sample buyer to one book by their ids. The names and titles are looked up for each
// reply, so an edited title shows at once.
struct BuyerInterest {
    int interestId;
    int buyerId;
    int bookId;
};

const SampleBuyer *sampleBuyer(int id)
{
    for (const SampleBuyer &buyer : kSampleBuyers) {
        if (buyer.id == id)
            return &buyer;
    }
    // Callers must test for null, which stands for an id not in the table.
    return nullptr;
}

int sellerOf(const Listing &listing)
{
    // 0 when the listing has no numeric seller_id.
    return listing.json.value(QLatin1String("seller_id")).toInt();
}

// A value of the listing form, sent as JSON or as a multipart field.
bool isMultipart(const httpkit::HttpRequest &request)
{
    // Tests only the start, because the subtype and the boundary follow it in the header.
    return request.header("content-type").startsWith("multipart/");
}

// Hides the two request formats from the form readers below, which see one value per key either
// way.
QJsonValue formValue(const httpkit::HttpRequest &request, const QString &key)
{
    if (isMultipart(request)) {
        for (const httpkit::MultipartPart &part : request.parts()) {
            // A part with a filename is an upload, not a form value. If a name is repeated, its
            // first plain part wins.
            if (part.name == key && part.filename.isEmpty())
                return QString::fromUtf8(part.content);
        }
        // The same answer that a JSON body gives for an absent key, so callers need to handle just
        // one kind of absence.
        return QJsonValue(QJsonValue::Undefined);
    }
    return request.json().value(key);
}

// Brings both formats to the same text: the JSON number 350 and the multipart text " 350 " both
// become "350", and an absent value becomes empty.
QString formText(const httpkit::HttpRequest &request, const QString &key)
{
    const QJsonValue value = formValue(request, key);
    return value.isString() ? value.toString().trimmed() : value.toVariant().toString();
}

bool formFlag(const httpkit::HttpRequest &request, const QString &key)
{
    const QJsonValue value = formValue(request, key);
    // Only JSON can carry a real boolean. Everything else goes through its text, so 1, "1" and
    // "True" are on, and an absent value is off.
    if (value.isBool())
        return value.toBool();
    const QString text = formText(request, key).toLower();
    return text == QLatin1String("1") || text == QLatin1String("true");
}

QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Copies the form's values onto a listing and keeps its uploaded photos.
void applyListingForm(const httpkit::HttpRequest &request, BooksSampleData &data, int id, QJsonObject &json)
{
    // Each of these keys is overwritten, and one the form leaves out becomes null. An update must
    // therefore send the whole form: sending only a price would clear the title and the rest.
    for (const char *key : {"title", "author_name", "category", "condition", "location_city", "location_area",
                            "language", "description", "edition", "publication_year"}) {
        const QString name = QLatin1String(key);
        json.insert(name, textOrNull(formText(request, name)));
    }
    const int authorId = formText(request, QStringLiteral("author_id")).toInt();
    // Null marks a listing with no linked author; 0, negative and unreadable ids all end up so.
    json.insert(QStringLiteral("author_id"), authorId > 0 ? QJsonValue(authorId) : QJsonValue(QJsonValue::Null));
    // Stored as text with two decimals: 350 becomes "350.00", and an empty or unreadable price
    // "0.00". priceOf turns it back into a number.
    const QString price = formText(request, QStringLiteral("price"));
    json.insert(QStringLiteral("price"),
                price.isEmpty() ? QStringLiteral("0.00") : QString::number(price.toDouble(), 'f', 2));
    // Stored as the text "1" or "0", whereas author_is_translator just below is a real boolean.
    // Readers of the listing must expect both forms.
    json.insert(QStringLiteral("is_negotiable"),
                formFlag(request, QStringLiteral("is_negotiable")) ? QStringLiteral("1") : QStringLiteral("0"));
    json.insert(QStringLiteral("author_is_translator"), formFlag(request, QStringLiteral("author_is_translator")));
    // A JSON body carries no files, so the photos stay as they were.
    if (!isMultipart(request))
        return;
    QJsonArray images = json.value(QLatin1String("images")).toArray();
    for (const httpkit::MultipartPart &part : request.parts()) {
        // Browsers send a part with an empty filename when no file was chosen, so such a part must
        // not become a photo.
        if (part.name != QLatin1String("images[]") || part.filename.isEmpty() || part.content.isEmpty())
            continue;
        // Numbered on from the photos already there: a listing with two gets photo-3.jpg next, so
        // later uploads do not reuse the earlier numbers.
        const QString file = QStringLiteral("books/%1/photo-%2.jpg").arg(id).arg(images.size() + 1);
        // The bytes are stored under the bare name, while the listing's path has "uploads/" in
        // front of it.
        data.addPhoto(file, part.content);
        images.append(QJsonObject{{QStringLiteral("image_path"), QStringLiteral("uploads/") + file}});
    }
    // toArray gave a copy, so the longer list has to be put back.
    json.insert(QStringLiteral("images"), images);
    // Only a null main image is filled in. A new listing takes its first photo, and photos added
    // later leave the main image alone.
    if (json.value(QLatin1String("primary_image")).isNull() && !images.isEmpty())
        json.insert(QStringLiteral("primary_image"), images.first().toObject().value(QLatin1String("image_path")));
}

// The short row shared by the seller's own listings and the interests list. It leaves out the
// contact details, which visibleListing guards elsewhere.
QJsonObject sellerRow(const Listing &listing)
{
    return {{QStringLiteral("book_id"), listing.json.value(QLatin1String("book_id"))},
            {QStringLiteral("title"), listing.json.value(QLatin1String("title"))},
            {QStringLiteral("author_name"), listing.json.value(QLatin1String("author_name"))},
            {QStringLiteral("seller_name"), listing.json.value(QLatin1String("seller_name"))},
            {QStringLiteral("status"), listing.json.value(QLatin1String("status"))},
            {QStringLiteral("primary_image"), listing.json.value(QLatin1String("primary_image"))}};
}

// The seller's tools for the signed-in account: its listings, the interest
// of the two sample buyers in them, its own interests, and saving listings.
void registerSellerBooksRoutes(SampleContext &context, const std::shared_ptr<BooksSampleData> &data)
{
    SampleStore &store = context.store;
    // Filled below and then only read; express-interest writes to the store instead and does not
    // add to this list.
    auto interests = std::make_shared<QList<BuyerInterest>>();
    QList<int> own;
    QList<int> others;
    // Seller 1 is the sample account here. Its listings get the sample buyers, and the other
    // listings supply its own interests.
    for (const Listing &listing : data->listings())
        (sellerOf(listing) == 1 ? own : others).append(listing.json.value(QLatin1String("book_id")).toInt());
    // The first buyer likes each of the first three own listings, the second skips the middle one.
    // With three or more listings that makes five interests, numbered 1 to 5; with fewer, the loop
    // stops early.
    for (int i = 0; i < std::min<qsizetype>(3, own.size()); ++i) {
        interests->append({int(interests->size()) + 1, kSampleBuyers[0].id, own[i]});
        if (i != 1)
            interests->append({int(interests->size()) + 1, kSampleBuyers[1].id, own[i]});
    }
    // Gives account 1 up to two interests of its own, so that its list starts with something to
    // show or remove.
    for (int i = 0; i < std::min<qsizetype>(2, others.size()); ++i)
        store.addInterest(1, others[i]);

    context.server.on(
        QStringLiteral("/api/seller-books-api.php"), [data, interests, &store](const httpkit::HttpRequest &request) {
            // Checked before the action is read, so every seller action needs a signed-in account.
            SampleStore::Account *account = store.signedIn(request);
            if (!account)
                return fail(QStringLiteral("Please sign in."), 401);
            const int me = account->id;
            const QString action = request.queryValue(QStringLiteral("action"));
            // Gives null both for an unknown id and for someone else's listing, so the reply does
            // not tell the two apart. The pointer leads to the stored listing, and changes made
            // through it last.
            const auto owned = [&data, me](int id) -> Listing * {
                Listing *listing = data->listing(id);
                return listing && sellerOf(*listing) == me ? listing : nullptr;
            };
            // Counts the seeded buyers of one book; the interests kept in the store are not part
            // of it.
            const auto buyersOf = [&interests](int bookId) {
                return std::count_if(interests->cbegin(), interests->cend(),
                                     [bookId](const BuyerInterest &interest) { return interest.bookId == bookId; });
            };
            if (action == QLatin1String("my")) {
                QJsonArray items;
                // Runs from the end of the list, so later entries come first.
                for (qsizetype i = data->listings().size() - 1; i >= 0; --i) {
                    const Listing &listing = data->listings().at(i);
                    if (sellerOf(listing) != me)
                        continue;
                    QJsonObject row = sellerRow(listing);
                    row.insert(QStringLiteral("interest_count"),
                               int(buyersOf(listing.json.value(QLatin1String("book_id")).toInt())));
                    items.append(row);
                }
                return ok({{QStringLiteral("items"), items}});
            }
            if (action == QLatin1String("mark_sold")) {
                // Going through a variant accepts the id as a number or as text, 12 as well as
                // "12".
                Listing *listing = owned(request.json().value(QLatin1String("book_id")).toVariant().toInt());
                if (!listing)
                    return fail(QStringLiteral("Listing not found"), 404);
                // Only the status changes. The listing stays in the search, which does not look at
                // the status, and a later update leaves "sold" in place.
                listing->json.insert(QStringLiteral("status"), QStringLiteral("sold"));
                return ok({{QStringLiteral("message"), QStringLiteral("Marked as sold")}});
            }
            if (action == QLatin1String("interests")) {
                QJsonArray items;
                for (int bookId : store.interestsOf(me)) {
                    // An interest whose listing can't be found is passed over instead of failing
                    // the whole list.
                    if (const Listing *listing = data->listing(bookId))
                        items.append(sellerRow(*listing));
                }
                return ok({{QStringLiteral("items"), items}});
            }
            if (action == QLatin1String("remove_interest")) {
                if (!store.removeInterest(me, request.json().value(QLatin1String("book_id")).toVariant().toInt()))
                    return fail(QStringLiteral("Interest not found"), 404);
                return ok();
            }
            if (action == QLatin1String("interested_buyers")) {
                // An absent book_id reads as 0, which means the buyers of all the seller's
                // listings.
                const int only = request.queryValue(QStringLiteral("book_id")).toInt();
                QJsonArray items;
                for (const BuyerInterest &interest : *interests) {
                    // The seeded interests lie on listings of seller 1, so the ownership test
                    // gives other accounts an empty list.
                    const Listing *listing = owned(interest.bookId);
                    const SampleBuyer *buyer = sampleBuyer(interest.buyerId);
                    if (!listing || !buyer || (only > 0 && interest.bookId != only))
                        continue;
                    items.append(QJsonObject{
                        {QStringLiteral("interest_id"), interest.interestId},
                        {QStringLiteral("book_id"), interest.bookId},
                        {QStringLiteral("buyer_id"), buyer->id},
                        {QStringLiteral("title"), listing->json.value(QLatin1String("title"))},
                        {QStringLiteral("buyer_name"), QString::fromUtf8(buyer->name)},
                        {QStringLiteral("buyer_city"), QString::fromUtf8(buyer->city)},
                        {QStringLiteral("buyer_phone"), textOrNull(QString::fromUtf8(buyer->phone))},
                    });
                }
                return ok({{QStringLiteral("items"), items}});
            }
            if (action == QLatin1String("dashboard")) {
                int listings = 0;
                int available = 0;
                int buyers = 0;
                for (const Listing &listing : data->listings()) {
                    if (sellerOf(listing) != me)
                        continue;
                    ++listings;
                    // The comparison adds 1 or 0.
                    available += listing.json.value(QLatin1String("status")).toString() == QLatin1String("available");
                    // Counts interests, not people: a buyer who likes three listings counts three
                    // times, so the two sample buyers can add up to five.
                    buyers += int(buyersOf(listing.json.value(QLatin1String("book_id")).toInt()));
                }
                return ok({{QStringLiteral("counts"),
                            QJsonObject{{QStringLiteral("listings"), listings},
                                        {QStringLiteral("available"), available},
                                        {QStringLiteral("interests"), int(store.interestsOf(me).size())},
                                        {QStringLiteral("interested_buyers"), buyers}}}});
            }
            if (action == QLatin1String("create")) {
                const QJsonObject &user = account->user;
                // The seller's details are copied from the account now, so later changes to the
                // profile do not reach this listing. The main image has to be present as null,
                // since applyListingForm fills in only a null one.
                QJsonObject json{
                    {QStringLiteral("seller_id"), me},
                    {QStringLiteral("seller_name"), user.value(QLatin1String("full_name"))},
                    {QStringLiteral("seller_phone"), user.value(QLatin1String("phone"))},
                    {QStringLiteral("seller_email"), user.value(QLatin1String("email"))},
                    {QStringLiteral("seller_city"), user.value(QLatin1String("location_city"))},
                    {QStringLiteral("seller_address"), user.value(QLatin1String("location_area"))},
                    {QStringLiteral("status"), QStringLiteral("available")},
                    {QStringLiteral("is_rare"), 0},
                    {QStringLiteral("is_featured"), false},
                    {QStringLiteral("is_phone_verified"), QStringLiteral("1")},
                    {QStringLiteral("primary_image"), QJsonValue(QJsonValue::Null)},
                    {QStringLiteral("images"), QJsonArray()},
                };
                // The listing is added before the form is applied, because the photo names need
                // its id. The form must then be written to the stored listing, not to the local
                // starting values.
                const int id = data->addListing(json);
                Listing *listing = data->listing(id);
                applyListingForm(request, *data, id, listing->json);
                return ok(
                    {{QStringLiteral("book_id"), id}, {QStringLiteral("message"), QStringLiteral("Listing created")}});
            }
            if (action == QLatin1String("update")) {
                // Read with formText, not from the JSON body, because an update with photos
                // arrives as multipart.
                const int id = formText(request, QStringLiteral("book_id")).toInt();
                Listing *listing = owned(id);
                if (!listing)
                    return fail(QStringLiteral("You can only edit your own listings"));
                // Writes straight into the stored listing; status, seller and existing photos are
                // kept.
                applyListingForm(request, *data, id, listing->json);
                return ok(
                    {{QStringLiteral("book_id"), id}, {QStringLiteral("message"), QStringLiteral("Listing updated")}});
            }
            return fail(QStringLiteral("Unknown action"));
        });
}

} // namespace

void registerBooksRoutes(SampleContext &context)
{
    // Owned jointly by the handlers that capture it, so it lives on after this function returns.
    auto data = std::make_shared<BooksSampleData>(context.options.listings, context.options.coverSize);
    SampleStore &store = context.store;

    context.server.on(QStringLiteral("/api/books.php"), [data, &store](const httpkit::HttpRequest &request) {
        // Pointers into the stored listings, so filtering and sorting copy no JSON. They are used
        // only within this request.
        QList<const Listing *> found;
        for (const Listing &listing : data->listings()) {
            if (matches(listing, request))
                found.append(&listing);
        }
        order(found, request);
        // An absent, unreadable, zero or negative page becomes page 1.
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        // Without a limit a page holds one book, since the absent value reads as 0 and is raised
        // to 1; anything above 50 is cut to 50.
        const int limit = std::clamp(request.queryValue(QStringLiteral("limit")).toInt(), 1, 50);
        const bool signedIn = store.signedIn(request) != nullptr;
        QJsonArray books;
        // Page 3 with a limit of 20 starts at index 40. The cast comes before the multiplication,
        // so a huge page number is worked out in the wider type. A page past the end gives an
        // empty list.
        for (qsizetype i = qsizetype(page - 1) * limit; i < found.size() && books.size() < limit; ++i)
            books.append(visibleListing(*found[i], signedIn));
        // The total counts all matches, not just this page, so a client can work out how many
        // pages there are.
        return ok({{QStringLiteral("books"), books},
                   {QStringLiteral("total"), static_cast<int>(found.size())},
                   {QStringLiteral("page"), page}});
    });

    context.server.on(QStringLiteral("/api/get_book_details.php"), [data, &store](const httpkit::HttpRequest &request) {
        const Listing *listing = data->listing(request.queryValue(QStringLiteral("id")).toInt());
        if (!listing)
            return fail(QStringLiteral("Book not found"), 404);
        // Hides the contact details by the same rule as the search.
        return ok({{QStringLiteral("book"), visibleListing(*listing, store.signedIn(request) != nullptr)}});
    });

    context.server.on(QStringLiteral("/api/express-interest.php"), [data, &store](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return fail(QStringLiteral("Please sign in to contact the seller."), 401);
        const QJsonObject body = request.json();
        const Listing *listing = data->listing(body.value(QLatin1String("book_id")).toVariant().toInt());
        if (!listing)
            return fail(QStringLiteral("Book not found"), 404);
        // Tested before anything is recorded, so sellers never appear as interested in their own
        // books.
        if (listing->json.value(QLatin1String("seller_id")).toInt() == account->id)
            return fail(QStringLiteral("This is your own listing."));
        // A false result is taken to mean that this account already has the book on its list,
        // hence the conflict status.
        if (!store.addInterest(account->id, listing->json.value(QLatin1String("book_id")).toInt()))
            return fail(QStringLiteral("You have already expressed interest in this book."), 409);
        // Seller names may hold an HTML-escaped ampersand, which is turned back into a plain one
        // for the message. field returns a copy, so the stored name does not change.
        return ok({{QStringLiteral("message"),
                    QStringLiteral("Interest sent! %1 will be in touch.")
                        .arg(field(*listing, "seller_name").replace(QLatin1String("&amp;"), QLatin1String("&")))}});
    });

    context.server.on(QStringLiteral("/protected_uploads.php"), [data](const httpkit::HttpRequest &request) {
        const QByteArray image = data->image(request.queryValue(QStringLiteral("file")));
        // Empty bytes stand for an unknown file.
        if (image.isEmpty())
            return fail(QStringLiteral("File not found"), 404);
        return httpkit::HttpReply::text(image, 200, "image/jpeg");
    });

    // Passes on the same data object, which is what makes a seller's changes visible to the search
    // above.
    registerSellerBooksRoutes(context, data);
}

} // namespace kiru::sample
